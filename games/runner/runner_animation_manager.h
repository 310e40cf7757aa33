// The character's animation flags in the runner (added by the runner's
// set-up): "isWalking" from the first touch (unless "isLocked"), and whatever
// the obstacles and the contact component announce ("isDead" on a hit). A
// character that falls stops running: "isDead" true also clears "isWalking".
// Presentation only.
#pragma once

#include <string>
#include <vector>

#include "engine/render/animator.h"
#include "engine/scene/component.h"

namespace runner {

class RunnerAnimationManager : public eng::Component {
 public:
  static constexpr const char* kWalking = "isWalking";
  static constexpr const char* kLocked = "isLocked";
  static constexpr const char* kDead = "isDead";

  eng::Ref<eng::Animator> animator;

  void OnInputDown();
  void OnRunnerAnimationInteract(const std::string& parameter, bool value);

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  eng::Animator* current();
  std::vector<eng::Subscription> subscriptions;
};

}  // namespace runner
