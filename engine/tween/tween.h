// Tweens: the motion of one property of an object towards an end value.
//
//   eng::tween::moveTo(obj, {0, 2, 0}, 0.5f).ease(eng::Ease::OutBounce).onComplete([] { ... });
//
// Contract
// - Tweens advance in the tween phase of the frame by game (scaled) time, so
//   time scale 0 freezes them.
// - A tween captures its start value when its delay has passed (its first
//   frame of motion), so tweens queued after one another start from where the
//   previous left the property.
// - Loops: count (1 = play once, -1 = forever); Restart jumps back to the start,
//   Yoyo plays forwards then backwards.
// - A tween holds its target object weakly: once the target is destroyed the
//   tween ends without applying or calling back.
// - kill(object, complete): ends every tween of that object; with complete the
//   property jumps to its end state and the completion action runs.
// - Completion actions may start or kill other tweens.
// - A completion that captures a component is bound to it with
//   onComplete(component, action): once the component's destruction is
//   requested the action never runs, as a routine of it would not.
// - The default ease is OutQuad.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/handle.h"
#include "engine/tween/ease.h"

namespace eng {

class Component;
class GameObject;
class Material;

enum class LoopType { Restart, Yoyo };

struct TweenState {
  uint64_t id = 0;
  ObjectRef target;
  float duration = 0.0f;
  float delay = 0.0f;
  float elapsed = 0.0f;  // including the delay
  Ease easeKind = kDefaultEase;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool started = false;
  bool finished = false;
  std::function<void()> capture;  // reads the start value
  // Progress within the current loop: eased, and raw (punch and jump shape
  // their own motion from the raw value).
  std::function<void(float eased, float raw)> apply;
  std::function<void()> completeAction;
};

// A handle to configure a tween after creation; safe to keep (weak).
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}
  Tween& ease(Ease e);
  Tween& delay(float seconds);
  Tween& loops(int count, LoopType type = LoopType::Restart);
  Tween& onComplete(std::function<void()> action);
  // The action runs only while `owner` lives (not destroyed, nor being destroyed).
  Tween& onComplete(const Component& owner, std::function<void()> action);
  bool active() const;
  void kill(bool complete = false);

 private:
  std::weak_ptr<TweenState> state_;
};

class TweenManager {
 public:
  Tween add(std::shared_ptr<TweenState> state);
  void update(float dt);
  // Ends every tween of `target`; with `complete` it jumps to the end and calls back.
  int kill(const GameObject& target, bool complete = false);
  void killAll();
  size_t activeCount() const;
  size_t activeCountOf(const GameObject& target) const;
  static void complete(TweenState& s);

 private:
  std::vector<std::shared_ptr<TweenState>> tweens_;
  uint64_t nextId_ = 1;
};

// Builders of the common property tweens. Each returns a handle for ease,
// delay, loops and completion.
namespace tween {
Tween moveTo(GameObject& o, Vec3 worldTarget, float duration);
Tween localMoveTo(GameObject& o, Vec3 localTarget, float duration);
Tween moveBy(GameObject& o, Vec3 worldDelta, float duration);
// One axis (0 x, 1 y, 2 z) of the world or local position.
Tween moveAxisTo(GameObject& o, int axis, float value, float duration);
Tween localMoveAxisTo(GameObject& o, int axis, float value, float duration);
// World rotation to Euler angles, the shortest way.
Tween rotateTo(GameObject& o, Vec3 eulerDegrees, float duration);
Tween localRotateTo(GameObject& o, Vec3 eulerDegrees, float duration);
// Relative turn by Euler angles about the world axes: a +360 turn really turns.
Tween rotateBy(GameObject& o, Vec3 eulerDegrees, float duration);
Tween scaleTo(GameObject& o, Vec3 localScale, float duration);
inline Tween scaleTo(GameObject& o, float uniform, float duration) { return scaleTo(o, Vec3{uniform}, duration); }
// Shakes the scale by `punch` and back, with `vibrato` oscillations and
// `elasticity` (0..1) how far it swings past the start the other way.
Tween punchScale(GameObject& o, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
// Moves to `worldTarget` in `jumps` hops of `height`.
Tween jumpTo(GameObject& o, Vec3 worldTarget, float height, int jumps, float duration);
// Colour of a material of the object's mesh renderer, of its Image, or of its Text.
Tween colorTo(GameObject& o, Color target, float duration);
// Alpha of the object's CanvasGroup.
Tween fadeTo(GameObject& o, float alpha, float duration);
// A named float of material `materialIndex` of the object's mesh renderer.
Tween materialFloatTo(GameObject& o, const std::string& property, float value, float duration, int materialIndex = 0);
// Any float the caller can get and set, tied to `o`'s life.
Tween floatTo(GameObject& o, std::function<float()> get, std::function<void(float)> set, float target, float duration);
// A pause with a completion action (a delayed call tied to `o`'s life).
Tween delayedCall(GameObject& o, float seconds, std::function<void()> action);
}  // namespace tween

}  // namespace eng
