// The game's JSON, through nlohmann-json: reading documents that come from
// outside the program (remote configuration answers), and writing the one-line
// JSON of analytics events and of the saved state.
//
// Nothing here throws. Values are plain data, safe to copy and to move between
// threads.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace platform::json {

// Objects and arrays inside one another deeper than this are refused.
inline constexpr int maxDepth = 128;

struct Document {
  std::optional<nlohmann::json> value;  // nothing when the text is refused
  std::string error;                    // why it was refused, for logs
};

// Reads one JSON document (RFC 8259, valid UTF-8 only). Besides malformed
// text it refuses, without building anything, documents nested deeper than
// maxDepth and objects that give a member name twice (which readers resolve
// differently). Numbers beyond a double's range are malformed too.
Document parse(std::string_view text);

// `value` as a JSON number in the shortest form that reads back as the same
// float ("0.1", not 0.100000001; 1 as "1"); null when it is not finite, which
// JSON cannot write.
nlohmann::ordered_json floatNumber(float value);

// `value` on one line without spaces; bytes that are not valid UTF-8 become
// U+FFFD, so the output is always valid JSON.
std::string dumpLine(const nlohmann::ordered_json& value);

}  // namespace platform::json
