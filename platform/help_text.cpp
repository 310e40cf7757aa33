#include "platform/help_text.h"

namespace platform {

std::size_t shownLength(std::string_view text) {
  std::size_t length = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++length;  // not a continuation byte
  return length;
}

std::string helpEntry(std::string_view what, std::string_view description) {
  std::string out(kHelpIndent, ' ');
  out += what;
  std::size_t column = kHelpIndent + shownLength(what);
  // Two spaces at least between the columns: help2man tells them apart so.
  if (column + 2 > kHelpColumn) {
    out += '\n';
    column = 0;
  }
  out.append(kHelpColumn - column, ' ');
  column = kHelpColumn;
  bool lineEmpty = true;
  for (std::size_t at = 0; at < description.size();) {
    const std::size_t space = description.find(' ', at);
    const std::string_view word =
        description.substr(at, space == std::string_view::npos ? std::string_view::npos : space - at);
    at = space == std::string_view::npos ? description.size() : space + 1;
    if (word.empty()) continue;
    const std::size_t length = shownLength(word);
    if (!lineEmpty && column + 1 + length > kHelpLineWidth) {
      out += '\n';
      out.append(kHelpColumn, ' ');
      column = kHelpColumn;
      lineEmpty = true;
    }
    if (!lineEmpty) {
      out += ' ';
      ++column;
    }
    out += word;
    column += length;
    lineEmpty = false;
  }
  out += '\n';
  return out;
}

}  // namespace platform
