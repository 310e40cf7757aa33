// Self-removing motion components for scene objects: Mover (world
// position), Rotater (world rotation as Euler angles, the short way per axis)
// and MoveRotate (both at once).
//
//   kit::Mover::move(box, kit::Mover::OWN_POINT, 5, kit::Mover::OWN_POINT, 1.0f, [] { ... });
//
// Each start adds a new component to the object for one motion. It drives
// the object along an easing curve of kit/interpolation.h through an engine
// tween (kit/motion_drive.h), calls back at the end and removes itself.
// Several may drive one object at once; the last to write in a frame wins.
//
// Lifetime: the component lives until its motion ends or stops, and dies
// with its object; a motion whose object or component is destroyed never
// calls back. The reference returned by a start is valid until the end of
// the frame in which the component is removed; keep an eng::Ref to hold on
// to one across frames. A curve is kept by reference: it must outlive the
// motion (the shared curves of Interpolation always do).
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "kit/interpolation.h"

namespace eng {
class GameObject;
}

namespace kit {

using Action = std::function<void()>;
using ObjectAction = std::function<void(eng::GameObject&, int32_t)>;

class Mover : public eng::Component {
 public:
  // A target coordinate exactly equal to this is left as it is: the motion
  // never writes that axis, so something else may move it meanwhile.
  static constexpr float OWN_POINT = 2123456768.0f;

  float startX = 0, startY = 0, startZ = 0;  // world position when the move began
  float xDiff = 0, yDiff = 0, zDiff = 0;     // target minus start (0 on a kept axis)
  float moveTime = 0;                        // duration, seconds
  float currentTime = 0;                     // since the move began, never beyond moveTime
  Action onFinish;
  ObjectAction onFinishParameter;
  int32_t parameter = 0;
  const InterpolationMain* interpolation = &Interpolation::linear();

  // Starts (or restarts) the move from the current position. A duration of
  // 0 or less jumps to the target and calls back on the first frame.
  void move(float toX, float toY, float toZ, float duration, Action onFinish, const InterpolationMain& interpolation);
  void move(float toX, float toY, float toZ, float duration, ObjectAction onFinish, int32_t parameter,
            const InterpolationMain& interpolation);

  // Add a new Mover to `obj` and start it (linear when no curve is given).
  static Mover& move(eng::GameObject& obj, float toX, float toY, float toZ, float duration, Action onFinish = {});
  static Mover& move(eng::GameObject& obj, float toX, float toY, float toZ, float duration, Action onFinish,
                     const InterpolationMain& interpolation);
  static Mover& move(eng::GameObject& obj, float toX, float toY, float toZ, float duration, ObjectAction onFinish,
                     int32_t parameter, const InterpolationMain& interpolation);

  // Leaves the object where it is, calls nothing and removes the component.
  void stopMove();

 protected:
  void onDestroy() override { tween_.kill(); }

 private:
  void begin(float toX, float toY, float toZ, float duration, const InterpolationMain& curve);
  void step(float progress);
  void finish();

  bool keep_[3] = {false, false, false};
  eng::Tween tween_;
};

class Rotater : public eng::Component {
 public:
  float duration = 0;
  float currentTime = 0;
  float targetAngleX = 0, targetAngleY = 0, targetAngleZ = 0;
  float startAngleX = 0, startAngleY = 0, startAngleZ = 0;
  float diffX = 0, diffY = 0, diffZ = 0;
  Action onFinish;
  const InterpolationMain* interpolation = &Interpolation::linear();

  // Turns the world rotation to the Euler angles (degrees), the short way on
  // each axis: never more than 180 degrees per axis. A duration of 0 or less
  // turns at once (on the first frame) and calls back.
  void rotate(float angleX, float angleY, float angleZ, float duration, Action onFinish,
              const InterpolationMain& interpolation);
  static Rotater& rotate(eng::GameObject& obj, eng::Vec3 angles, float duration, Action onFinish = {});
  static Rotater& rotate(eng::GameObject& obj, eng::Vec3 angles, float duration, Action onFinish,
                         const InterpolationMain& interpolation);

  // The per-axis start and target the turn uses from `current` to `target`
  // degrees: the difference lies within -180 to 180.
  static void shortestWay(float& current, float& target);

 protected:
  void onDestroy() override { tween_.kill(); }

 private:
  eng::Tween tween_;
};

// A Mover with the finish callback and a Rotater without one, for the same
// duration.
class MoveRotate {
 public:
  static void moveRotate(eng::GameObject& obj, float toX, float toY, float toZ, float angleX, float angleY,
                         float angleZ, float duration, Action onFinish, const InterpolationMain& moveInterpolation,
                         const InterpolationMain& rotateInterpolation);
  static void moveRotate(eng::GameObject& obj, float toX, float toY, float toZ, float angleX, float angleY,
                         float angleZ, float duration, Action onFinish, const InterpolationMain& interpolation);
};

}  // namespace kit
