// The decoration game's saved keys and the rules that turn item places into
// positions of the "activatedObjects" flag string.
//
// Scene shape the rules rely on: a room holds an item group named after the
// room number ("0", "1", "2") whose five children are the item places, named
// after their item numbers "1" to "5". A place's child 0 is its finished item
// (hidden until bought), its child 1 the effects group: child 0 the
// broken-spot marker, child 1 the reveal effect, child 2 the finishing effect.
#pragma once

#include <optional>
#include <string_view>

#include "engine/scene/game_object.h"
#include "engine/store/store.h"

namespace decoration {

namespace keys {
inline constexpr const char* activatedObjects = "activatedObjects";  // 15 flags, '1' = bought
inline constexpr const char* activedObjCount = "activedObjCount";    // items bought
}  // namespace keys

inline constexpr int kRoomCount = 3;
inline constexpr int kItemsPerRoom = 5;
inline constexpr int kItemFlagCount = kRoomCount * kItemsPerRoom;
inline constexpr const char* kNoItemsBought = "000000000000000";
// Items bought that open the second and the third room.
inline constexpr int kSecondRoomItems = 5;
inline constexpr int kThirdRoomItems = 10;

// The items bought as far as the save shows them: the saved count read as
// the nearest sound one (0 to kItemFlagCount), and never fewer than the
// items flagged bought, so a damaged count never keeps a room locked.
int itemsBought(const eng::Store& store);

// A whole decimal number, or nothing (empty, blanks, other characters).
std::optional<int> parseNumber(std::string_view text);

// (item number - 1) + 5 x room number, or nothing for a place whose name is
// not an item number from 1 to 5. The item group "0" adds 0, "1" adds 5, any other name 10.
std::optional<int> itemFlagPosition(const eng::GameObject& place);

}  // namespace decoration
