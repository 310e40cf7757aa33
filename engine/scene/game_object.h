// A node of the scene: name, tag, layer, active flag, ordered children, a
// transform and its components. Objects are owned by the World; create them
// with World::createObject and destroy them with destroy() (takes effect at the
// end of the frame). Keep ObjectRef, not GameObject*, across frames.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/assert.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/transform.h"

namespace eng {

class World;

class GameObject {
 public:
  GameObject(World& world, ObjectId id, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return *world_; }
  ObjectId id() const { return id_; }
  ObjectRef ref() const { return ObjectRef(this); }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  // Moves this object under `parent` (nullptr: a root), as the last child.
  // With keepWorldTransform the world position, rotation and scale stay.
  void setParent(GameObject* parent, bool keepWorldTransform = true);
  size_t childCount() const { return children_.size(); }
  // nullptr (never a crash) for an index out of range.
  GameObject* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  const std::vector<GameObject*>& children() const { return children_; }
  size_t siblingIndex() const;
  void setSiblingIndex(size_t index);
  // A direct child by name, or a path of names "a/b/c"; inactive ones too.
  GameObject* findChild(std::string_view path) const;
  // Depth-first search of the whole subtree (self excluded), inactive ones too.
  GameObject* findDescendant(std::string_view name) const;
  bool isDescendantOf(const GameObject& other) const;

  // Survives scene loads (applies to the root of this object's tree).
  void markSurviveLoads();
  bool survivesLoads() const;

  void destroy();
  bool isDestroyed() const { return destroyRequested_; }

  // Adds a component. Outside a world build, onCreate (and onEnable) run before
  // this returns; `init` runs first, so fields set there are seen by onCreate.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "addComponent needs a Component type");
    std::unique_ptr<T> owned(new (detail::memoryFor<T>()) T(std::forward<Args>(args)...));
    T& ref = *owned;
    attach(std::move(owned), {});
    return ref;
  }
  template <class T>
  T& addComponentWith(const std::function<void(T&)>& init) {
    std::unique_ptr<T> owned(new (detail::memoryFor<T>()) T());
    T& ref = *owned;
    attach(std::move(owned), [&init, &ref](Component&) { init(ref); });
    return ref;
  }

  // First live component of type T (a concrete class or an interface).
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (!c->isDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (!c->isDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its subtree depth-first (active objects only
  // unless includeInactive).
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy_)
      if (T* t = getComponent<T>()) return t;
    for (GameObject* c : children_)
      if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  T& getOrAddComponent() {
    if (T* t = getComponent<T>()) return *t;
    return addComponent<T>();
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Destroys (at the end of the frame) every component that `keep` rejects.
  void destroyComponentsExcept(const std::function<bool(const Component&)>& keep);

 private:
  friend class World;
  friend class Component;
  friend class Transform;

  void attach(std::unique_ptr<Component> component, const std::function<void(Component&)>& init);
  void refreshActive(bool parentActive);
  void runCreateAndEnable(Component& c);
  void runDisable(Component& c);

  World* world_;
  ObjectId id_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool surviveLoads_ = false;
  bool destroyRequested_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_;
};

}  // namespace eng
