// Reads a TOML document (through toml++) into the flat form the settings file
// has: [section] tables at the top and the keys inside them, each with the line
// it was written on. What the settings do not use (arrays, dates, tables inside
// a section) is still read, as an OtherValue the caller can refuse by name.
//
// Errors name the line and, where that line shows them, the section and the
// key, so that a message can say "settings.toml:4: [ads] fill: ...". Whatever
// the text, readToml() returns a document or an error: it never throws and
// bounds how deeply keys may nest before toml++ sees the text (toml++ walks
// nested tables recursively, so a line of 100000 dotted keys would otherwise
// overflow the stack). Pure: safe from any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// A value the settings never take: its TOML type, e.g. "table" or "array".
struct OtherValue {
  std::string type;
};

using TomlValue = std::variant<bool, std::int64_t, double, std::string, OtherValue>;

struct TomlEntry {
  std::string section;  // "" for a key outside any table
  std::string key;
  TomlValue value;
  int line = 0;  // 1-based
};

struct TomlSection {
  std::string name;
  int line = 0;
};

struct TomlDocument {
  std::vector<TomlSection> sections;  // top-level tables, in file order
  std::vector<TomlEntry> entries;     // their keys (and top-level values), in file order
};

struct TomlError {
  int line = 0;         // 0 when no line applies
  std::string section;  // where known ("ads" or "ads.more")
  std::string key;      // where known ("fill" or "fill.now")
  std::string reason;
  // Set when the text after '=' could not be read as any TOML value at all
  // (`fill = yes`): the caller may say what that key expects instead.
  bool unreadableValue = false;
};

// More dots than this on one line are refused before parsing: no setting
// needs them, and together with toml++'s bound on nested arrays and inline
// tables they bound how deep a document can nest.
inline constexpr int maxDotsPerLine = 64;

std::variant<TomlDocument, TomlError> readToml(std::string_view text);

}  // namespace platform
