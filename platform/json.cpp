#include "platform/json.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace platform::json {
namespace {

// Length of the valid UTF-8 sequence starting at text[pos], or 0 when the
// bytes there are not one (overlong forms and surrogates are invalid too).
std::size_t utf8SequenceLength(std::string_view text, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint32_t codePoint = 0;
  std::uint32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, codePoint = lead & 0x1Fu, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, codePoint = lead & 0x0Fu, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, codePoint = lead & 0x07u, minimum = 0x10000;
  } else {
    return 0;
  }
  if (pos + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (byte(pos + i) & 0x3Fu);
  }
  if (codePoint < minimum || codePoint > 0x10FFFF) return 0;
  if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return 0;
  return length;
}

void appendUtf8(std::string& out, std::uint32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

class Parser {
 public:
  explicit Parser(std::string_view input) : text(input) {}

  std::variant<Value, ParseError> run() {
    skipSpace();
    Value root;
    if (!parseValue(root, 0)) return error;
    skipSpace();
    if (pos != text.size()) {
      fail("unexpected text after the document");
      return error;
    }
    return root;
  }

 private:
  bool fail(std::string reason) {
    error.line = 1;
    error.column = 1;
    for (std::size_t i = 0; i < pos && i < text.size(); ++i) {
      if (text[i] == '\n') {
        ++error.line;
        error.column = 1;
      } else {
        ++error.column;
      }
    }
    error.reason = std::move(reason);
    return false;
  }

  bool atEnd() const { return pos >= text.size(); }
  char peek() const { return atEnd() ? '\0' : text[pos]; }

  void skipSpace() {
    while (!atEnd() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r')) {
      ++pos;
    }
  }

  bool parseLiteral(std::string_view word) {
    if (text.substr(pos, word.size()) != word) return fail("expected a value");
    pos += word.size();
    return true;
  }

  bool parseValue(Value& out, int depth) {
    if (depth >= maxDepth) return fail("nested too deeply");
    switch (peek()) {
      case '{':
        return parseObject(out, depth + 1);
      case '[':
        return parseArray(out, depth + 1);
      case '"': {
        std::string s;
        if (!parseString(s)) return false;
        out = Value(std::move(s));
        return true;
      }
      case 't':
        out = Value(true);
        return parseLiteral("true");
      case 'f':
        out = Value(false);
        return parseLiteral("false");
      case 'n':
        out = Value();
        return parseLiteral("null");
      default:
        if (peek() == '-' || (peek() >= '0' && peek() <= '9')) return parseNumber(out);
        return fail(atEnd() ? "unexpected end of the document" : "expected a value");
    }
  }

  bool parseObject(Value& out, int depth) {
    ++pos;  // '{'
    Object members;
    skipSpace();
    if (peek() == '}') {
      ++pos;
      out = Value(std::move(members));
      return true;
    }
    while (true) {
      skipSpace();
      if (peek() != '"') return fail("expected a member name in double quotes");
      const std::size_t nameStart = pos;
      std::string name;
      if (!parseString(name)) return false;
      for (const auto& member : members) {
        if (member.first == name) {
          pos = nameStart;
          return fail("member \"" + name + "\" given twice");
        }
      }
      skipSpace();
      if (peek() != ':') return fail("expected ':' after a member name");
      ++pos;
      skipSpace();
      Value value;
      if (!parseValue(value, depth)) return false;
      members.emplace_back(std::move(name), std::move(value));
      skipSpace();
      if (peek() == ',') {
        ++pos;
        continue;
      }
      if (peek() == '}') {
        ++pos;
        out = Value(std::move(members));
        return true;
      }
      return fail("expected ',' or '}' in an object");
    }
  }

  bool parseArray(Value& out, int depth) {
    ++pos;  // '['
    Array items;
    skipSpace();
    if (peek() == ']') {
      ++pos;
      out = Value(std::move(items));
      return true;
    }
    while (true) {
      skipSpace();
      Value value;
      if (!parseValue(value, depth)) return false;
      items.push_back(std::move(value));
      skipSpace();
      if (peek() == ',') {
        ++pos;
        continue;
      }
      if (peek() == ']') {
        ++pos;
        out = Value(std::move(items));
        return true;
      }
      return fail("expected ',' or ']' in an array");
    }
  }

  bool parseHex4(std::uint32_t& out) {
    if (pos + 4 > text.size()) return fail("incomplete \\u escape");
    out = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text[pos++];
      out <<= 4;
      if (c >= '0' && c <= '9') {
        out |= static_cast<std::uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        out |= static_cast<std::uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        out |= static_cast<std::uint32_t>(c - 'A' + 10);
      } else {
        --pos;
        return fail("bad hex digit in a \\u escape");
      }
    }
    return true;
  }

  bool parseString(std::string& out) {
    ++pos;  // opening quote
    while (true) {
      if (atEnd()) return fail("unterminated string");
      const char c = text[pos];
      if (c == '"') {
        ++pos;
        return true;
      }
      if (static_cast<unsigned char>(c) < 0x20) return fail("control character in a string");
      if (c != '\\') {
        const std::size_t length = utf8SequenceLength(text, pos);
        if (length == 0) return fail("invalid UTF-8 in a string");
        out.append(text.substr(pos, length));
        pos += length;
        continue;
      }
      ++pos;
      if (atEnd()) return fail("unterminated string");
      const char escape = text[pos++];
      switch (escape) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          std::uint32_t unit = 0;
          if (!parseHex4(unit)) return false;
          if (unit >= 0xDC00 && unit <= 0xDFFF) return fail("lone low surrogate in a \\u escape");
          if (unit >= 0xD800 && unit <= 0xDBFF) {
            std::uint32_t low = 0;
            if (text.substr(pos, 2) != "\\u") return fail("lone high surrogate in a \\u escape");
            pos += 2;
            if (!parseHex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return fail("lone high surrogate in a \\u escape");
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
          }
          appendUtf8(out, unit);
          break;
        }
        default:
          --pos;
          return fail("unknown escape in a string");
      }
    }
  }

  bool parseNumber(Value& out) {
    const std::size_t start = pos;
    const auto digits = [&] {
      const std::size_t from = pos;
      while (!atEnd() && text[pos] >= '0' && text[pos] <= '9') ++pos;
      return pos - from;
    };
    if (peek() == '-') ++pos;
    const std::size_t intStart = pos;
    const std::size_t intDigits = digits();
    if (intDigits == 0) return fail("expected digits in a number");
    if (intDigits > 1 && text[intStart] == '0') {
      pos = intStart;
      return fail("leading zero in a number");
    }
    bool integral = true;
    if (peek() == '.') {
      ++pos;
      integral = false;
      if (digits() == 0) return fail("expected digits after '.' in a number");
    }
    if (peek() == 'e' || peek() == 'E') {
      ++pos;
      integral = false;
      if (peek() == '+' || peek() == '-') ++pos;
      if (digits() == 0) return fail("expected digits in an exponent");
    }
    const std::string_view literal = text.substr(start, pos - start);
    Number number;
    if (integral) {
      std::int64_t exact = 0;
      const auto result = std::from_chars(literal.data(), literal.data() + literal.size(), exact);
      if (result.ec == std::errc()) number.exact = exact;
    }
    const auto result = std::from_chars(literal.data(), literal.data() + literal.size(), number.value);
    if (result.ec == std::errc::result_out_of_range) {
      // Beyond a double's range: keep the document and store what the number
      // rounds to (an infinity that asInt() refuses, or zero for a tiny one).
      const bool tiny = literal.find("e-") != std::string_view::npos || literal.find("E-") != std::string_view::npos;
      const double magnitude = tiny ? 0.0 : std::numeric_limits<double>::infinity();
      number.value = literal.front() == '-' ? -magnitude : magnitude;
    } else if (result.ec != std::errc()) {
      pos = start;
      return fail("bad number");
    }
    out = Value(number);
    return true;
  }

  std::string_view text;
  std::size_t pos = 0;
  ParseError error;
};

}  // namespace

const Value* Value::find(std::string_view name) const {
  const Object* object = asObject();
  if (object == nullptr) return nullptr;
  for (const auto& member : *object) {
    if (member.first == name) return &member.second;
  }
  return nullptr;
}

std::optional<std::int32_t> Value::asInt() const {
  const Number* number = asNumber();
  if (number == nullptr) return std::nullopt;
  constexpr auto low = std::numeric_limits<std::int32_t>::min();
  constexpr auto high = std::numeric_limits<std::int32_t>::max();
  if (number->exact) {
    if (*number->exact < low || *number->exact > high) return std::nullopt;
    return static_cast<std::int32_t>(*number->exact);
  }
  const double v = number->value;
  if (!std::isfinite(v) || v != std::trunc(v) || v < low || v > high) return std::nullopt;
  return static_cast<std::int32_t>(v);
}

std::variant<Value, ParseError> parse(std::string_view text) { return Parser(text).run(); }

void appendQuoted(std::string& out, std::string_view text) {
  constexpr char hex[] = "0123456789abcdef";
  out += '"';
  for (std::size_t pos = 0; pos < text.size();) {
    const char c = text[pos];
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
      const std::size_t length = utf8SequenceLength(text, pos);
      if (length == 0) {
        out += "\xEF\xBF\xBD";  // U+FFFD
        ++pos;
      } else {
        out.append(text.substr(pos, length));
        pos += length;
      }
      continue;
    }
    ++pos;
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (byte < 0x20) {
          out += "\\u00";
          out += hex[byte >> 4];
          out += hex[byte & 0x0F];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

}  // namespace platform::json
