/*
 * Parses a small subset of TOML one line at a time: each line is blank, a comment, a section
 * header or one key with a string, number or boolean. parse() cuts the text into lines and gives
 * each to a LineReader, whose position moves forward as its parts are consumed. The current
 * section carries over from line to line and is stored with every entry. The first error ends the
 * parse and is returned in place of the document.
 */
#include "platform/toml.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace platform::toml {
namespace {

bool isBareKeyChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// One line of the file, read left to right.
class LineReader {
 public:
  // Keeps a view, not a copy, so the text given to parse() must outlive the reader.
  LineReader(std::string_view lineText, int lineNumber) : text(lineText), number(lineNumber) {}

  int line() const { return number; }

  void skipSpace() {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
  }

  // True at the end of the line or at a comment.
  bool atLineEnd() const { return pos >= text.size() || text[pos] == '#'; }
  // The '\0' past the end equals none of the characters parse() compares it with, so callers need
  // no length check first.
  char peek() const { return pos < text.size() ? text[pos] : '\0'; }
  // Does not check the end; parse() calls it only after peek() has shown a character there.
  void advance() { ++pos; }

  // Returns an empty string and stays put when no key character stands here; parse() turns that
  // into an error.
  std::string readBareKey() {
    const std::size_t start = pos;
    while (pos < text.size() && isBareKeyChar(text[pos])) ++pos;
    return std::string(text.substr(start, pos - start));
  }

  // The rest of the value's token, for error messages.
  std::string tokenHere() const {
    // Looks ahead without moving the position. A '#' ends the token even without a space before
    // it, so "5#x" gives "5".
    std::size_t end = pos;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '#') ++end;
    return std::string(text.substr(pos, end - pos));
  }

  // Reads a basic string; on failure returns the reason.
  std::optional<std::string> readString(std::string& out) {
    // The caller must have seen the quote with peek(), since it is skipped unchecked. Text after
    // the closing quote is left for parse() to judge.
    ++pos;  // opening quote
    while (true) {
      if (pos >= text.size()) return "unterminated string";
      const char c = text[pos++];
      if (c == '"') return std::nullopt;
      // Plain char may be signed, and then UTF-8 bytes from 0x80 up would be negative and fail the
      // < 0x20 test. As unsigned char, 0xC3 is 195 and passes.
      const auto byte = static_cast<unsigned char>(c);
      if ((byte < 0x20 && c != '\t') || byte == 0x7F) return "control character in a string";
      if (c != '\\') {
        out += c;
        continue;
      }
      // The line ended right after a backslash, so there is no escape character to read.
      if (pos >= text.size()) return "unterminated string";
      const char escape = text[pos++];
      switch (escape) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case 'n':
          out += '\n';
          break;
        case 't':
          out += '\t';
          break;
        default:
          return std::string("unknown escape \\") + escape + " in a string";
      }
    }
  }

  // Reads true, false or a number. Returns nothing when the token is not
  // one; sets `rangeError` when it is a number out of range.
  std::optional<Value> readScalar(bool& rangeError) {
    const std::string token = tokenHere();
    if (token == "true" || token == "false") {
      pos += token.size();
      return Value(token == "true");
    }
    // The grammar is checked before converting because std::from_chars is more lenient: it would
    // take "007" as 7 and "inf" as a float.
    const auto kind = numberKind(token);
    if (!kind) return std::nullopt;
    const char* first = token.data();
    if (*first == '+') ++first;  // from_chars takes no '+'
    const char* last = token.data() + token.size();
    // The type of the argument picks the std::from_chars overload and the alternative stored in
    // the Value. The position moves only on success, so a refused token can still be read by
    // tokenHere().
    const auto convert = [&](auto value) -> std::optional<Value> {
      const auto result = std::from_chars(first, last, value);
      // The grammar has already passed, so a failure here means the size: 9223372036854775808 is
      // one above the largest std::int64_t.
      if (result.ec != std::errc() || result.ptr != last) {
        rangeError = true;
        return std::nullopt;
      }
      pos += token.size();
      return Value(value);
    };
    if (*kind == NumberKind::Integer) return convert(std::int64_t{0});
    return convert(0.0);
  }

 private:
  enum class NumberKind { Integer, Float };

  // TOML's decimal grammar: [+-] (0 | [1-9][0-9]*) [. [0-9]+] [(e|E) [+-] [0-9]+]
  static std::optional<NumberKind> numberKind(std::string_view token) {
    // Walks the token once. "-0.5e3" passes as sign, "0", ".5" and "e3" and is a Float because of
    // the point or the exponent; "12" stays an Integer.
    std::size_t i = 0;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    const std::size_t intStart = i;
    while (i < token.size() && isDigit(token[i])) ++i;
    const std::size_t intDigits = i - intStart;
    // Refuses ".5", which has no whole part, and "007", but lets a single "0" through.
    if (intDigits == 0 || (intDigits > 1 && token[intStart] == '0')) return std::nullopt;
    NumberKind kind = NumberKind::Integer;
    if (i < token.size() && token[i] == '.') {
      kind = NumberKind::Float;
      const std::size_t fracStart = ++i;
      while (i < token.size() && isDigit(token[i])) ++i;
      if (i == fracStart) return std::nullopt;
    }
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
      kind = NumberKind::Float;
      ++i;
      if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
      const std::size_t expStart = i;
      while (i < token.size() && isDigit(token[i])) ++i;
      if (i == expStart) return std::nullopt;
    }
    // Anything left over makes it no number at all, such as the "_000" of "1_000".
    if (i != token.size()) return std::nullopt;
    return kind;
  }

  std::string_view text;
  int number;
  std::size_t pos = 0;
};

}  // namespace

std::variant<Document, Error> parse(std::string_view text) {
  Document document;
  std::string section;
  std::map<std::string, int> sectionLines;                      // section -> line of its header
  std::map<std::pair<std::string, std::string>, int> keyLines;  // (section, key) -> line

  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a UTF-8 byte order mark

  int lineNumber = 0;
  for (std::size_t start = 0; start < text.size();) {
    // find() gives npos on a last line without a newline, and min() turns that into the end of the
    // text. With "a=1\n" the next start is 4, the size, so no empty extra line is read.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view lineText = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    // Accepts CRLF files; otherwise the '\r' would count as unexpected text after a value.
    if (!lineText.empty() && lineText.back() == '\r') lineText.remove_suffix(1);

    LineReader reader(lineText, lineNumber);
    // Captures by reference, so it reports the section in force when it is called.
    const auto lineError = [&](std::string reason) {
      return Error{lineNumber, section, "", std::move(reason), std::nullopt};
    };
    reader.skipSpace();
    if (reader.atLineEnd()) continue;

    if (reader.peek() == '[') {
      reader.advance();
      if (reader.peek() == '[') return lineError("arrays of tables are not supported");
      reader.skipSpace();
      std::string name = reader.readBareKey();
      if (name.empty()) return lineError("expected a section name of letters, digits, '_' or '-'");
      reader.skipSpace();
      if (reader.peek() != ']') return lineError("expected ']' after the section name");
      reader.advance();
      reader.skipSpace();
      if (!reader.atLineEnd()) return lineError("unexpected text after the section header");
      if (const auto seen = sectionLines.find(name); seen != sectionLines.end()) {
        // Built by hand because section still names the previous section here, and the error
        // belongs to the repeated one.
        return Error{lineNumber, name, "", "section given twice (first on line " + std::to_string(seen->second) + ")",
                     std::nullopt};
      }
      sectionLines.emplace(name, lineNumber);
      document.sections.push_back(Section{name, lineNumber});
      // Moved last, after the map and the document have taken their copies. Keys on the following
      // lines belong to this section.
      section = std::move(name);
      continue;
    }

    std::string key = reader.readBareKey();
    if (key.empty()) return lineError("expected key = value");
    // Reads key by reference, so it must not be called once key has been moved into the entry at
    // the end of the loop.
    const auto keyError = [&](std::string reason) {
      return Error{lineNumber, section, key, std::move(reason), std::nullopt};
    };
    reader.skipSpace();
    if (reader.peek() != '=') {
      return keyError(reader.peek() == '.' ? "dotted keys are not supported" : "expected '=' after the key");
    }
    reader.advance();
    reader.skipSpace();
    if (reader.atLineEnd()) return keyError("expected a value after '='");

    Value value;
    if (reader.peek() == '"') {
      std::string s;
      if (auto reason = reader.readString(s)) return keyError(std::move(*reason));
      value = std::move(s);
    } else {
      bool rangeError = false;
      auto scalar = reader.readScalar(rangeError);
      // Checked before the empty result, since an out-of-range number also gives no scalar and
      // would be reported as no value at all.
      if (rangeError) return keyError("number out of range");
      if (!scalar) {
        Error error = keyError("expected a value (a quoted string, a number, true or false)");
        // Set only in this case, which tells an unreadable value from other errors. For fill = yes
        // it holds "yes".
        error.unreadableValue = reader.tokenHere();
        return error;
      }
      value = std::move(*scalar);
    }
    reader.skipSpace();
    if (!reader.atLineEnd()) return keyError("unexpected text after the value");

    // The section is part of the lookup, so the same key may stand in two sections but not twice
    // in one.
    if (const auto seen = keyLines.find({section, key}); seen != keyLines.end()) {
      return keyError("key given twice (first on line " + std::to_string(seen->second) + ")");
    }
    keyLines.emplace(std::make_pair(section, key), lineNumber);
    document.entries.push_back(Entry{section, std::move(key), std::move(value), lineNumber});
  }
  return document;
}

}  // namespace platform::toml
