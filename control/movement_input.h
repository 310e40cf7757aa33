// The interface through which a movement component hears its input source:
// one movement vector per frame while the finger is down. Both input
// components of the character (JoystickInput, SwerveInput) implement it; a
// movement component takes the one on its own object when it is created.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace control {

class IMovementInput : public eng::Component {
 public:
  // Per instance: each input component announces its own vectors, so a
  // movement component hears only the input of its own object.
  eng::Channel<eng::Vec3> OnInputInteract{"IMovementInput.OnInputInteract"};
  // The last vector sent.
  eng::Vec3 movementVector{0.0f};
};

}  // namespace control
