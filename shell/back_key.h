// The back key (Escape on a desktop, the back button on a phone): closes the
// popup on top when one is open (it presses that popup's close button: a
// "closeButton", or the parents' gate's or panel's own), and
// otherwise goes home from wherever the home button is shown (a mini-game,
// the clothes shop, the decoration rooms). In the main menu it does nothing:
// no key a child can mash leads out of the game. While an advert is on screen
// the input is blocked, so the key is not seen at all.
//
// Lives on the persistent root, next to UIManager, for the whole run.
#pragma once

#include "engine/scene/component.h"

namespace shell {

class BackKey : public eng::Component {
 public:
  static constexpr const char* kCloseButtonName = "closeButton";
  static constexpr const char* kCloseButtonNames[] = {kCloseButtonName, "parentsGateClose", "parentsPanelClose"};

  // What one press does: closes the top popup, else goes home; false when
  // there is nowhere to go back to.
  bool goBack();

 protected:
  void onTick() override;
};

}  // namespace shell
