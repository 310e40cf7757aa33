/*
 * Reads purchase progress from the store and turns an item place's name and its parent's name into
 * a flag position, rejecting bad item names with an empty optional.
 */
#include "games/decoration/items.h"

#include <algorithm>
#include <charconv>

#include "shell/saved_state.h"

namespace decoration {

int itemsBought(const eng::Store& store) {
  int flagged = 0;
  for (size_t position = 0; position < static_cast<size_t>(kItemFlagCount); ++position)
    if (shell::flagIsSet(store, keys::activatedObjects, position)) ++flagged;
  const int counted = std::clamp(store.getInt(keys::activedObjCount), 0, kItemFlagCount);
  // With 3 flags set, a saved count of -4 clamps to 0 and gives 3, while a saved 12 stays 12.
  return std::max(counted, flagged);
}

std::optional<int> parseNumber(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "5a" leaves ptr short of end and is
  // refused.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<int> itemFlagPosition(const eng::GameObject& place) {
  const std::optional<int> item = parseNumber(place.name());
  // Only "1" to "5" are item places; "6" would reach into the next room's flags.
  if (!item || *item < 1 || *item > kItemsPerRoom) return std::nullopt;
  const eng::GameObject* group = place.parent();
  const std::string_view room = group ? std::string_view(group->name()) : std::string_view();
  const int offset = room == "0" ? 0 : room == "1" ? kItemsPerRoom : 2 * kItemsPerRoom;
  // Place "3" in group "1" gives 3 - 1 + 5 = 7.
  return *item - 1 + offset;
}

}  // namespace decoration
