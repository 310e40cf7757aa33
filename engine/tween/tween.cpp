/*
 * Changes object properties over time: a builder packs a target, a duration and closures into a
 * shared state, the world's manager advances it, and the caller gets a handle to tune or stop it.
 * The manager owns the states while handles only lock a weak reference, so calls on a tween
 * already dropped do nothing. Start values are captured at the first update past the delay, not
 * when the tween is built, and later updates apply a mix of start and end. Ending a tween only
 * sets its finished flag; update() is the one place that takes it off the list.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"

namespace eng {

// ---------------------------------------------------------------- handle

Tween& Tween::ease(Ease e) {
  if (auto s = state_.lock()) s->easeKind = e;
  return *this;
}
Tween& Tween::delay(float seconds) {
  if (auto s = state_.lock()) s->delay = std::max(0.0f, seconds);
  return *this;
}
// A count of 0 is stored as 1. A negative count never meets the end test in update(), so the tween
// repeats until it is killed or its target goes.
Tween& Tween::loops(int count, LoopType type) {
  if (auto s = state_.lock()) {
    s->loops = count == 0 ? 1 : count;
    s->loopType = type;
  }
  return *this;
}
// A tween holds one action, so a second call replaces the first. It runs when the tween completes,
// not on a plain kill or when the target is gone.
Tween& Tween::onComplete(std::function<void()> action) {
  if (auto s = state_.lock()) s->completeAction = std::move(action);
  return *this;
}

// For actions that touch a component other than the target: the weak token lets the owner die
// first, and the action is then skipped while the tween itself still ends as usual.
Tween& Tween::onComplete(const Component& owner, std::function<void()> action) {
  std::weak_ptr<LifeToken> life = owner.lifeToken();
  return onComplete([life = std::move(life), action = std::move(action)] {
    const auto token = life.lock();
    if (token && token->alive && !token->dying) action();
  });
}
bool Tween::active() const {
  auto s = state_.lock();
  return s && !s->finished;
}
// With complete set, the tween jumps to its end state and runs its action before this returns;
// without it, the object stays as the last update left it and no action runs.
void Tween::kill(bool complete) {
  if (auto s = state_.lock(); s && !s->finished) {
    if (complete)
      TweenManager::complete(*s);
    else
      s->finished = true;
  }
}

// ---------------------------------------------------------------- manager

Tween TweenManager::add(std::shared_ptr<TweenState> state) {
  // The handle must be made before the state is moved into the list, as the move empties the
  // pointer.
  state->id = nextId_++;
  Tween tween(state);
  tweens_.push_back(std::move(state));
  return tween;
}

// Shared end path for update() and both kinds of kill.
void TweenManager::complete(TweenState& s) {
  if (s.finished) return;
  // Flagged before any callback runs, so an action that kills or completes its own tween returns
  // at the check above instead of running twice.
  s.finished = true;
  if (!s.target) return;  // target gone: end silently
  // A tween completed during its delay has no start values yet; without this capture, apply would
  // mix from defaults.
  if (!s.started) {
    s.started = true;
    if (s.capture) s.capture();
  }
  // An even number of yoyo passes finishes back at the start: 2 loops end at 0, 3 loops end at 1.
  // An endless yoyo that is completed by hand goes to 1.
  const bool endsAtStart = s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0;
  const float t = endsAtStart ? 0.0f : 1.0f;
  // The end value is passed straight in without the easing curve, so the last step lands on the
  // end whatever the curve.
  if (s.apply) s.apply(t, t);
  // Moved out first, so the state no longer holds the action or what it captured once the call is
  // over.
  auto action = std::move(s.completeAction);
  s.completeAction = nullptr;
  if (action) action();
}

void TweenManager::update(float dt) {
  // Careful: completion actions may add tweens (appended, first updated next
  // frame) or kill tweens (flagged, removed below).
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    // A counted copy, not a reference into the vector: an action that adds a tween can reallocate
    // the list while this state is still in use.
    std::shared_ptr<TweenState> s = tweens_[i];
    if (s->finished) continue;
    if (!s->target) {
      s->finished = true;
      continue;
    }
    s->elapsed += dt;
    // Elapsed time includes the delay, so whatever a frame overshoots the delay by already counts
    // as progress.
    if (s->elapsed < s->delay) continue;
    if (!s->started) {
      s->started = true;
      if (s->capture) s->capture();
    }
    const float local = s->elapsed - s->delay;
    // The duration test comes first because the code below divides by it. A zero-length tween
    // completes here once its delay has passed, even with endless loops.
    if (s->duration <= 0.0f || (s->loops > 0 && local >= s->duration * static_cast<float>(s->loops))) {
      complete(*s);
      continue;
    }
    // Example: duration 1, yoyo, local 1.25 gives loopIndex 1 and t 0.25; the odd pass runs
    // backwards, so t becomes 0.75. At local 2.25 the pass is even and t stays 0.25.
    const float loopIndex = std::floor(local / s->duration);
    float t = (local - loopIndex * s->duration) / s->duration;
    if (s->loopType == LoopType::Yoyo && static_cast<long long>(loopIndex) % 2 == 1) t = 1.0f - t;
    if (s->apply) s->apply(evaluate(s->easeKind, t), t);
  }
  // Removal waits until the loop is over so that indices stay valid while actions run.
  std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& s) { return s->finished; });
}

// Returns how many tweens this call ended. Tweens that a completion action adds are not in the
// copy and survive; one that an earlier action already finished is skipped and not counted.
int TweenManager::kill(const GameObject& target, bool completeThem) {
  int n = 0;
  const ObjectRef ref(&target);
  // Completion actions may add tweens to the list: walk a copy.
  auto list = tweens_;
  for (auto& s : list)
    if (!s->finished && s->target == ref) {
      ++n;
      if (completeThem)
        complete(*s);
      else
        s->finished = true;
    }
  return n;
}

// Runs no completion actions and leaves the objects as they are. The list keeps its entries until
// the next update(), which is why the counts below test the flag.
void TweenManager::killAll() {
  for (auto& s : tweens_) s->finished = true;
}

size_t TweenManager::activeCount() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) { return !s->finished; }));
}

size_t TweenManager::activeCountOf(const GameObject& target) const {
  const ObjectRef ref(&target);
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [&](const auto& s) { return !s->finished && s->target == ref; }));
}

// ---------------------------------------------------------------- builders

namespace tween {

namespace {
// Common builder for tweens that mix a start and an end value. The end is computed from the
// captured start, which is what makes relative moves possible. The mix is not clamped, so curves
// that overshoot carry the value past its end and back.
template <class V, class Get, class Set, class End, class Mix>
Tween make(GameObject& o, float duration, Get get, Set set, End end, Mix mix) {
  auto s = std::make_shared<TweenState>();
  s->target = &o;
  s->duration = duration;
  struct Values {
    V start{};
    V end{};
  };
  // Shared because capture and apply are separate closures: one writes the values, the other reads
  // them.
  auto values = std::make_shared<Values>();
  ObjectRef ref(&o);
  s->capture = [ref, values, get, end] {
    if (GameObject* g = ref.get()) {
      values->start = get(*g);
      values->end = end(values->start);
    }
  };
  s->apply = [ref, values, set, mix](float eased, float) {
    if (GameObject* g = ref.get()) set(*g, mix(values->start, values->end, eased));
  };
  return o.world().tweens().add(std::move(s));
}

Vec3 mix3(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
float mix1(float a, float b, float t) { return a + (b - a) * t; }

// The first match wins, in this order: the first material of a mesh, then image, text, label and
// sprite. A mesh renderer without materials falls through to the others.
Color* colorOf(GameObject& g) {
  if (auto* r = g.getComponent<MeshRenderer>(); r && !r->materials.empty()) return &r->materials[0]->color;
  if (auto* i = g.getComponent<Image>()) return &i->color;
  if (auto* t = g.getComponent<Text>()) return &t->color;
  if (auto* l = g.getComponent<TextLabel>()) return &l->color;
  if (auto* sp = g.getComponent<SpriteRenderer>()) return &sp->color;
  return nullptr;
}
}  // namespace

Tween moveTo(GameObject& o, Vec3 target, float duration) {
  return make<Vec3>(
      o, duration, [](GameObject& g) { return g.transform().position(); },
      [](GameObject& g, Vec3 v) { g.transform().setPosition(v); }, [target](Vec3) { return target; }, mix3);
}

Tween localMoveTo(GameObject& o, Vec3 target, float duration) {
  return make<Vec3>(
      o, duration, [](GameObject& g) { return g.transform().localPosition(); },
      [](GameObject& g, Vec3 v) { g.transform().setLocalPosition(v); }, [target](Vec3) { return target; }, mix3);
}

// The offset counts from where the object is when the tween starts. If it is queued at x 3 with a
// delay, moved to 5 meanwhile, and delta is 2, it ends at 7.
Tween moveBy(GameObject& o, Vec3 delta, float duration) {
  return make<Vec3>(
      o, duration, [](GameObject& g) { return g.transform().position(); },
      [](GameObject& g, Vec3 v) { g.transform().setPosition(v); }, [delta](Vec3 start) { return start + delta; }, mix3);
}

Tween moveAxisTo(GameObject& o, int axis, float value, float duration) {
  axis = std::clamp(axis, 0, 2);
  return make<float>(
      o, duration, [axis](GameObject& g) { return g.transform().position()[axis]; },
      [axis](GameObject& g, float v) {
        // Reads the current position on each step and replaces one component, so tweens on
        // different axes of the same object can run together.
        Vec3 p = g.transform().position();
        p[axis] = v;
        g.transform().setPosition(p);
      },
      [value](float) { return value; }, mix1);
}

Tween localMoveAxisTo(GameObject& o, int axis, float value, float duration) {
  axis = std::clamp(axis, 0, 2);
  return make<float>(
      o, duration, [axis](GameObject& g) { return g.transform().localPosition()[axis]; },
      [axis](GameObject& g, float v) {
        Vec3 p = g.transform().localPosition();
        p[axis] = v;
        g.transform().setLocalPosition(p);
      },
      [value](float) { return value; }, mix1);
}

// Slerp takes the shorter arc, so a turn of more than half a circle goes the other way round;
// rotateBy() covers long turns.
Tween rotateTo(GameObject& o, Vec3 euler, float duration) {
  const Quat target = quatFromEuler(euler);
  return make<Quat>(
      o, duration, [](GameObject& g) { return g.transform().rotation(); },
      [](GameObject& g, Quat q) { g.transform().setRotation(q); }, [target](Quat) { return target; },
      [](const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, t); });
}

Tween localRotateTo(GameObject& o, Vec3 euler, float duration) {
  const Quat target = quatFromEuler(euler);
  return make<Quat>(
      o, duration, [](GameObject& g) { return g.transform().localRotation(); },
      [](GameObject& g, Quat q) { g.transform().setLocalRotation(q); }, [target](Quat) { return target; },
      [](const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, t); });
}

Tween rotateBy(GameObject& o, Vec3 euler, float duration) {
  auto s = std::make_shared<TweenState>();
  s->target = &o;
  s->duration = duration;
  auto start = std::make_shared<Quat>(1, 0, 0, 0);
  ObjectRef ref(&o);
  s->capture = [ref, start] {
    if (GameObject* g = ref.get()) *start = g->transform().rotation();
  };
  s->apply = [ref, start, euler](float eased, float) {
    // Scales the angles rather than mixing two rotations, so a full turn or several are really
    // travelled. The turn is multiplied on the left, so it is applied after the start rotation.
    if (GameObject* g = ref.get()) g->transform().setRotation(quatFromEuler(euler * eased) * *start);
  };
  return o.world().tweens().add(std::move(s));
}

Tween scaleTo(GameObject& o, Vec3 target, float duration) {
  return make<Vec3>(
      o, duration, [](GameObject& g) { return g.transform().localScale(); },
      [](GameObject& g, Vec3 v) { g.transform().setLocalScale(v); }, [target](Vec3) { return target; }, mix3);
}

Tween punchScale(GameObject& o, Vec3 punch, float duration, int vibrato, float elasticity) {
  auto s = std::make_shared<TweenState>();
  s->target = &o;
  s->duration = duration;
  auto start = std::make_shared<Vec3>(1.0f);
  ObjectRef ref(&o);
  const float swings = static_cast<float>(std::max(1, vibrato));
  const float back = std::clamp(elasticity, 0.0f, 1.0f);
  s->capture = [ref, start] {
    if (GameObject* g = ref.get()) *start = g->transform().localScale();
  };
  // Uses raw progress, so the ease setting has no effect here. With vibrato 2, raw 0.25 gives a
  // wave of 0.75; raw 0.75 gives -0.25, which elasticity 0.5 halves to -0.125.
  s->apply = [ref, start, punch, swings, back](float, float raw) {
    GameObject* g = ref.get();
    if (!g) return;
    // A decaying oscillation that ends exactly at the start scale.
    float wave = std::sin(raw * swings * kPi) * (1.0f - raw);
    if (wave < 0) wave *= back;
    g->transform().setLocalScale(*start + punch * wave);
  };
  return o.world().tweens().add(std::move(s));
}

Tween jumpTo(GameObject& o, Vec3 target, float height, int jumps, float duration) {
  auto s = std::make_shared<TweenState>();
  s->target = &o;
  s->duration = duration;
  auto start = std::make_shared<Vec3>(0.0f);
  ObjectRef ref(&o);
  const float hops = static_cast<float>(std::max(1, jumps));
  s->capture = [ref, start] {
    if (GameObject* g = ref.get()) *start = g->transform().position();
  };
  s->apply = [ref, start, target, height, hops](float eased, float raw) {
    GameObject* g = ref.get();
    if (!g) return;
    Vec3 p = mix3(*start, target, eased);
    // The path follows the eased value but the hops follow raw time, so they last equally long.
    // With 2 jumps, the peaks are at raw 0.25 and 0.75, with a landing at 0.5.
    p.y += height * std::abs(std::sin(raw * hops * kPi));
    g->transform().setPosition(p);
  };
  return o.world().tweens().add(std::move(s));
}

// With nothing to colour, the tween writes nothing but still runs its time and its completion
// action.
Tween colorTo(GameObject& o, Color target, float duration) {
  return make<Vec4>(
      o, duration,
      [](GameObject& g) {
        Color* c = colorOf(g);
        return c ? c->vec() : Vec4{1.0f};
      },
      [](GameObject& g, Vec4 v) {
        if (Color* c = colorOf(g)) *c = Color::fromVec(v);
      },
      [target](Vec4) { return target.vec(); }, [](const Vec4& a, const Vec4& b, float t) { return a + (b - a) * t; });
}

Tween fadeTo(GameObject& o, float alpha, float duration) {
  return make<float>(
      o, duration,
      [](GameObject& g) {
        // Looked up on each step, so the group may be added or removed while the tween runs.
        auto* cg = g.getComponent<CanvasGroup>();
        return cg ? cg->alpha : 1.0f;
      },
      [](GameObject& g, float v) {
        if (auto* cg = g.getComponent<CanvasGroup>()) cg->alpha = v;
      },
      [alpha](float) { return alpha; }, mix1);
}

Tween materialFloatTo(GameObject& o, const std::string& property, float value, float duration, int materialIndex) {
  const size_t index = static_cast<size_t>(std::max(0, materialIndex));
  return make<float>(
      o, duration,
      [property, index](GameObject& g) {
        auto* r = g.getComponent<MeshRenderer>();
        Material* m = r ? r->material(index) : nullptr;
        return m ? m->getFloat(property) : 0.0f;
      },
      [property, index](GameObject& g, float v) {
        auto* r = g.getComponent<MeshRenderer>();
        if (Material* m = r ? r->material(index) : nullptr) m->setFloat(property, v);
      },
      [value](float) { return value; }, mix1);
}

// The getter is called once, at the start. Both functions are skipped when o is gone, but anything
// else they capture must outlive the tween.
Tween floatTo(GameObject& o, std::function<float()> get, std::function<void(float)> set, float target, float duration) {
  return make<float>(
      o, duration, [get = std::move(get)](GameObject&) { return get(); },
      [set = std::move(set)](GameObject&, float v) { set(v); }, [target](float) { return target; }, mix1);
}

// Has no capture or apply: the wait is the duration and the call is the completion action, so
// onComplete() on the returned handle replaces it. With zero seconds it still waits for an update
// rather than running here.
Tween delayedCall(GameObject& o, float seconds, std::function<void()> action) {
  auto s = std::make_shared<TweenState>();
  s->target = &o;
  s->duration = seconds;
  s->easeKind = Ease::Linear;
  s->completeAction = std::move(action);
  return o.world().tweens().add(std::move(s));
}

}  // namespace tween
}  // namespace eng
