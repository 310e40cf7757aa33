// Free walking of the character: hears the input component of its own object
// (taken when this component is created, so the input must be added first)
// and, for every vector, turns the heading towards it by at most turnSpeed
// radians per second and walks the physics body forward at moveSpeed. The
// vector's size does not matter: the joystick steers, the character always
// walks at full speed while the finger is down.
//
// Turning is skipped for a direction more than 0 and at most 1 degree away
// from the world forward axis (a dead band against jitter around "straight
// up" on the stick); the zero vector keeps the heading.
#pragma once

#include "control/movement_input.h"

namespace control {

class PlayerJoystickMovement : public eng::Component {
 public:
  static constexpr float kDefaultMoveSpeed = 10.0f;  // units per second
  static constexpr float kDefaultTurnSpeed = 20.0f;  // radians per second
  static constexpr float kTurnDeadBandDegrees = 1.0f;

  eng::Ref<IMovementInput> movementInput;
  float moveSpeed = kDefaultMoveSpeed;
  float turnSpeed = kDefaultTurnSpeed;

  void OnInputInteract(const eng::Vec3& v);

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  eng::Subscription inputSubscription;
};

}  // namespace control
