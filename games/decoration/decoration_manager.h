// The decoration scene's game component: taps on item places, purchases,
// the reveal of bought items, saving, and switching rooms.
//
// A tap on an item place (a ray from the main camera through the pointer)
// opens the repair popup of the HUD for that place; while the popup is open
// the places of that room cannot be tapped. Buying spends the price, saves the
// item in "activatedObjects", counts it in "activedObjCount" and reveals the
// item 0.2 s later; taps are ignored until 1.5 s after the purchase.
//
// Lives in the decoration scene (one per scene); its timers run on its own
// object and die with it.
#pragma once

#include <array>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "games/decoration/items.h"

namespace eng {
class GameObject;
}

namespace decoration {

class DecorationManager : public eng::Component {
 public:
  // A bought item has finished its pop-in.
  static inline eng::Channel<> OnItemCreated{"DecorationManager.OnItemCreated"};
  eng::ObjectRef popupRepair;  // found by its name "Popup_repair" when the scene starts
  std::array<eng::ObjectRef, kRoomCount> rooms;
  eng::ObjectRef touchedObj;                               // the item place tapped last
  std::array<eng::ObjectRef, kItemFlagCount> roomObjects;  // finished items in flag order
  // An item place was tapped (the place).
  static inline eng::Channel<eng::GameObject&> activatePopupRepair{"DecorationManager.activatePopupRepair"};
  // The count of bought items has just reached 5 or 10.
  static inline eng::Channel<> setRoomButtons{"DecorationManager.setRoomButtons"};
  bool isProgress = false;  // a purchase is being shown; taps are ignored

  static constexpr const char* kPopupName = "Popup_repair";
  static constexpr const char* kBuyEvent = "DecorationItemBuyEvent";
  static constexpr float kRevealDelaySeconds = 0.2f;
  static constexpr float kEndDelaySeconds = 1.5f;
  static constexpr float kGrowSeconds = 0.4f;
  static constexpr float kPunch = 0.2f;
  static constexpr float kPunchSeconds = 0.5f;
  static constexpr int kPunchVibrato = 9;
  static constexpr float kPunchElasticity = 0.4f;

  // The buy button was pressed with this price.
  void ActivateObjects(int price);
  // The popup closed: the touched room's unbought places can be tapped again.
  void EnableBoxCollider();
  // A room button: shows that room if enough items have been bought.
  void ChangeRoom(int room);

 protected:
  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  void onTick() override;

 private:
  void tap(eng::Vec2 pixel);
  void closePopup();
  void reveal(const eng::ObjectRef& place);
  void finish(const eng::ObjectRef& place);
  std::array<eng::Subscription, 3> subscriptions;
};

}  // namespace decoration
