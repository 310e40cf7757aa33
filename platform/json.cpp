#include "platform/json.h"

#include <cmath>
#include <set>
#include <vector>

#include "portable/charconv.h"

namespace platform::json {
namespace {

// Reads a document as events without building it, to refuse before any value
// is built what would be unsafe or ambiguous to build: nesting deeper than
// maxDepth (the values are freed and written recursively) and member names
// given twice. Returning false stops nlohmann's reader at once.
class DocumentCheck {
 public:
  using json = nlohmann::json;

  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(json::number_integer_t) { return true; }
  bool number_unsigned(json::number_unsigned_t) { return true; }
  bool number_float(json::number_float_t, const json::string_t&) { return true; }
  bool string(json::string_t&) { return true; }
  bool binary(json::binary_t&) { return true; }

  bool start_object(std::size_t) {
    objectNames.emplace_back();
    return enter();
  }
  bool key(json::string_t& name) {
    if (objectNames.back().insert(name).second) return true;
    error = "member \"" + name + "\" given twice";
    return false;
  }
  bool end_object() {
    objectNames.pop_back();
    --depth;
    return true;
  }
  bool start_array(std::size_t) { return enter(); }
  bool end_array() {
    --depth;
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& exception) {
    // "[json.exception.parse_error.101] parse error at line 1, column 4: ..."
    const std::string_view what = exception.what();
    const std::size_t idEnd = what.starts_with('[') ? what.find("] ") : std::string_view::npos;
    error = std::string(idEnd == std::string_view::npos ? what : what.substr(idEnd + 2));
    return false;
  }

  std::string error;

 private:
  bool enter() {
    if (++depth <= maxDepth) return true;
    error = "nested deeper than " + std::to_string(maxDepth);
    return false;
  }

  int depth = 0;
  std::vector<std::set<std::string, std::less<>>> objectNames;
};

}  // namespace

Document parse(std::string_view text) {
  DocumentCheck check;
  if (!nlohmann::json::sax_parse(text, &check) || !check.error.empty()) {
    return Document{std::nullopt, check.error.empty() ? "malformed JSON" : check.error};
  }
  nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return Document{std::nullopt, "malformed JSON"};
  return Document{std::move(value), ""};
}

nlohmann::ordered_json floatNumber(float value) {
  if (!std::isfinite(value)) return nullptr;
  // nlohmann writes a double in its own shortest form; the double that the
  // float's shortest form names writes as that form.
  char buffer[32];
  const auto written = portable::toChars(buffer, buffer + sizeof buffer, value);
  double shortest = 0.0;
  portable::fromChars(buffer, written.ptr, shortest);
  // Whole numbers as integers: nlohmann would write 1.0 as "1.0".
  constexpr double exactIntegers = 9007199254740992.0;  // 2^53
  if (shortest == std::trunc(shortest) && std::fabs(shortest) < exactIntegers) {
    return static_cast<std::int64_t>(shortest);
  }
  return shortest;
}

std::string dumpLine(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', /*ensure_ascii=*/false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace platform::json
