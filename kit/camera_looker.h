// Places and turns the main camera: at once, or through MoveRotate over a
// duration. Class-level operations only; each acts on the world's main camera
// (eng::World::mainCamera) and does nothing when the world has none.
//
//   kit::CameraLooker::moveCameraToLooking(world, table, {0, -1, 1}, 8.0f, 1.5f, [] { ... },
//                                          kit::Interpolation::sine());
#pragma once

#include "engine/core/math.h"
#include "kit/interpolation.h"
#include "kit/mover.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace kit {

class CameraLooker {
 public:
  // The point `distance` units back from `destination` against the direction
  // `looking`. A zero `looking` counts as the world's forward (+z).
  static eng::Vec3 getLookingToPosition(eng::Vec3 destination, eng::Vec3 looking, float distance);
  // Euler angles (degrees) of the orientation that looks along `direction`
  // with the world's up.
  static eng::Vec3 getLookingAngle(eng::Vec3 direction);

  // Puts the camera at getLookingToPosition(...), turned towards `destination`.
  static void lookAt(eng::World& world, eng::Vec3 destination, eng::Vec3 looking, float distance);
  // Turns the camera towards the object, without moving it.
  static void lookAt(const eng::GameObject& obj);
  // The pose of lookAt(destination, looking, distance), reached over `duration`.
  static void moveCameraToLooking(eng::World& world, eng::Vec3 destination, eng::Vec3 looking, float distance,
                                  float duration, Action onFinish, const InterpolationMain& interpolation);
  // To the point `from`, turned to look at the object.
  static void moveCameraToLooking(const eng::GameObject& obj, float fromX, float fromY, float fromZ, float duration,
                                  Action onFinish, const InterpolationMain& interpolation);
  // To `from`, turned to look at `destination`, plus the angle offsets (degrees).
  static void moveCameraToLookingFrom(eng::World& world, eng::Vec3 destination, eng::Vec3 from, float duration,
                                      Action onFinish, const InterpolationMain& interpolation, float angleXOffset = 0,
                                      float angleYOffset = 0, float angleZOffset = 0);
};

}  // namespace kit
