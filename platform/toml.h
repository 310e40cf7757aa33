// A small strict reader of the part of TOML our settings file uses:
//   # comment
//   [section]
//   key = "text with \" \\ \n \t escapes"   # a trailing comment
//   key = 42        key = -0.5     key = 2e3     key = true
// Bare keys and section names (A-Z a-z 0-9 _ -) only; no dotted or quoted
// keys, arrays, inline tables, literal or multi-line strings, dates or
// underscores in numbers. A key twice in one section, or a section header
// twice, is an error. Anything outside this subset is an error too, never
// silently skipped. Pure: safe from any thread, never throws.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::toml {

using Value = std::variant<bool, std::int64_t, double, std::string>;

struct Entry {
  std::string section;  // "" for a key before the first header
  std::string key;
  Value value;
  int line = 0;  // 1-based
};

struct Error {
  int line = 0;
  std::string section;  // where known
  std::string key;      // where known
  std::string reason;
  // Set when the text after '=' is not any value this reader knows (`yes`,
  // `'single'`); the caller may explain what it expected for that key instead.
  std::optional<std::string> unreadableValue;
};

struct Section {
  std::string name;
  int line = 0;
};

struct Document {
  std::vector<Section> sections;  // headers in file order
  std::vector<Entry> entries;     // keys in file order
};

std::variant<Document, Error> parse(std::string_view text);

}  // namespace platform::toml
