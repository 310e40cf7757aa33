// The clothes shop of the main menu, built into "clothesPanel":
//   clothesPanel
//     0 "girlBoyPanels0"          the girl's tab panel
//         0 "girlItemButtons"     the board: five groups
//             0..4 "girlGroup<g>" item buttons "girlGroup<g>Item<j>":
//                 0 "itemBack"  1 "itemPicture"  2 "priceTag" (0 "priceText", 1 "priceCoin")
//                 3 "wornMark" (a tick, shown on the item being worn)
//     1 "girlBoyPanels1"          the boy's, the same with "boy"
//     2 "clotheGroupTabs"         "clotheGroupButtons0".."clotheGroupButtons4",
//                                 each with 0 "tabMark" (a ring round the chosen tab)
// Nothing needs reading: each tab shows the picture of its group, each item
// button the item's picture in the item's own colour (taken from the model),
// each price tag a coin and a number.
#include <array>
#include <string>

#include "engine/audio/audio.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/builder.h"
#include "shell/accessories.h"
#include "shell/button_feedback.h"
#include "shell/shop_character_manager.h"
#include "shell/shop_clothe_group_manager.h"
#include "shell/shop_layout.h"
#include "shell/shop_marks.h"
#include "shell/shop_save_load.h"
#include "shell/shop_sound_manager.h"

namespace shell::shop {

namespace {
using eng::Color;
using eng::GameObject;
using eng::Vec2;
namespace ui = eng::ui;

// Designer values: prices in coins per item of each group.
constexpr std::array<int, kAccessoriesPerGroup> kHandItemPrices = {10, 15, 20, 25, 30, 40};
// Row 0 is group 1, so priceOf subtracts one from the group; the accessory groups have their own
// tables above and below.
constexpr std::array<std::array<int, kClothingItemsPerGroup>, 3> kClothingPrices = {{
    {10, 20, 30, 40, 50},  // tops
    {10, 20, 30, 40, 50},  // bottoms
    {5, 10, 15, 20, 25},   // shoes
}};
constexpr std::array<int, kAccessoriesPerGroup> kCapPrices = {10, 15, 20, 25, 30, 40};
const std::array<const char*, kGroups> kGroupSprites = {"icon/toy", "icon/shirt", "icon/trousers", "icon/shoes",
                                                        "icon/cap"};
constexpr int kFirstShownGroup = kFirstClothingGroup;

// Layout on the landscape screen (pixels from the centre of clothesPanel):
// the board sits right of the character (whose right edge is near x = -108),
// left of the decoration button (whose left edge is near x = 435).
constexpr Vec2 kBoardCentre{165.0f, -40.0f};
// Centred on x = 165, the board spans -93 to 423, which leaves about 15 pixels to the character
// and 12 to the decoration button.
constexpr Vec2 kBoardSize{516.0f, 460.0f};
constexpr Vec2 kTabsCentre{165.0f, 245.0f};
constexpr Vec2 kTabSize{96.0f, 96.0f};
// Tabs are 96 wide, so 10 pixels stay free between neighbours; five of them span x = -95 to 425,
// about the width of the board.
constexpr float kTabGap = 106.0f;
constexpr Vec2 kTabMarkSize{118.0f, 118.0f};  // a ring around the tab
constexpr Vec2 kItemSize{150.0f, 150.0f};
constexpr Vec2 kWornMarkSize{52.0f, 52.0f};
// Distance between centres: three columns take 2 * 168 + 150 = 486 of the board's 516 pixels.
constexpr float kItemGapX = 168.0f;
constexpr float kItemGapY = 200.0f;
constexpr int kItemsPerRow = 3;

const Color kGirlBoard = Color::rgb(0xfce4ec, 0.92f);
const Color kBoyBoard = Color::rgb(0xe3f2fd, 0.92f);
const Color kTabColor = Color::rgb(0xffcc80);
const Color kChosenTabColor = Color::rgb(0xff9800);
const Color kMarkWhite = Color::rgb(0xffffff);
const Color kWornGreen = Color::rgb(0x43a047);
const Color kItemBack = Color::rgb(0xffffff);
const Color kPriceTagColor = Color::rgb(0xffe082);
const Color kCoinGold = Color::rgb(0xffc107);
const Color kPriceTextColor = Color::rgb(0x5d4037);

// Neither index is checked here; the loops in buttonPanel keep both within the tables.
int priceOf(int group, int item) {
  if (group == kHandItemGroup) return kHandItemPrices[static_cast<size_t>(item)];
  if (group == kCapGroup) return kCapPrices[static_cast<size_t>(item)];
  return kClothingPrices[static_cast<size_t>(group - 1)][static_cast<size_t>(item)];
}

// The picture of an item's button, drawn in the item's own colour: a cap or
// a hand item as it is worn (each variant its own kind), a garment as its
// group's.
std::string pictureOf(int group, int item) {
  const auto variant = static_cast<size_t>(item);
  if (group == kCapGroup) return shell::pictureOf(capKindOf(variant));
  if (group == kHandItemGroup) return shell::pictureOf(handItemKindOf(variant));
  return std::string(kGroupSprites[static_cast<size_t>(group)]) + "-tint";
}

// The colour of a variant as the model shows it.
Color colourOf(const GameObject* variant) {
  // A missing object, renderer or material falls back to the white of the item back, so the shop
  // can be built without the complete model.
  if (!variant) return kItemBack;
  if (auto* r = variant->getComponentInChildren<eng::MeshRenderer>(true))
    if (eng::Material* m = r->material()) return m->color;
  return kItemBack;
}

// The model object that item `item` of group `group` puts on.
const GameObject* variantOf(const GameObject* pack, const GameObject* hands, const GameObject* caps, int group,
                            int item) {
  // Accessory holders have the items as direct children; a clothing pack first has one child per
  // clothing group, so group 2, item 3 is pack child 1, then child 3. The order in the model must
  // therefore match the shop's.
  const GameObject* holder = group == kHandItemGroup ? hands
                             : group == kCapGroup    ? caps
                                                     : (pack ? pack->child(static_cast<size_t>(group - 1)) : nullptr);
  return holder ? holder->child(static_cast<size_t>(item)) : nullptr;
}

GameObject& itemButton(GameObject& group, const std::string& name, int index, int count, const std::string& sprite,
                       Color colour, int price) {
  const int rows = (count + kItemsPerRow - 1) / kItemsPerRow;
  const int row = index / kItemsPerRow, column = index % kItemsPerRow;
  const int inRow = row == rows - 1 ? count - row * kItemsPerRow : kItemsPerRow;
  const Vec2 pos{(static_cast<float>(column) - (static_cast<float>(inRow) - 1.0f) * 0.5f) * kItemGapX,
                 ((static_cast<float>(rows) - 1.0f) * 0.5f - static_cast<float>(row)) * kItemGapY};
  GameObject& button = ui::button(group, name, ui::kCenter, pos, kItemSize, Color::rgb(0xffffff, 0.0f));
  button.addComponent<OwnPressSound>();  // a press plays the shop's own sound, or its "no"
  ui::image(button, "itemBack", ui::kCenter, {0, 0}, kItemSize, kItemBack).getComponent<eng::Image>()->raycastTarget =
      false;
  ui::image(button, "itemPicture", ui::kCenter, {0, 8}, {110, 110}, colour, sprite)
      .getComponent<eng::Image>()
      ->raycastTarget = false;
  GameObject& tag = ui::image(button, "priceTag", ui::kBottom, {0, -10}, {120, 48}, kPriceTagColor);
  tag.getComponent<eng::Image>()->raycastTarget = false;
  ui::text(tag, "priceText", ui::kRight, {-38, 0}, {70, 44}, std::to_string(price), 32, kPriceTextColor);
  ui::image(tag, "priceCoin", ui::kLeft, {24, 0}, {36, 36}, kCoinGold, "icon/coin")
      .getComponent<eng::Image>()
      ->raycastTarget = false;
  GameObject& worn = ui::image(button, "wornMark", ui::kTopRight, {-14, -14}, kWornMarkSize, kWornGreen);  // 3
  worn.getComponent<eng::Image>()->raycastTarget = false;
  worn.getComponent<eng::Image>()->cornerRadius = kWornMarkSize.x * 0.5f;
  ui::image(worn, "wornTick", ui::kCenter, {0, 0}, kWornMarkSize * 0.8f, kMarkWhite, "icon/check")
      .getComponent<eng::Image>()
      ->raycastTarget = false;
  worn.setActive(false);
  return button;
}

GameObject& buttonPanel(GameObject& tabPanel, const std::string& who, Color board, const GameObject* pack,
                        const GameObject* hands, const GameObject* caps) {
  GameObject& panel = ui::image(tabPanel, who + "ItemButtons", ui::kCenter, kBoardCentre, kBoardSize, board);
  for (int g = 0; g < kGroups; ++g) {
    GameObject& group = ui::node(panel, who + "Group" + std::to_string(g), ui::kCenter, {0, 0}, kBoardSize);
    const bool clothing = g >= kFirstClothingGroup && g <= kLastClothingGroup;
    const int count = clothing ? kClothingItemsPerGroup : kAccessoriesPerGroup;
    for (int j = 0; j < count; ++j)
      itemButton(group, who + "Group" + std::to_string(g) + "Item" + std::to_string(j), j, count, pictureOf(g, j),
                 colourOf(variantOf(pack, hands, caps, g, j)), priceOf(g, j));
    group.setActive(g == kFirstShownGroup);
  }
  return panel;
}
}  // namespace

// Needs the player's model to be built already: item colours are read from it now, and the
// components below keep references to its holders. Bought items still show their price tags here;
// UICharacterManager hides them when it starts.
void buildShop(GameObject& canvas, GameObject& clothesPanel, GameObject& player) {
  GameObject* girlPack = player.findDescendant("girlPack");
  GameObject* boyPack = player.findDescendant("boyPack");
  GameObject* girlHands = player.findDescendant("girlHandItems");
  GameObject* boyHands = player.findDescendant("boyHandItems");
  GameObject* girlCaps = player.findDescendant("girlCaps");
  GameObject* boyCaps = player.findDescendant("boyCaps");

  GameObject& girlTabs = ui::fill(clothesPanel, "girlBoyPanels0");
  GameObject& girlButtons = buttonPanel(girlTabs, "girl", kGirlBoard, girlPack, girlHands, girlCaps);
  GameObject& boyTabs = ui::fill(clothesPanel, "girlBoyPanels1");
  GameObject& boyButtons = buttonPanel(boyTabs, "boy", kBoyBoard, boyPack, boyHands, boyCaps);
  // Only the board is hidden; the boy's tab panel around it stays active.
  boyButtons.setActive(false);

  auto& groups = canvas.addComponent<UIClotheGroupManager>();
  GameObject& tabs =
      ui::node(clothesPanel, "clotheGroupTabs", ui::kCenter, kTabsCentre, {kTabGap * kGroups, kTabSize.y});
  for (int g = 0; g < kGroups; ++g) {
    // Subtracting 2, the index of the middle tab, centres the row: tab 0 sits at -212, tab 4 at
    // 212.
    GameObject& tab = ui::button(tabs, "clotheGroupButtons" + std::to_string(g), ui::kCenter,
                                 {(static_cast<float>(g) - 2.0f) * kTabGap, 0}, kTabSize, kTabColor,
                                 kGroupSprites[static_cast<size_t>(g)]);
    groups.clotheGroupButtons[static_cast<size_t>(g)] = &tab;
    GameObject& mark = ui::image(tab, "tabMark", ui::kCenter, {0, 0}, kTabMarkSize, kMarkWhite, "icon/ring");  // 0
    mark.getComponent<eng::Image>()->raycastTarget = false;
    mark.setActive(false);
  }
  groups.girlBoyPanels = {&girlTabs, &boyTabs};

  auto& shop = canvas.addComponent<UICharacterManager>();
  shop.capItemGirl = girlCaps;
  shop.capItemBoy = boyCaps;
  shop.handItemGirl = girlHands;
  shop.handItemBoy = boyHands;
  shop.girlPack = girlPack;
  shop.boyPack = boyPack;
  shop.girlItemButtons = &girlButtons;
  shop.boyItemButtons = &boyButtons;

  auto& worn = canvas.addComponent<UIItemObjectsSaveLoad>();
  worn.capItemGirl = girlCaps;
  worn.capItemBoy = boyCaps;
  worn.handItemGirl = girlHands;
  worn.handItemBoy = boyHands;
  worn.girlPack = girlPack;
  worn.boyPack = boyPack;

  auto& marks = canvas.addComponent<ShopMarks>();
  // In each of these pairs the girl comes first and the boy second, as in girlBoyPanels above; the
  // order must be the same in all of them.
  marks.itemButtons = {&girlButtons, &boyButtons};
  marks.packs = {girlPack, boyPack};
  marks.hands = {girlHands, boyHands};
  marks.caps = {girlCaps, boyCaps};
  // Copied from the group manager, so this has to run after the loop that fills its buttons.
  for (size_t g = 0; g < kGroups; ++g) marks.tabs[g] = groups.clotheGroupButtons[g];
  marks.tabColor = kTabColor;
  marks.chosenTabColor = kChosenTabColor;

  GameObject& sound = canvas.world().createObject("audioSource", &canvas);
  auto& source = sound.addComponent<eng::AudioSource>();
  // The name under which installShell registers the chime.
  source.clip = MainMenuSoundManager::kPurchaseClip;
  canvas.addComponent<MainMenuSoundManager>().audioSource = &source;
}

}  // namespace shell::shop
