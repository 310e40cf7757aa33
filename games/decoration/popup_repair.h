// The repair popup of the persistent HUD ("Popup_repair"): the picture of the
// tapped item, a close button and a buy button whose label is the price.
//
// Layout it relies on: child 0 holds the three icon groups (one per room, five
// item pictures each, all hidden while nothing is chosen), child 2 is the
// close button, child 3 the buy button, whose child 0 is the price label.
// The decoration scene shows the popup when an item place is tapped; the
// popup hides itself when closed. It hears taps only while shown.
#pragma once

#include <array>

#include "engine/scene/component.h"
#include "games/decoration/items.h"

namespace decoration {

class PopupRepair : public eng::Component {
 public:
  // The buy button was pressed (the price on its label).
  static inline eng::Channel<int> activateObjects{"PopupRepair.activateObjects"};
  // The popup closed.
  static inline eng::Channel<> activateBoxCollider{"PopupRepair.activateBoxCollider"};
  std::array<eng::ObjectRef, kRoomCount> rooms;  // the icon groups
  eng::ObjectRef closeButton;
  eng::ObjectRef buyButton;

  // Shows the picture of the tapped place; a place not named "1" to "5" shows none.
  void SetupItemIcon(eng::GameObject& place);
  void ClosePopupRepair();
  void ClickBuyButton();

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void hideIcons();
  eng::Subscription tapped;
};

}  // namespace decoration
