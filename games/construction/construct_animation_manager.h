// The character's walking animation in the construction scene (added to the
// character by the scene's set-up, after its animation controller). A press
// sets "isWalking" unless a delivery visit holds "isLocked"; a visit first
// stops the walk, and touches during it cannot start one. Pickups and the
// food popup do not lock.
#pragma once

#include <vector>

#include "engine/render/animator.h"
#include "engine/scene/component.h"

namespace construction {

class ConstructAnimationManager : public eng::Component {
 public:
  static constexpr const char* kWalking = "isWalking";
  static constexpr const char* kLocked = "isLocked";

  eng::Ref<eng::Animator> animator;  // the character's, taken when the scene starts

  void OnInputDown(bool down);
  void OnBuildingHit(bool hit);

 protected:
  void onStart() override;
  void onDisable() override;

 private:
  std::vector<eng::Subscription> subscriptions;
};

}  // namespace construction
