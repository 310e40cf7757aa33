// The room chooser of the persistent HUD ("roomSelectPanel"): three room
// buttons named "0", "1" and "2" (its children 0 to 2), each with its lock
// picture as child 1. The second room opens at 5 bought items and the third
// at 10; once hidden, a lock stays hidden for as long as the app runs.
#pragma once

#include <array>

#include "engine/scene/component.h"
#include "games/decoration/items.h"

namespace decoration {

class RoomSelect : public eng::Component {
 public:
  std::array<eng::ObjectRef, kRoomCount> roomButtons;
  // A room button was pressed (the room number, from the button's name).
  static inline eng::Channel<int> selectRoom{"RoomSelect.selectRoom"};

  // Hides the locks of the rooms the saved count has opened.
  void ActivateRoomButtons();

 protected:
  // Runs when the panel is first shown.
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  eng::Subscription countReached;
};

}  // namespace decoration
