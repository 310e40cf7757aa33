/*
 * Polls the pointer and raises the vector before the press, so a run's opening press does not move
 * the character in that frame.
 */
#include "control/swerve_input.h"

#include "engine/scene/world.h"
#include "shell/ads_manager.h"

namespace control {

void SwerveInput::onTick() {
  if (shell::AdsManager::isGamePaused) return;
  const eng::Input& in = world().input();
  if (in.pointerHeld()) {
    movementVector = eng::Vec3{in.axis("Mouse X"), 0.0f, 0.0f};
    OnInputInteract.raise(movementVector);
  }
  if (in.pointerPressed()) OnInputDown.raise();
}

}  // namespace control
