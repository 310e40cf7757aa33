// A small strict JSON reader (RFC 8259: objects, arrays, strings, numbers,
// true, false, null) for documents that come from outside the program, such
// as remote configuration answers, and the string quoting used to write JSON.
//
// Whatever the input, parse() returns a value or an error; it never throws,
// never recurses deeper than maxDepth and accepts only valid UTF-8.
// Values are plain data, safe to copy and to move between threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform::json {

class Value;
using Array = std::vector<Value>;
// Members in document order; parse() rejects a name given twice.
using Object = std::vector<std::pair<std::string, Value>>;

struct Number {
  double value = 0.0;
  // Set when the literal was written as an integer (no fraction or exponent)
  // that fits 64 bits, so that large integers are read without rounding.
  std::optional<std::int64_t> exact;
};

class Value {
 public:
  Value() = default;  // null
  explicit Value(bool b) : data(b) {}
  explicit Value(Number n) : data(n) {}
  explicit Value(std::string s) : data(std::move(s)) {}
  explicit Value(Array a) : data(std::move(a)) {}
  explicit Value(Object o) : data(std::move(o)) {}

  bool isNull() const { return std::holds_alternative<std::nullptr_t>(data); }
  const bool* asBool() const { return std::get_if<bool>(&data); }
  const Number* asNumber() const { return std::get_if<Number>(&data); }
  const std::string* asString() const { return std::get_if<std::string>(&data); }
  const Array* asArray() const { return std::get_if<Array>(&data); }
  const Object* asObject() const { return std::get_if<Object>(&data); }

  // The member `name` of an object; nullptr when absent or not an object.
  const Value* find(std::string_view name) const;

  // The value as a 32-bit int when it is a number with an integral value in
  // range (7 and 7.0 give 7); nothing for 7.5, 1e10, "7", true or null.
  std::optional<std::int32_t> asInt() const;

 private:
  std::variant<std::nullptr_t, bool, Number, std::string, Array, Object> data = nullptr;
};

struct ParseError {
  std::size_t line = 1;    // 1-based
  std::size_t column = 1;  // 1-based, in bytes
  std::string reason;
};

inline constexpr int maxDepth = 128;

std::variant<Value, ParseError> parse(std::string_view text);

// Appends `text` as a JSON string literal, quotes included. Control
// characters are escaped; bytes that are not valid UTF-8 become U+FFFD, so
// the output is always valid JSON.
void appendQuoted(std::string& out, std::string_view text);

}  // namespace platform::json
