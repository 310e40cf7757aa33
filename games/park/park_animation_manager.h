// The character's animation flags in the park (added to the character by the
// park's set-up, after its animation controller). The machines' flags
// (MachineBase::OnAnimationInteract) are set as they come; a joystick press
// sets "isWalking" while it lasts, except while a machine holds "isLocked"
// (a press during a ride does not start the walk).
// Joins when the scene starts, leaves when disabled.
#pragma once

#include <string>
#include <vector>

#include "engine/render/animator.h"
#include "engine/scene/component.h"

namespace park {

class ParkAnimationManager : public eng::Component {
 public:
  // The park character controller's bool parameters: walking, locked and the rides' flags.
  static const std::vector<std::string>& parameters();

  eng::Ref<eng::Animator> animator;  // the character's, found when the scene starts

  void OnAnimationInteract(const std::string& animationName, bool isTrue);
  void OnInputDown(bool isTrue);

 protected:
  void onStart() override;
  void onDisable() override;

 private:
  std::vector<eng::Subscription> subscriptions;
};

}  // namespace park
