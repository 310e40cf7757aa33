/*
 * Steers and walks the character once per vector received, so without a vector it neither turns
 * nor moves. The input is looked up in onCreate and joined for as long as the component is
 * enabled.
 */
#include "control/player_joystick_movement.h"

#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace control {

void PlayerJoystickMovement::onCreate() { movementInput = gameObject().getComponent<IMovementInput>(); }

void PlayerJoystickMovement::onEnable() {
  // An input added after this component is taken here, so the order of a
  // hand-made set-up cannot leave the character deaf.
  if (!movementInput) movementInput = gameObject().getComponent<IMovementInput>();
  if (IMovementInput* input = movementInput.get())
    inputSubscription = join(input->OnInputInteract, [this](const eng::Vec3& v) { OnInputInteract(v); });
}

void PlayerJoystickMovement::onDisable() { inputSubscription.reset(); }

void PlayerJoystickMovement::OnInputInteract(const eng::Vec3& v) {
  const float dt = world().time().deltaTime;
  eng::Transform& t = transform();
  const float angle = eng::angleBetween(eng::kForward, v);
  // Exactly 0 still turns, so a character facing sideways can come round to straight up; at 0.5
  // degrees the old heading stays.
  if (angle > kTurnDeadBandDegrees || angle == 0.0f) {
    const eng::Vec3 heading = eng::rotateTowards(t.forward(), v, turnSpeed * dt);
    t.setRotation(eng::lookRotation(heading, eng::kUp));
  }
  // Read after the turn, so the step follows the new heading: at dt 0.02 it is 10 * 0.02 = 0.2
  // units.
  const eng::Vec3 target = t.position() + t.forward() * dt * moveSpeed;
  if (auto* body = gameObject().getComponent<eng::RigidBody>())
    body->movePosition(target);
  else
    t.setPosition(target);
}

}  // namespace control
