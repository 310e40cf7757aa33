/*
 * Feeds the character's animator from two channels, the machines' flags and the joystick, both
 * joined in onStart and dropped together in onDisable. The isLocked flag in the animator decides
 * whether the joystick has a say.
 */
#include "games/park/park_animation_manager.h"

#include "control/joystick_input.h"
#include "engine/scene/game_object.h"
#include "games/park/machine_base.h"

namespace park {

const std::vector<std::string>& ParkAnimationManager::parameters() {
  // The first two names come from MachineBase so that they match what the machines raise.
  static const std::vector<std::string> names = {
      MachineBase::kLocked, MachineBase::kWalking, "isBasketDrible", "isBasketThrow", "isMounting",
      "isMountingYell",     "isBackFlip",          "isSwim",         "isClimbing",    "isSitting",
      "isSwingUp",          "isSwingSit",          "isTrainUp",      "isTrainYell",   "isJump"};
  return names;
}

void ParkAnimationManager::onStart() {
  animator = gameObject().getComponent<eng::Animator>();
  subscriptions.push_back(join(MachineBase::OnAnimationInteract,
                               [this](const std::string& name, bool value) { OnAnimationInteract(name, value); }));
  subscriptions.push_back(join(control::JoystickInput::OnInputDown, [this](bool down) { OnInputDown(down); }));
}

void ParkAnimationManager::onDisable() { subscriptions.clear(); }

void ParkAnimationManager::OnAnimationInteract(const std::string& animationName, bool isTrue) {
  if (eng::Animator* a = animator.get()) a->setBool(animationName, isTrue);
}

void ParkAnimationManager::OnInputDown(bool isTrue) {
  eng::Animator* a = animator.get();
  // The lock holds back releases as well as presses, so when the joystick is let go during a ride,
  // isWalking is left to the machine's own flags.
  if (a && !a->getBool(MachineBase::kLocked)) a->setBool(MachineBase::kWalking, isTrue);
}

}  // namespace park
