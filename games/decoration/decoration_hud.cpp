// The decoration game's pieces of the persistent HUD, filled into the objects
// the menu builder makes for them (both start hidden; the menu's
// decoration button shows them).
//
//   "Popup_repair"              PopupRepair
//     0 "repairIcons"           1 per room: "repairIcons0" .. "repairIcons2",
//                               each with five item pictures "itemIcon<n>"
//     1 "repairHammer"          a hammer picture: this is about repairing
//     2 "closeButton"
//     3 "buyButton"             0 "priceText" (the price), 1 "priceCoin"
//   "roomSelectPanel"           RoomSelect
//     "0" "1" "2"               room buttons: 0 the room's picture, 1 its lock
//
// Everything a child needs is a picture: the item to repair, a hammer, a coin
// with the price, a lock on the rooms still closed.
#include <string>

#include "engine/ui/builder.h"
#include "games/decoration/builders.h"
#include "games/decoration/popup_repair.h"
#include "games/decoration/room_select.h"
#include "shell/button_feedback.h"

namespace decoration {

namespace {
using eng::Color;
using eng::GameObject;
using eng::Vec2;
namespace ui = eng::ui;

// ---- designer values ----
// Every item costs the price on the buy button.
constexpr int kItemPrice = 50;

const Color kIconBackdrop = Color::rgb(0xb3e5fc);
const Color kWhite = Color::rgb(0xffffff);
const Color kHammer = Color::rgb(0xff8a65);
const Color kCloseRed = Color::rgb(0xef5350);
const Color kBuyGreen = Color::rgb(0x43a047);
const Color kCoinGold = Color::rgb(0xffc107);
const Color kLockShade = Color::rgb(0x37474f, 0.75f);
const Color kRoomColors[kRoomCount] = {Color::rgb(0xffb74d), Color::rgb(0x64b5f6), Color::rgb(0x81c784)};
const char* const kRoomPictures[kRoomCount] = {"icon/sofa", "icon/bed", "icon/fridge"};
// Pictures of the items, room by room, in item order.
const char* const kItemPictures[kRoomCount][kItemsPerRoom] = {
    {"icon/sofa", "icon/lamp", "icon/table", "icon/painting", "icon/plant"},
    {"icon/bed", "icon/wardrobe", "icon/toy-box", "icon/clock", "icon/rug"},
    {"icon/fridge", "icon/stove", "icon/kitchen-table", "icon/cupboard", "icon/chair"},
};

constexpr Vec2 kIconArea{220, 220};
constexpr Vec2 kIconSize{170, 170};
constexpr Vec2 kCloseSize{90, 90};
constexpr Vec2 kBuySize{260, 140};
constexpr Vec2 kRoomButtonSize{170, 110};
constexpr Vec2 kRoomPictureSize{100, 100};
constexpr float kRoomButtonGap = 200.0f;

void decorative(GameObject& o) { o.getComponent<eng::Image>()->raycastTarget = false; }

void buildRepairPopup(GameObject& popup) {
  auto& repair = popup.addComponent<PopupRepair>();

  GameObject& icons =
      ui::image(popup, "repairIcons", ui::kLeft, {150, 0}, kIconArea, kIconBackdrop, "icon/circle");  // 0
  decorative(icons);
  for (int r = 0; r < kRoomCount; ++r) {
    GameObject& group = ui::fill(icons, "repairIcons" + std::to_string(r));
    repair.rooms[static_cast<size_t>(r)] = &group;
    for (int i = 0; i < kItemsPerRoom; ++i) {
      GameObject& icon = ui::image(group, "itemIcon" + std::to_string(r * kItemsPerRoom + i), ui::kCenter, {0, 0},
                                   kIconSize, kWhite, kItemPictures[r][i]);
      decorative(icon);
      icon.setActive(false);
    }
  }

  decorative(ui::image(popup, "repairHammer", ui::kLeft, {300, 70}, {90, 90}, kHammer, "icon/hammer"));  // 1

  GameObject& close =
      ui::button(popup, "closeButton", ui::kTopRight, {-55, -15}, kCloseSize, kCloseRed, "icon/close");  // 2
  repair.closeButton = &close;

  // A plain tile: the coin and the price are its picture.
  GameObject& buy = ui::button(popup, "buyButton", ui::kRight, {-190, -10}, kBuySize, kBuyGreen);  // 3
  ui::text(buy, "priceText", ui::kRight, {-75, 0}, {130, 100}, std::to_string(kItemPrice), 60, kWhite);
  decorative(ui::image(buy, "priceCoin", ui::kLeft, {65, 0}, {90, 90}, kCoinGold, "icon/coin"));
  buy.addComponent<shell::OwnPressSound>();  // the press has the game's own sound
  repair.buyButton = &buy;
}

void buildRoomButtons(GameObject& panel) {
  panel.addComponent<RoomSelect>();
  for (int r = 0; r < kRoomCount; ++r) {
    GameObject& button =
        ui::button(panel, std::to_string(r), ui::kCenter, {(static_cast<float>(r) - 1.0f) * kRoomButtonGap, 0},
                   kRoomButtonSize, kRoomColors[r]);
    decorative(ui::image(button, "roomPicture" + std::to_string(r), ui::kCenter, {0, 0}, kRoomPictureSize, kWhite,
                         kRoomPictures[r]));
    GameObject& lock = ui::image(button, "roomLock" + std::to_string(r), ui::kCenter, {0, 0}, kRoomButtonSize,
                                 kLockShade, "icon/lock");
    decorative(lock);
    // The first room is always open.
    if (r == 0) lock.setActive(false);
  }
}
}  // namespace

void buildDecorationHud(const shell::Hud& hud) {
  if (!hud.panel) return;
  if (GameObject* popup = hud.panel->findChild("Popup_repair")) buildRepairPopup(*popup);
  if (GameObject* rooms = hud.panel->findChild("roomSelectPanel")) buildRoomButtons(*rooms);
}

}  // namespace decoration
