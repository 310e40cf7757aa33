// Reads a small file whole, for the services' own documents (the settings
// file, a file: configuration answer). Safe from any thread; never throws.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

struct FileText {
  bool ok = false;
  std::string text;
  std::string error;  // why it could not be read, e.g. "No such file or directory"
};

// Refuses files longer than `maxBytes` rather than read them.
FileText readFileText(const std::string& path, std::size_t maxBytes);

}  // namespace platform
