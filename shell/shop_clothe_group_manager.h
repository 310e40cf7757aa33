// The shop's group tabs: tab i shows group i (0 hand items, 1-3 clothing, 4
// caps) of the chosen character's button panel and hides the others.
#pragma once

#include <array>

#include "engine/scene/component.h"

namespace shell {

class UIClotheGroupManager : public eng::Component {
 public:
  std::array<eng::ObjectRef, 5> clotheGroupButtons;  // the tab buttons
  std::array<eng::ObjectRef, 2> girlBoyPanels;       // 0 girl, 1 boy; child 0 holds the groups
  eng::ObjectRef selectedGroup;                      // the current tab panel's group holder

  void ClotheMainArrange(int index);

 protected:
  void onStart() override;
};

}  // namespace shell
