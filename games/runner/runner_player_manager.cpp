/*
 * Resets the animation flags through its own channel at start and forwards trigger contacts to the
 * touched RunnerCollisionBase.
 */
#include "games/runner/runner_player_manager.h"

#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "games/runner/runner_animation_manager.h"

namespace runner {

void RunnerPlayerManager::onStart() {
  if (OnRunnerAnimationInteract.empty()) return;
  OnRunnerAnimationInteract.raise(RunnerAnimationManager::kDead, false);
  OnRunnerAnimationInteract.raise(RunnerAnimationManager::kWalking, false);
}

void RunnerPlayerManager::onTriggerEnter(eng::Collider& other) {
  auto* touched = other.gameObject().getComponent<RunnerCollisionBase>();
  if (!touched) return;
  // Stored before the call, so the field already names this contact while Interact runs.
  runnerCollisionBase = touched;
  touched->Interact();
}

}  // namespace runner
