/*
 * Moves the held piece in answer to the input manager's events: a touch punches its scale and
 * raises it, and each drag step shifts it across the x-z plane. Lift and drag can overlap, so both
 * work by adding to the current position.
 */
#include "games/puzzle/puzzle_movement_manager.h"

#include <algorithm>
#include <memory>

#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "games/puzzle/puzzle_input_manager.h"

namespace puzzle {

void PuzzleMovementManager::onStart() {
  touched = join(PuzzleInputManager::OnPuzzleItemTouched, [this](eng::GameObject* piece) { OnItemTouched(piece); });
  interact = join(PuzzleInputManager::OnPuzzleInputInteract, [this](eng::Vec3 step) { OnInputInteract(step); });
}

void PuzzleMovementManager::onDisable() {
  touched.reset();
  interact.reset();
}

void PuzzleMovementManager::OnItemTouched(eng::GameObject* piece) {
  touchedObject = piece;
  if (!piece) return;
  eng::tween::punchScale(*piece, kPunch, kPunchSeconds, kPunchVibrato, kPunchElasticity);
  // The lift so far, shared by the getter and the setter of the tween.
  auto lifted = std::make_shared<float>(0.0f);
  eng::ObjectRef ref = piece;
  // The tween runs a progress value from 0 to 1 and applies only the difference since the last
  // call. Going from 0.4 to 0.7 adds 0.3 of kLift, so drag steps made in between are kept; setting
  // an absolute position would undo them.
  eng::tween::floatTo(
      *piece, [lifted] { return *lifted; },
      [lifted, ref](float progress) {
        if (eng::GameObject* p = ref.get()) p->transform().translate(kLift * (progress - *lifted));
        *lifted = progress;
      },
      1.0f, kLiftSeconds);
}

void PuzzleMovementManager::OnInputInteract(eng::Vec3 step) {
  eng::GameObject* piece = touchedObject.get();
  if (!piece) return;
  // Vertical pointer movement becomes depth (z), and the height is left to the lift.
  eng::Vec3 p = piece->transform().position() + eng::Vec3{xMovementSpeed * step.x, 0.0f, yMovementSpeed * step.y};
  // Clamping the position itself, not the step, stops even a very fast swipe at the edge.
  p.x = std::clamp(p.x, kMinX, kMaxX);
  p.z = std::clamp(p.z, kMinZ, kMaxZ);
  piece->transform().setPosition(p);
}

}  // namespace puzzle
