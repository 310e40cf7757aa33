// A weak reference to a component through one of its interfaces (the camera
// as shell::ICollidable, the hand as IHandControllable): reads nullptr once
// the component is destroyed, so a table may keep it across frames.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"

namespace paint {

template <class I>
class InterfaceRef {
 public:
  InterfaceRef() = default;
  // The first live component of `object` that implements I (none for a null object).
  static InterfaceRef on(const eng::GameObject* object) {
    InterfaceRef ref;
    if (!object) return ref;
    if (I* found = object->getComponent<I>())
      if (auto* component = dynamic_cast<eng::Component*>(found)) {
        ref.component_ = component;
        ref.interface_ = found;
      }
    return ref;
  }
  I* get() const { return component_.get() ? interface_ : nullptr; }
  I* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  eng::Ref<eng::Component> component_;
  I* interface_ = nullptr;
};

}  // namespace paint
