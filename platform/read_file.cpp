/*
 * Reads a file whole in blocks of 4096 bytes, and turns a failure into the system's message for
 * its errno, with no partial text.
 */
#include "platform/read_file.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace platform {

FileText readFileText(const std::string& path, std::size_t maxBytes) {
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  FileText result;
  const auto fail = [&](int errorNumber) {
    result.error = std::generic_category().message(errorNumber);
    result.text.clear();
    return result;
  };
  errno = 0;
  std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
  if (!file) return fail(errno != 0 ? errno : EIO);
  char buffer[4096];
  while (true) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
    // Tested before the append: with maxBytes 5000, a 5000-byte file passes as 4096 + 904, and a
    // 5001-byte one gives EFBIG.
    if (result.text.size() + got > maxBytes) return fail(EFBIG);
    result.text.append(buffer, got);
    if (got < sizeof buffer) break;
  }
  // fread on a folder opens fine and fails here, with EISDIR.
  if (std::ferror(file.get())) return fail(errno != 0 ? errno : EIO);
  result.ok = true;
  return result;
}

}  // namespace platform
