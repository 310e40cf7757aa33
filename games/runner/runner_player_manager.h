// The character's contact component in the runner (added by the runner's
// set-up, stripped by an obstacle hit or the home button): every body that
// enters the character's trigger volume and carries a pickup or obstacle has
// its Interact called. When the scene starts it sets the animation back to
// idle (not dead, not running).
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "games/runner/collision_base.h"

namespace runner {

class RunnerPlayerManager : public eng::Component {
 public:
  static inline eng::Channel<std::string, bool> OnRunnerAnimationInteract{
      "RunnerPlayerManager.OnRunnerAnimationInteract"};

  eng::Ref<RunnerCollisionBase> runnerCollisionBase;  // touched last

 protected:
  void onStart() override;
  void onTriggerEnter(eng::Collider& other) override;
};

}  // namespace runner
