// Per-world state: the registries a game fills at install time and the
// references to its single instances. They belong to one World, not to the
// process, so two games in one process never see each other and a test never
// depends on what another test installed.
//
//   auto& hud = world.context().get<shell::HudExtensions>();  // made on first use
//   if (auto* hud = world.context().find<shell::HudExtensions>()) ...
//
// Lifetime: entries are created on first get() and destroyed with the world,
// after its objects (so an entry outlives every component that uses it), in
// the reverse order of their creation.
#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace eng {

class Context {
 public:
  Context() = default;
  ~Context() { clear(); }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  // The entry of type T, default-constructed on first use.
  template <class T>
  T& get() {
    if (T* t = find<T>()) return *t;
    auto owned = std::make_unique<Holder<T>>();
    T& value = owned->value;
    entries_.push_back({std::type_index(typeid(T)), std::move(owned)});
    return value;
  }
  // The entry of type T, or nullptr if nothing made it yet.
  template <class T>
  T* find() const {
    for (const Entry& e : entries_)
      if (e.type == std::type_index(typeid(T))) return &static_cast<Holder<T>*>(e.holder.get())->value;
    return nullptr;
  }
  // Destroys every entry, newest first.
  void clear() {
    while (!entries_.empty()) entries_.pop_back();
  }

 private:
  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <class T>
  struct Holder : HolderBase {
    T value{};
  };
  struct Entry {
    std::type_index type;
    std::unique_ptr<HolderBase> holder;
  };
  std::vector<Entry> entries_;
};

}  // namespace eng
