// The clothes shop's marks, so a child sees what is on and where they are:
// the item the character wears in each group has a green tick
// ("wornMark", child 3 of its item button), and the tab of the group on show
// is marked ("tabMark", child 0 of the tab) and drawn in a stronger colour.
// Presentation only: it reads the model and the panels every frame (the
// worn item may change by a purchase, a character switch or a saved state
// restored) and never changes what is worn or shown.
#pragma once

#include <array>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace shell {

class ShopMarks : public eng::Component {
 public:
  static constexpr size_t kWornMarkChild = 3;  // of an item button
  static constexpr size_t kTabMarkChild = 0;   // of a tab button

  std::array<eng::ObjectRef, 2> itemButtons;  // 0 girl, 1 boy: the button panels
  std::array<eng::ObjectRef, 2> packs, hands, caps;
  std::array<eng::ObjectRef, 5> tabs;
  eng::Color tabColor, chosenTabColor;

 protected:
  void onLateTick() override;
};

}  // namespace shell
