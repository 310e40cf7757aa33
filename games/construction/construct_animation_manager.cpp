/*
 * Turns touch presses and building visits into two animator flags, where the lock flag makes later
 * presses and releases pass unnoticed.
 */
#include "games/construction/construct_animation_manager.h"

#include "control/joystick_input.h"
#include "engine/scene/game_object.h"
#include "games/construction/building_manager.h"

namespace construction {

void ConstructAnimationManager::onStart() {
  animator = gameObject().getComponent<eng::Animator>();
  subscriptions.push_back(join(control::JoystickInput::OnInputDown, [this](bool down) { OnInputDown(down); }));
  subscriptions.push_back(join(BuildingManager::OnBuildingHit, [this](bool hit) { OnBuildingHit(hit); }));
}

void ConstructAnimationManager::onDisable() { subscriptions.clear(); }

void ConstructAnimationManager::OnInputDown(bool down) {
  eng::Animator* a = animator.get();
  if (a && !a->getBool(kLocked)) a->setBool(kWalking, down);
}

void ConstructAnimationManager::OnBuildingHit(bool hit) {
  eng::Animator* a = animator.get();
  if (!a) return;
  // Written directly, past the lock test in OnInputDown; since nothing here restores it on unlock,
  // the character stands until the next press.
  if (hit) a->setBool(kWalking, false);
  a->setBool(kLocked, hit);
}

}  // namespace construction
