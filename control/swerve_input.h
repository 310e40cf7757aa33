// The runner's input: every frame the primary pointer is held, sends the
// horizontal pointer movement of the frame ("Mouse X", 0, 0) on
// OnInputInteract ((0, 0, 0) while the finger rests), and raises the
// class-level OnInputDown when a press begins. Nothing while an advert pauses
// the game.
#pragma once

#include "control/movement_input.h"

namespace control {

class SwerveInput : public IMovementInput {
 public:
  static inline eng::Channel<> OnInputDown{"SwerveInput.OnInputDown"};

 protected:
  void onTick() override;
};

}  // namespace control
