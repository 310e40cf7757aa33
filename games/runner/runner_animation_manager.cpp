/*
 * Turns touches and announced flags into bools on the character's Animator. Subscriptions are
 * taken on enable and dropped on disable. Both handlers go through current(), so an event that
 * arrives while there is no Animator is ignored.
 */
#include "games/runner/runner_animation_manager.h"

#include "control/swerve_input.h"
#include "engine/scene/game_object.h"
#include "games/runner/obstacles.h"
#include "games/runner/runner_player_manager.h"

namespace runner {

void RunnerAnimationManager::onCreate() { animator = gameObject().getComponent<eng::Animator>(); }

void RunnerAnimationManager::onEnable() {
  subscriptions.push_back(join(control::SwerveInput::OnInputDown, [this] { OnInputDown(); }));
  const auto interact = [this](const std::string& parameter, bool value) {
    OnRunnerAnimationInteract(parameter, value);
  };
  subscriptions.push_back(join(ObstacleCollisionBase::OnRunnerAnimationInteract, interact));
  subscriptions.push_back(join(RunnerPlayerManager::OnRunnerAnimationInteract, interact));
}

void RunnerAnimationManager::onDisable() { subscriptions.clear(); }

eng::Animator* RunnerAnimationManager::current() {
  // The set-up gives the character its animation component after the managers on a first visit.
  if (!animator) animator = gameObject().getComponent<eng::Animator>();
  return animator.get();
}

void RunnerAnimationManager::OnInputDown() {
  eng::Animator* a = current();
  // Only this path checks kLocked; a kWalking that comes in through OnRunnerAnimationInteract is
  // set whatever the lock says.
  if (a && !a->getBool(kLocked)) a->setBool(kWalking, true);
}

void RunnerAnimationManager::OnRunnerAnimationInteract(const std::string& parameter, bool value) {
  eng::Animator* a = current();
  if (!a) return;
  a->setBool(parameter, value);
  // Setting kDead to false leaves kWalking as it is, which is why RunnerPlayerManager raises both
  // flags at start.
  if (parameter == kDead && value) a->setBool(kWalking, false);
}

}  // namespace runner
