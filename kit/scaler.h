// Self-removing scale motions for scene objects: Scaler (local scale along a
// curve) and SwingScaler (an endless pulse, or one pulse, made of a chain of
// Scalers).
//
//   kit::Scaler::startScale(star, eng::Vec3{2.0f}, 0.5f);          // grow
//   kit::SwingScaler::swingOnce(button, 0.1f, 1.0f, [] { ... });   // one pop
//
// The same rules as kit/mover.h: one component per motion, driven by an
// engine tween, calling back at the end and removing itself; nothing is
// called once the component or its object is destroyed. A curve is kept by
// reference and must outlive the motion.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "kit/interpolation.h"
#include "kit/mover.h"

namespace kit {

class Scaler : public eng::Component {
 public:
  float xDiff = 0, yDiff = 0, zDiff = 0;
  float scaleTime = 0;  // duration, seconds
  float currentTime = 0;
  float startX = 1, startY = 1, startZ = 1;
  ObjectAction delegateAction;
  Action noParameterAction;
  int32_t parameter = 0;
  const InterpolationMain* interpolation = &Interpolation::linear();

  // Starts (or restarts) the scaling from the current local scale. A
  // duration of 0 or less jumps to the end and calls back on the first frame.
  void startScale(float toX, float toY, float toZ, float duration);
  void startScale(float toX, float toY, float toZ, float duration, ObjectAction action, int32_t parameter);

  // Reuses a Scaler already on the object (so repeated calls retarget one
  // scaling rather than stacking); every other start adds a new one.
  static Scaler& startScale(eng::GameObject& obj, eng::Vec3 to, float duration);
  static Scaler& startScale(eng::GameObject& obj, eng::Vec3 to, float duration, ObjectAction action, int32_t parameter);
  static Scaler& startScale(eng::GameObject& obj, eng::Vec3 to, float duration, Action action);
  static Scaler& startScale(eng::GameObject& obj, eng::Vec3 to, float duration, ObjectAction action, int32_t parameter,
                            const InterpolationMain& interpolation);
  static Scaler& startScale(eng::GameObject& obj, eng::Vec3 to, float duration, Action action,
                            const InterpolationMain& interpolation);

  // Leaves the scale where it is, calls nothing and removes the component.
  void stopScale();

  static void setScale(eng::GameObject& obj, float x, float y, float z);
  static void setScale(eng::GameObject& obj, float scale) { setScale(obj, scale, scale, scale); }

 protected:
  void onDestroy() override { tween_.kill(); }

 private:
  void begin(float toX, float toY, float toZ, float duration);
  eng::Tween tween_;
};

// A pulse around the middle scale m = (minScale + maxScale) / 2, each leg
// duration / 2 long: max (sine out), m (sine in), min (sine out), m, max, ...
// for ever. swingOnce grows to 1 + d and comes back to 1 within `duration`,
// then calls back and removes itself.
class SwingScaler : public eng::Component {
 public:
  float minScale = 1, maxScale = 1, duration = 1;
  int32_t direction = 0;
  int32_t nextState = 0;      // 1: towards max, 0: towards the middle, -1: towards min
  eng::Ref<Scaler> uiScaler;  // the leg running now
  bool once = false;
  Action onOnceFinished;

  void swing(float minScale, float maxScale, float duration);
  static SwingScaler& swing(eng::GameObject& obj, float minScale, float maxScale, float duration);
  static SwingScaler& swingOnce(eng::GameObject& obj, float scaleDiff, float duration, Action onFinish);

  // Cancels the running leg (nothing is called) and removes the swing.
  void stop();
  // The same, then sets the uniform scale.
  void stop(float scale);
  // Stops the swing on `obj`, if it carries one.
  static void stop(eng::GameObject& obj, float scale);

 protected:
  // Destroyed from outside (its object stripped): the running leg stops too.
  void onDestroy() override {
    if (Scaler* running = uiScaler.get()) running->stopScale();
  }

 private:
  void leg(float to, const InterpolationMain& curve);
  void legEnded();
};

}  // namespace kit
