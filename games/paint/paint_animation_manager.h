// The character's walking flag in the paint scene: "isWalking" follows every
// press of the primary pointer (OnInputDown of JoystickInput), whatever the
// press is for, so a tap at a table walks the character on the spot for as
// long as the finger is down. Added to the character by the paint scene's
// set-up; the home button strips it.
#pragma once

#include "engine/render/animator.h"
#include "engine/scene/component.h"

namespace paint {

class PaintAnimationManager : public eng::Component {
 public:
  static constexpr const char* kWalking = "isWalking";

  eng::Ref<eng::Animator> animator;  // the character's, taken when the scene starts

  void OnInputDown(bool isTrue);

 protected:
  void onStart() override;
  void onDisable() override { inputDown.reset(); }

 private:
  eng::Subscription inputDown;
};

}  // namespace paint
