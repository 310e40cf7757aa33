/*
 * Relays the joystick's press signal to the character's animator as its walking flag; without an
 * Animator on the same object, presses change nothing.
 */
#include "games/paint/paint_animation_manager.h"

#include "control/joystick_input.h"
#include "engine/scene/game_object.h"

namespace paint {

void PaintAnimationManager::onStart() {
  animator = gameObject().getComponent<eng::Animator>();
  inputDown = join(control::JoystickInput::OnInputDown, [this](bool isTrue) { OnInputDown(isTrue); });
}

void PaintAnimationManager::OnInputDown(bool isTrue) {
  if (eng::Animator* a = animator.get()) a->setBool(kWalking, isTrue);
}

}  // namespace paint
