// Class-level single instances and values kept per world (WorldInstance,
// WorldValue): the game's `Instance` fields, without process-wide state.
#pragma once

#include <utility>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "engine/scene/world.h"

namespace eng {

// A class-level `Instance` of a component that keeps one copy per world:
//
//   class CoinManager : public eng::Component {
//    public:
//     static inline eng::WorldInstance<CoinManager> Instance;
//   };
//   if (CoinManager* coins = CoinManager::Instance) ...   // the current world's
//   CoinManager::Instance.set(*this);                      // in onCreate
//
// Reading it resolves in World::current() (the world being stepped or built);
// it reads nullptr once the component is destroyed.
template <class T>
class WorldInstance {
 public:
  T* get() const;
  T* in(const World& world) const;
  operator T*() const { return get(); }  // NOLINT: reads like the plain pointer it replaces
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  // Makes `component` the instance of its own world.
  void set(T& component);
  // Forgets the instance of `component`'s world if it is `component`.
  void clearIf(T& component);

 private:
  struct Slot {
    Ref<T> ref;
  };
};

template <class T>
T* WorldInstance<T>::in(const World& world) const {
  const Slot* slot = world.context().template find<Slot>();
  return slot ? slot->ref.get() : nullptr;
}

template <class T>
T* WorldInstance<T>::get() const {
  const World* world = World::current();
  return world ? in(*world) : nullptr;
}

template <class T>
void WorldInstance<T>::set(T& component) {
  component.world().context().template get<Slot>().ref = &component;
}

template <class T>
void WorldInstance<T>::clearIf(T& component) {
  if (Slot* slot = component.world().context().template find<Slot>(); slot && slot->ref.get() == &component)
    slot->ref = Ref<T>();
}

// A class-level value kept per world (the advert pause flag): reads give the
// current world's copy (a default T where there is none), writes change it.
// `Tag` tells two values of one type apart:
//   static inline eng::WorldValue<bool, struct GamePausedTag> isGamePaused;
template <class T, class Tag>
class WorldValue {
 public:
  operator T() const {  // NOLINT: reads like the plain value it replaces
    const World* world = World::current();
    const Slot* slot = world ? world->context().template find<Slot>() : nullptr;
    return slot ? slot->value : T{};
  }
  T in(const World& world) const {
    const Slot* slot = world.context().template find<Slot>();
    return slot ? slot->value : T{};
  }
  WorldValue& operator=(T value) {
    if (World* world = World::current()) world->context().template get<Slot>().value = std::move(value);
    return *this;
  }
  void set(World& world, T value) { world.context().template get<Slot>().value = std::move(value); }

 private:
  struct Slot {
    T value{};
  };
};

}  // namespace eng
