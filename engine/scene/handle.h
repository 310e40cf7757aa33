// Weak references to objects and components.
//
// Game code never keeps a raw GameObject* or Component* across frames. It keeps
// an ObjectRef (slot index + generation, checked against the world's table) or
// a Ref<T> (a component pointer with the component's life token); both resolve
// to nullptr once the target has been destroyed.
#pragma once

#include <cstdint>
#include <memory>

namespace eng {

class GameObject;
class World;

struct ObjectId {
  uint32_t index = UINT32_MAX;
  uint32_t generation = 0;
  friend bool operator==(const ObjectId&, const ObjectId&) = default;
  bool valid() const { return index != UINT32_MAX; }
};

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(const GameObject* object);  // NOLINT: implicit on purpose, refs are taken everywhere
  GameObject* get() const;
  explicit operator bool() const { return get() != nullptr; }
  GameObject* operator->() const { return get(); }
  ObjectId id() const { return id_; }
  friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.world_ == b.world_ && a.id_ == b.id_; }

 private:
  World* world_ = nullptr;
  ObjectId id_;
};

// Shared by a component and everything that refers to it; `alive` turns false
// when the component is destroyed (before its memory goes).
struct LifeToken {
  bool alive = true;
  bool dying = false;  // destruction requested; channels stop calling it at once
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* component);  // NOLINT: implicit on purpose
  T* get() const { return (token_ && token_->alive) ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace eng
