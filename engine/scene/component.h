// Base of every behaviour attached to a GameObject.
//
// Lifecycle, in the order the world calls the hooks (see docs/engine.md):
//   onCreate     once, when the component exists and its object is first active
//                in the hierarchy (at addComponent, or when a scene/template
//                build finishes, or at the object's first activation)
//   onEnable     each time it becomes enabled and active in the hierarchy
//   onStart      once, in the start phase of the first frame it is active and
//                enabled, before its first onTick
//   onTick       every frame while active and enabled (after physics and starts)
//   onLateTick   every frame after ticks, routines and tweens
//                A component that does not override onTick (onLateTick) costs
//                nothing per frame: the first call reaches the default, which
//                takes it off the world's list for good. So an override never
//                calls Component::onTick or Component::onLateTick.
//   onTriggerEnter / onCollisionEnter   after the physics step, once per entry
//   onDisable    each time it stops being enabled and active (also on destroy)
//   onDestroy    once, at the end of the frame in which it or its object was
//                destroyed (only if onCreate ran)
//   onAppPause   when the app is paused (true) or resumed (false)
// A destroyed component is never called again; its routines, subscriptions
// and tweens end with it.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/events/channel.h"
#include "engine/routine/routine.h"
#include "engine/scene/component_memory.h"
#include "engine/scene/handle.h"

namespace eng {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;
class Component;

namespace detail {
// Lets the physics layer call the contact hooks.
struct PhysicsAccess {
  static void trigger(Component& c, Collider& other);
  static void collision(Component& c, const Collision& collision);
};
}  // namespace detail

class Component {
 public:
  Component() : token_(std::make_shared<LifeToken>()) {}
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // Components live in the memory of their type (component_memory.h):
  // addComponent places them there; a plain new gets a block of its own.
  static void* operator new(size_t size) { return detail::ComponentMemory::allocateLoose(size); }
  static void* operator new(size_t, detail::ComponentMemory& memory) { return memory.allocate(); }
  static void* operator new(size_t, std::align_val_t) = delete;  // never over-aligned
  static void operator delete(void* object) noexcept { detail::ComponentMemory::release(object); }
  static void operator delete(void* object, detail::ComponentMemory&) noexcept {
    detail::ComponentMemory::release(object);
  }

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const { return *world_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool isDestroyed() const { return destroyRequested_ || !token_->alive || token_->dying; }

  // Requests destruction at the end of the frame.
  void destroy();

  // Starts a routine on this component; it runs at once up to its first wait.
  // Returns an id for stopRoutine.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

  // Joins a channel for as long as this component lives (or until the
  // returned subscription is reset). Keep the Subscription in a member when
  // the component must leave earlier, e.g. in onDisable.
  template <class... Args, class F>
  [[nodiscard]] Subscription join(Channel<Args...>& channel, F&& fn) {
    return channel.join(token_, std::forward<F>(fn), &world());
  }

  const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

 protected:
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void onTick();
  virtual void onLateTick();
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onCollisionEnter(const Collision& /*collision*/) {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onAppPause(bool /*paused*/) {}

 private:
  friend class GameObject;
  friend class World;
  friend struct detail::PhysicsAccess;

  // What a tick needs is kept in the component's own first bytes (no hop to
  // the object or the life token on a frame's hot loop).
  void refreshTicking();

  GameObject* owner_ = nullptr;
  World* world_ = nullptr;  // the owner's, kept for world()
  std::shared_ptr<LifeToken> token_;
  bool enabled_ = true;
  bool created_ = false;
  bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
  bool started_ = false;
  bool destroyRequested_ = false;
  // started, enabled, not destroyed, its object active and not destroyed:
  // what decides whether a tick phase calls it, kept up to date as those change.
  bool ticking_ = false;
  bool ticksNothing_ = false;      // onTick is the default: off the tick list
  bool lateTicksNothing_ = false;  // the same for onLateTick
};

template <class T>
Ref<T>::Ref(T* component) : ptr_(component), token_(component ? component->lifeToken() : nullptr) {}

}  // namespace eng
