// The clothes shop's saved-state keys and the layout its components rely on.
//
// Per character (girl, boy):
//   item button panel ("girlItemButtons", "boyItemButtons"): five groups as
//     children: 0 hand items, 1-3 the clothing groups, 4 caps; each group's
//     children are item buttons; an item button's child 2 is its price tag,
//     shown while the item is not bought, whose child 0 text is the price.
//   clothing set ("girlPack", "boyPack"): children 0-2 are the slots of
//     clothing groups 1-3, each holding its variants; two more children that
//     are not slots.
//   accessory holders ("girlHandItems", "girlCaps", ...): one child per item.
//   tab panel ("girlBoyPanels0" girl, "girlBoyPanels1" boy): child 0 is the
//     item button panel.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/scene/game_object.h"

namespace shell::shop {

namespace keys {
inline constexpr const char* itemButtonSave = "ItemButtonSave";    // clothing bought, 30 flags
inline constexpr const char* otherButtonSave = "OtherButtonSave";  // accessories bought, 24 flags
inline constexpr const char* girlObjects = "girlObjects";          // worn variant per clothing slot, digits
inline constexpr const char* boyObjects = "boyObjects";
inline constexpr const char* handItemGirl = "handItemGirl";  // worn child of each holder
inline constexpr const char* handItemBoy = "handItemBoy";
inline constexpr const char* capItemGirl = "capItemGirl";
inline constexpr const char* capItemBoy = "capItemBoy";
}  // namespace keys

inline constexpr int kGroups = 5;
inline constexpr int kHandItemGroup = 0;
inline constexpr int kFirstClothingGroup = 1;
inline constexpr int kLastClothingGroup = 3;
inline constexpr int kCapGroup = 4;
inline constexpr int kClothingItemsPerGroup = 5;
inline constexpr int kAccessoriesPerGroup = 6;
inline constexpr size_t kPriceTagChild = 2;
inline constexpr size_t kClothingSlots = 3;
inline constexpr size_t kPackChildrenAfterSlots = 2;
inline constexpr int kSavedSlots = 5;  // digits written per character

inline constexpr size_t kItemFlagCount = 30;
inline constexpr size_t kBoyItemFlagOffset = 15;
inline constexpr size_t kOtherFlagCount = 24;
inline constexpr size_t kGirlHandItemOffset = 0;
inline constexpr size_t kBoyHandItemOffset = 6;
inline constexpr size_t kGirlCapOffset = 12;
inline constexpr size_t kBoyCapOffset = 18;

inline constexpr const char* kClothChangeState = "kv_cloth_change";
inline constexpr const char* kItemBuyEvent = "ItemBuyEvent";

// Position in "ItemButtonSave" of clothing item `item` (0-4) of group
// `group` (1-3); nullopt outside those ranges.
inline std::optional<size_t> itemFlagPosition(bool boy, int group, int item) {
  if (group < kFirstClothingGroup || group > kLastClothingGroup || item < 0 || item >= kClothingItemsPerGroup)
    return std::nullopt;
  return (boy ? kBoyItemFlagOffset : 0) + static_cast<size_t>((group - 1) * kClothingItemsPerGroup + item);
}

// The price on a price tag label: decimal digits only (no sign, no spaces),
// at most what fits in 32 bits; nullopt for anything else.
std::optional<int> parsePrice(const std::string& label);

// The price tag of item `item` of group `group` in a button panel, or nullptr.
eng::GameObject* priceTag(const eng::GameObject& panel, int group, int item);

// Shows child `index` of `holder` and hides the others; an index the holder
// does not have shows child 0 (what can be worn).
void wearOnly(eng::GameObject& holder, int index);

// The clothing slots of a set (every child but the last two that are not slots).
size_t slotCount(const eng::GameObject& pack);

// Builds the shop into `clothesPanel` (the two characters' item button panels,
// the tab panels and tab buttons) and adds its components (UICharacterManager,
// UIClotheGroupManager, UIItemObjectsSaveLoad, MainMenuSoundManager with its
// purchase sound) to `canvas`, whose parent's child 1 is the character
// `player`. Used by the menu builder.
void buildShop(eng::GameObject& canvas, eng::GameObject& clothesPanel, eng::GameObject& player);

}  // namespace shell::shop
