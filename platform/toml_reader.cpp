// toml++ is used header-only and without exceptions, in this one file: its
// errors come back as values (parse_result). (Debian's package also ships a
// shared build of it, made with exceptions; that one is not linked.)
#define TOML_HEADER_ONLY 1
#define TOML_EXCEPTIONS 0
#define TOML_ENABLE_FORMATTERS 0
// Arrays and inline tables inside one another; no setting has any.
#define TOML_MAX_NESTED_VALUES 8
#include <toml++/toml.h>

#include <algorithm>
#include <optional>

#include "platform/toml_reader.h"

namespace platform {
namespace {

// A key that no settings file holds: it shows which table the text before a
// line leaves open.
constexpr std::string_view probeKey = "kivora probe";

struct Lines {
  std::vector<std::string_view> text;  // without line breaks
  std::vector<std::size_t> start;      // offset of each line in the document
};

Lines splitLines(std::string_view document) {
  Lines lines;
  for (std::size_t start = 0; start <= document.size();) {
    const std::size_t end = std::min(document.find('\n', start), document.size());
    std::string_view line = document.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.text.push_back(line);
    lines.start.push_back(start);
    start = end + 1;
  }
  return lines;
}

std::size_t firstNonBlank(std::string_view line, std::size_t from = 0) {
  while (from < line.size() && (line[from] == ' ' || line[from] == '\t')) ++from;
  return from;
}

std::optional<TomlError> checkNesting(const Lines& lines) {
  for (std::size_t i = 0; i < lines.text.size(); ++i) {
    const std::string_view line = lines.text[i];
    const std::size_t first = firstNonBlank(line);
    if (first < line.size() && line[first] == '#') continue;  // a comment holds no key
    if (std::count(line.begin(), line.end(), '.') > maxDotsPerLine) {
      return TomlError{int(i + 1), "", "",
                       "more than " + std::to_string(maxDotsPerLine) + " dots on one line: keys nested too deeply",
                       false};
    }
  }
  return std::nullopt;
}

// toml++ says "Error while parsing key-value pair: expected '=', saw 't'"; the
// caller already names the key, so the part after the colon is enough.
std::string reasonOf(const ::toml::parse_error& error) {
  std::string_view description = error.description();
  constexpr std::string_view parsing = "Error while parsing ";
  if (description.starts_with(parsing)) {
    if (const std::size_t colon = description.find(": "); colon != std::string_view::npos) {
      description.remove_prefix(colon + 2);
    }
  }
  std::string reason(description);
  if (!reason.empty() && reason[0] >= 'A' && reason[0] <= 'Z') reason[0] = char(reason[0] - 'A' + 'a');
  return reason;
}

std::string joined(const std::vector<std::string>& path) {
  std::string text;
  for (const std::string& part : path) text.append(text.empty() ? "" : ".").append(part);
  return text;
}

// The path of the tables that lead to `key`; false when no table holds it.
bool findKey(const ::toml::table& table, std::string_view key, std::vector<std::string>& path) {
  if (table.contains(key)) return true;
  for (auto&& [name, node] : table) {
    const ::toml::table* inner = node.as_table();
    if (inner == nullptr) continue;
    path.emplace_back(name.str());
    if (findKey(*inner, key, path)) return true;
    path.pop_back();
  }
  return false;
}

// The dotted key of a document that holds one chain of keys ("a.b = 0" or
// "[a.b]"), stopping at the first value that is not a table.
std::string chainOf(const ::toml::table& root) {
  std::vector<std::string> path;
  const ::toml::table* table = &root;
  while (table != nullptr && table->size() == 1) {
    const auto only = table->cbegin();
    path.emplace_back(only->first.str());
    table = only->second.as_table();
  }
  return joined(path);
}

// Where a parse error is: the table left open by the lines before it, and
// the key or the header written on its line.
TomlError locate(std::string_view document, const Lines& lines, const ::toml::parse_error& error) {
  TomlError located{int(error.source().begin.line), "", "", reasonOf(error), false};
  const std::size_t index = std::size_t(located.line) - 1;
  if (located.line < 1 || index >= lines.text.size()) return located;
  // When the text before the line does not parse on its own, the line is
  // inside a value begun earlier, and shows no key of its own.
  const std::string before(document.substr(0, lines.start[index]));
  const auto probed = ::toml::parse(before + "\n\"" + std::string(probeKey) + "\" = 0\n");
  std::vector<std::string> section;
  if (!probed || !findKey(probed.table(), probeKey, section)) return located;

  const std::string_view line = lines.text[index];
  const std::size_t first = firstNonBlank(line);
  if (first < line.size() && line[first] == '[') {
    const auto header = ::toml::parse(line);
    if (header) located.section = chainOf(header.table());
    return located;
  }
  located.section = joined(section);
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return located;
  const std::string keyText = std::string(line.substr(0, equals)) + "= 0";
  const auto key = ::toml::parse(keyText);
  if (!key) return located;
  located.key = chainOf(key.table());
  // The error stands where the value begins, and the key is new there: the
  // value is no TOML value at all.
  const auto valueColumn = firstNonBlank(line, equals + 1) + 1;
  located.unreadableValue = error.source().begin.column == valueColumn && ::toml::parse(before + keyText + "\n");
  return located;
}

TomlValue valueOf(const ::toml::node& node) {
  if (const auto* flag = node.as_boolean()) return flag->get();
  if (const auto* whole = node.as_integer()) return whole->get();
  if (const auto* real = node.as_floating_point()) return real->get();
  if (const auto* text = node.as_string()) return text->get();
  switch (node.type()) {
    case ::toml::node_type::table:
      return OtherValue{"table"};
    case ::toml::node_type::array:
      return OtherValue{"array"};
    case ::toml::node_type::date:
      return OtherValue{"date"};
    case ::toml::node_type::time:
      return OtherValue{"time"};
    default:
      return OtherValue{"date-time"};
  }
}

int lineOf(const ::toml::key& key) { return int(key.source().begin.line); }

}  // namespace

std::variant<TomlDocument, TomlError> readToml(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a UTF-8 byte order mark
  const Lines lines = splitLines(text);
  if (auto tooDeep = checkNesting(lines)) return *tooDeep;
  const auto parsed = ::toml::parse(text);
  if (!parsed) return locate(text, lines, parsed.error());

  TomlDocument document;
  for (auto&& [key, node] : parsed.table()) {
    const std::string name(key.str());
    if (const ::toml::table* table = node.as_table()) {
      document.sections.push_back(TomlSection{name, lineOf(key)});
      for (auto&& [innerKey, value] : *table) {
        document.entries.push_back(TomlEntry{name, std::string(innerKey.str()), valueOf(value), lineOf(innerKey)});
      }
    } else if (node.is_array_of_tables()) {
      return TomlError{lineOf(key), name, "", "arrays of tables are not supported", false};
    } else {
      document.entries.push_back(TomlEntry{"", name, valueOf(node), lineOf(key)});
    }
  }
  // toml++ keeps a table's keys sorted by name; the settings report the
  // first mistake in the file.
  std::stable_sort(document.sections.begin(), document.sections.end(),
                   [](const TomlSection& a, const TomlSection& b) { return a.line < b.line; });
  std::stable_sort(document.entries.begin(), document.entries.end(),
                   [](const TomlEntry& a, const TomlEntry& b) { return a.line < b.line; });
  return document;
}

}  // namespace platform
