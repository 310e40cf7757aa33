// A fresh folder of its own under the system's temporary folder ($TMPDIR, else
// /tmp), for a test or a benchmark that writes files. It and everything in it
// are removed when the object goes; a folder that cannot be made throws.
#pragma once

#include <stdlib.h>  // mkdtemp

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace testsupport {

class TempDir {
 public:
  // `prefix` names the folder, so a leftover one tells whose it was.
  explicit TempDir(std::string_view prefix = "kivora") {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder like " + pattern);
    root_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& root() const { return root_; }
  // The path of `name` in the folder, as text.
  std::string path(std::string_view name) const { return (root_ / name).string(); }
  // Writes `content` into `name` in the folder; its path.
  std::string write(std::string_view name, std::string_view content) const {
    std::string file = path(name);
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }

 private:
  std::filesystem::path root_;
};

}  // namespace testsupport
