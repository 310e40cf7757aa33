// The saved-state keys the shell owns, and the helpers every part of the game
// uses to read and write flag strings safely.
//
// A flag string holds one '0' or '1' per item. Stored strings may be damaged
// (shorter, longer, other characters): reads treat a missing or odd position
// as not set, and writes first bring the string to its full length (filling
// with '0', keeping what is there) so a string of the wrong length is never
// written.
#pragma once

#include <string>
#include <string_view>

#include "engine/store/store.h"

namespace shell {

namespace keys {
inline constexpr const char* firstLevel = "firstLevel";
inline constexpr const char* gender = "Gender";
}  // namespace keys

// The flag string under `key`, brought to `length` characters: missing
// positions become '0'; characters other than '0' and '1' are kept as read
// (readers decide what they mean), positions beyond `length` are dropped.
std::string readFlags(const eng::Store& store, std::string_view key, size_t length);
// Whether position `index` is '1'. Out of range or missing: false.
bool flagIsSet(const eng::Store& store, std::string_view key, size_t index);
// Sets position `index` to '1' or '0' in a string of `length` characters and
// writes it. An index outside the string changes nothing.
void writeFlag(eng::Store& store, std::string_view key, size_t length, size_t index, bool value);

}  // namespace shell
