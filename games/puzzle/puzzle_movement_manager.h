// Moves the piece the finger holds. On a touch the piece punches in scale and
// lifts by kLift (up and slightly forward) over kLiftSeconds; each drag step
// then moves it along world x (horizontal finger movement) and world z
// (vertical finger movement), kept inside the strip x in [-0.3, 0.3],
// z in [-0.1, 1.5]. Dragging never changes its height.
//
// The lift is applied as a growing offset rather than a move to a fixed
// point, so drag steps made during the lift are kept: the piece stays with
// the finger from the first frame.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace puzzle {

class PuzzleMovementManager : public eng::Component {
 public:
  static constexpr eng::Vec3 kPunch{1.2f, 1.2f, 1.2f};
  static constexpr float kPunchSeconds = 0.2f;
  static constexpr int kPunchVibrato = 10;
  static constexpr float kPunchElasticity = 1.0f;
  static constexpr eng::Vec3 kLift{0.0f, 0.3f, 0.1f};
  static constexpr float kLiftSeconds = 0.1f;
  static constexpr float kMinX = -0.3f, kMaxX = 0.3f;
  static constexpr float kMinZ = -0.1f, kMaxZ = 1.5f;

  eng::ObjectRef touchedObject;
  float xMovementSpeed = 0.02f;
  float yMovementSpeed = 0.03f;

  void OnItemTouched(eng::GameObject* piece);
  void OnInputInteract(eng::Vec3 step);

 protected:
  void onStart() override;
  void onDisable() override;

 private:
  eng::Subscription touched, interact;
};

}  // namespace puzzle
