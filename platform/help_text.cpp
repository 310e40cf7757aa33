#include "platform/help_text.h"

namespace platform {

namespace {
constexpr std::string_view kNoBreakSpace = "\u00a0";

// Appends `text` word by word from `column`, each new line starting at
// `indent`; returns nothing, `out` ends without a newline.
void appendWrapped(std::string& out, std::string_view text, std::size_t column, std::size_t indent) {
  bool lineEmpty = true;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t space = text.find(' ', at);
    const std::string_view word =
        text.substr(at, space == std::string_view::npos ? std::string_view::npos : space - at);
    at = space == std::string_view::npos ? text.size() : space + 1;
    if (word.empty()) continue;
    const std::size_t length = shownLength(word);
    if (!lineEmpty && column + 1 + length > kHelpLineWidth) {
      out += '\n';
      out.append(indent, ' ');
      column = indent;
      lineEmpty = true;
    }
    if (!lineEmpty) {
      out += ' ';
      ++column;
    }
    // A no-break space holds two words together and prints as a space (so
    // the help stays plain ASCII in English, as help2man reads it).
    for (std::size_t from = 0; from < word.size();) {
      const std::size_t glue = word.find(kNoBreakSpace, from);
      out += word.substr(from, glue == std::string_view::npos ? std::string_view::npos : glue - from);
      if (glue == std::string_view::npos) break;
      out += ' ';
      from = glue + kNoBreakSpace.size();
    }
    column += length;
    lineEmpty = false;
  }
}
}  // namespace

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
  appendWrapped(out, description, kHelpColumn, kHelpColumn);
  out += '\n';
  return out;
}

std::string helpParagraph(std::string_view text) {
  std::string out;
  appendWrapped(out, text, 0, kHelpIndent);
  out += '\n';
  return out;
}

}  // namespace platform
