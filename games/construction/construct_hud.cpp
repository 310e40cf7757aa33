/*
 * Fills four existing objects of the HUD panel with pictures, labels and buttons, and hands the
 * labels and popup buttons to the components that use them. buildConstructionHud fetches each
 * object by its child index and passes it to one builder; the builders share a picture helper and
 * a box helper. The order in which children are added matters, because other code finds them by
 * index. A press on either HUD button only raises a channel in ConstructHud.
 */
#include "games/construction/construct_hud.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/builder.h"
#include "engine/ui/ui.h"
#include "games/construction/construct_ui_manager.h"
#include "games/construction/food_stock.h"
#include "shell/ui_manager.h"

namespace construction {

namespace {
using eng::Color;
using eng::GameObject;
using eng::Vec2;
namespace ui = eng::ui;

// The colours stand before the materials because the materials copy them, and objects in one
// source file are initialised from top to bottom.
const Color kWoodBrown = Color::rgb(0xa1887f);
const Color kStoneGrey = Color::rgb(0xb0bec5);
const Color kIronBlue = Color::rgb(0x78909c);
const Color kFoodRed = Color::rgb(0xef5350);
const Color kBoxWhite = Color::rgb(0xffffff, 0.9f);
const Color kLabelBrown = Color::rgb(0x5d4037);
const Color kUpgradeGreen = Color::rgb(0x43a047);
const Color kCloseRed = Color::rgb(0xef5350);
const Color kArrowGold = Color::rgb(0xffb300);
const Color kDotRed = Color::rgb(0xff1744);
const Color kWhite = Color::rgb(0xffffff);

struct Material {
  // The stem of object names: "wood" gives woodBox, woodIcon, woodText and woodGift.
  const char* name;
  const char* icon;
  Color color;
};
const Material kWood{"wood", "icon/wood", kWoodBrown};
const Material kStone{"stone", "icon/stone", kStoneGrey};
const Material kIron{"iron", "icon/iron", kIronBlue};
const Material kFood{"food", "icon/food", kFoodRed};

constexpr Vec2 kBarBoxSize{160, 80};
constexpr float kBarBoxGap = 172.0f;
constexpr Vec2 kBarIconSize{56, 56};
constexpr float kBarLabelHeight = 60.0f;
constexpr float kBoxPadding = 8.0f;
constexpr float kIconLabelGap = 6.0f;
constexpr float kBarFontSize = 34.0f;
constexpr Vec2 kPopupBoxSize{150, 110};
constexpr float kPopupBoxGap = 175.0f;
constexpr float kPopupFontSize = 40.0f;
constexpr Vec2 kGiftPictureSize{96, 96};
constexpr float kGiftFontSize = 34.0f;

GameObject& picture(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
                    const std::string& sprite) {
  GameObject& o = ui::image(parent, name, anchor, pos, size, color, sprite);
  // Pictures let touches through, so one lying on a button does not catch the press meant for it.
  o.getComponent<eng::Image>()->raycastTarget = false;
  return o;
}

// A box with a picture and a label; the label's parent (the box) is what
// bounces. The label takes the room right of the picture, so a long number
// shrinks into it rather than running over the picture.
GameObject& countBox(GameObject& parent, const Material& m, Vec2 pos, Vec2 size, Vec2 iconSize, float labelHeight,
                     float fontSize, const std::string& labelName, const std::string& text) {
  GameObject& box = picture(parent, std::string(m.name) + "Box", ui::kCenter, pos, size, kBoxWhite, "");
  picture(box, std::string(m.name) + "Icon", ui::kLeft, {kBoxPadding + iconSize.x * 0.5f, 0}, iconSize, m.color,
          m.icon);
  // The width left after picture, gap and both paddings: in the bar 160 - 56 - 6 - 16 = 82. The
  // picture then spans 8 to 64 and the label 70 to 152.
  const Vec2 labelSize{size.x - iconSize.x - kIconLabelGap - 2 * kBoxPadding, labelHeight};
  ui::text(box, labelName, ui::kRight, {-kBoxPadding - labelSize.x * 0.5f, 0}, labelSize, text, fontSize, kLabelBrown);
  return box;
}

void buildMaterialBar(GameObject& bar) {
  auto& manager = bar.addComponent<ConstructUIManager>();
  const Material* kinds[] = {&kWood, &kStone, &kIron, &kFood};
  eng::ObjectRef* labels[] = {&manager.woodText, &manager.stoneText, &manager.ironText, &manager.foodText};
  for (int i = 0; i < 4; ++i) {
    // Centres the row of four: x becomes -258, -86, 86 and 258.
    const float x = (static_cast<float>(i) - 1.5f) * kBarBoxGap;
    const std::string labelName = std::string(kinds[i]->name) + "Text";
    // Three labels show total and capacity, food only a total. The label is child 1 because
    // countBox adds the picture first.
    GameObject& box = countBox(bar, *kinds[i], {x, 0}, kBarBoxSize, kBarIconSize, kBarLabelHeight, kBarFontSize,
                               labelName, i < 3 ? "0/0" : "0");
    *labels[i] = box.child(1);
  }
}

void buildFoodPopup(GameObject& popup) {
  auto& food = popup.addComponent<FoodPopUp>();
  // The price: a food picture and the number of food it costs.
  GameObject& price = countBox(popup, kFood, {0, 140}, kPopupBoxSize, {80, 80}, 70, kPopupFontSize, "foodText", "20");
  food.foodText = price.child(1);
  picture(popup, "upgradeArrow", ui::kCenter, {0, 45}, {80, 70}, kArrowGold, "icon/arrow_down");
  // What it gives: the capacities after the upgrade.
  const Material* kinds[] = {&kWood, &kStone, &kIron};
  eng::ObjectRef* labels[] = {&food.woodText, &food.stoneText, &food.ironText};
  for (int i = 0; i < 3; ++i) {
    // Three boxes centred on the popup: x is -175, 0 and 175.
    const float x = (static_cast<float>(i) - 1.0f) * kPopupBoxGap;
    GameObject& box = countBox(popup, *kinds[i], {x, -50}, kPopupBoxSize, {70, 70}, 70, kPopupFontSize,
                               std::string(kinds[i]->name) + "Text", "30");
    *labels[i] = box.child(1);
  }
  GameObject& upgrade =
      ui::button(popup, "upgradeButton", ui::kBottom, {0, 75}, {260, 110}, kUpgradeGreen, "icon/upgrade");
  picture(upgrade, "upgradeButtonFood", ui::kLeft, {50, 0}, {60, 60}, kFoodRed, "icon/food");
  food.upgradeButton = &upgrade;
  food.closeButton = &ui::button(popup, "closeButton", ui::kTopRight, {-20, -20}, {100, 100}, kCloseRed, "icon/close");
}

// The pictures take children 0 to 2 in the order of the gift kinds, and the countdown follows as
// child 3. ConstructRewardedAdManager indexes them by those numbers, so a child added earlier
// would shift them.
void buildGiftButton(GameObject& gift) {
  const Material* kinds[] = {&kWood, &kStone, &kIron};
  for (const Material* m : kinds) {
    GameObject& p =
        picture(gift, std::string(m->name) + "Gift", ui::kCenter, {0, 10}, kGiftPictureSize, m->color, m->icon);
    ui::text(p, std::string(m->name) + "GiftAmount", ui::kBottom, {0, -10}, {110, 44}, "20", kGiftFontSize, kWhite);
    // All three start hidden; showGift turns on the one it has drawn.
    p.setActive(false);
  }
  ui::text(gift, "destroyTimerText", ui::kTopRight, {-10, -10}, {60, 50}, "", kGiftFontSize, kWhite);
}

void buildUpgradeButton(GameObject& button) {
  picture(button, "upgradeFood", ui::kCenter, {-25, 10}, {80, 80}, kFoodRed, "icon/food");
  picture(button, "upgradeUp", ui::kCenter, {35, 25}, {50, 60}, kArrowGold, "icon/arrow_up");
  picture(button, "upgradeBag", ui::kCenter, {30, -35}, {60, 50}, kWoodBrown, "icon/bag");
  GameObject& dot = picture(button, "redDot", ui::kTopRight, {-12, -12}, {40, 40}, kDotRed, "icon/dot");
  // Half of the 40 side, which rounds the square into a circle.
  dot.getComponent<eng::Image>()->cornerRadius = 20.0f;
  dot.setActive(false);
}

// The listener keeps a reference to the channel, so the channel must outlive the button; the two
// passed here are static members. A missing object, or one without a Button, is left unbound.
void bindToChannel(GameObject* object, eng::Channel<>& channel) {
  if (!object) return;
  if (auto* button = object->getComponent<eng::Button>()) button->addListener([&channel] { channel.raise(); });
}
}  // namespace

// Prefers the first child of the running UIManager and searches by name only when there is no
// manager or it has no child.
eng::GameObject* hudPanel(eng::World& world) {
  if (shell::UIManager* manager = shell::UIManager::Instance)
    if (eng::GameObject* panel = manager->gameObject().child(0)) return panel;
  return world.findAnywhere("Panel");
}

// Call once per panel: each run adds new children and components. A missing panel child skips just
// its own piece.
void buildConstructionHud(const shell::Hud& hud) {
  GameObject* panel = hud.panel;
  if (!panel) return;
  if (GameObject* bar = panel->child(ConstructHud::kUpperPanelChild)) buildMaterialBar(*bar);
  if (GameObject* popup = panel->child(ConstructHud::kFoodPopupChild)) buildFoodPopup(*popup);
  if (GameObject* gift = panel->child(ConstructHud::kGiftButtonChild)) {
    buildGiftButton(*gift);
    bindToChannel(gift, ConstructHud::OnGiftButtonPressed);
  }
  if (GameObject* upgrade = panel->child(ConstructHud::kUpgradeButtonChild)) {
    buildUpgradeButton(*upgrade);
    bindToChannel(upgrade, ConstructHud::OnUpgradeButtonPressed);
  }
}

}  // namespace construction
