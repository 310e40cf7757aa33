/*
 * Keeps the object tree, the active state derived from it and the component hooks consistent with
 * each other. A change of active flag or parent ends in refreshActive, which recomputes the
 * effective state and carries a change down the subtree. Hooks pass through runCreateAndEnable and
 * runDisable, whose per-component flags stop repeats. Hooks may re-enter this code, so state is
 * written before they are called and checked again afterwards.
 */
#include "engine/scene/game_object.h"

#include "engine/scene/world.h"

namespace eng {

// Stores the world and id instead of the pointer, so each get() looks the object up anew.
ObjectRef::ObjectRef(const GameObject* object) {
  if (object) {
    world_ = &object->world();
    id_ = object->id();
  }
}

GameObject* ObjectRef::get() const { return world_ ? world_->resolve(id_) : nullptr; }

GameObject::GameObject(World& world, ObjectId id, std::string name)
    : world_(&world), id_(id), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) { layer_ = layer; }

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  // Children depend only on this combined value, so an unchanged result ends the walk.
  // Deactivating an object under an inactive parent changes activeSelf_ but calls no hooks.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Every ticking flag is updated before the first hook, so no hook sees a sibling component with
  // a stale one.
  for (const auto& c : components_) c->refreshTicking();
  // Careful: hooks may add or destroy components; walk by index over a fixed count.
  const size_t count = components_.size();
  // Components added by a hook lie beyond count; attach already ran their own creation against the
  // new active state.
  for (size_t i = 0; i < count && i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.isDestroyed()) continue;
    if (now)
      runCreateAndEnable(c);
    else
      runDisable(c);
  }
  // Copied because a hook in a child's subtree may reparent objects and change children_ during
  // the walk.
  const std::vector<GameObject*> kids = children_;
  for (GameObject* child : kids) child->refreshActive(now);
}

void GameObject::runCreateAndEnable(Component& c) {
  if (!activeInHierarchy_ || c.isDestroyed()) return;
  if (world_->building()) {
    world_->queueCreate(c);
    return;
  }
  if (!c.created_) {
    // Set before the call, so an onCreate that toggles its own component or object cannot run
    // onCreate again.
    c.created_ = true;
    c.onCreate();
  }
  // onCreate may have disabled, deactivated or destroyed the component, so everything is tested
  // again.
  if (c.enabled_ && !c.enabledCalled_ && activeInHierarchy_ && !c.isDestroyed()) {
    c.enabledCalled_ = true;
    world_->queueStart(c);
    c.onEnable();
  }
}

void GameObject::runDisable(Component& c) {
  // Pairs each onDisable with an earlier onEnable; a component that was never enabled gets
  // neither.
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.onDisable();
  }
}

void GameObject::attach(std::unique_ptr<Component> component, const std::function<void(Component&)>& init) {
  KV_ASSERT(!destroyRequested_, "adding a component to a destroyed object; check isDestroyed() first");
  Component& c = *component;
  // Owner and world must be set before init and the hooks, which may use gameObject() or world().
  c.owner_ = this;
  c.world_ = world_;
  components_.push_back(std::move(component));
  world_->registerComponent(c);
  if (init) init(c);
  runCreateAndEnable(c);
}

void GameObject::setParent(GameObject* parent, bool keepWorldTransform) {
  KV_ASSERT(parent != this && (!parent || !parent->isDescendantOf(*this)),
            "an object cannot become its own descendant; pick another parent");
  if (parent == parent_) {
    // Re-parenting to the same parent moves the object to the end of its siblings.
    if (parent_) {
      auto& siblings = parent_->children_;
      std::erase(siblings, this);
      siblings.push_back(this);
    }
    return;
  }
  // Read before parent_ changes, while the old parent chain still defines the world pose.
  const Vec3 worldPos = transform_.position();
  const Quat worldRot = transform_.rotation();
  const Vec3 worldScale = transform_.lossyScale();
  if (parent_)
    std::erase(parent_->children_, this);
  else
    world_->removeRoot(*this);
  parent_ = parent;
  if (parent_)
    parent_->children_.push_back(this);
  else
    world_->addRoot(*this);
  if (keepWorldTransform) {
    transform_.setPosition(worldPos);
    transform_.setRotation(worldRot);
    const Vec3 parentScale = parent_ ? parent_->transform_.lossyScale() : Vec3{1.0f};
    // Divides out the new parent's scale per axis: world scale 6 under a parent scale of 2 gives
    // local 3. A zero parent axis gives 0 instead of a division by zero.
    transform_.setLocalScale(Vec3{parentScale.x != 0 ? worldScale.x / parentScale.x : 0.0f,
                                  parentScale.y != 0 ? worldScale.y / parentScale.y : 0.0f,
                                  parentScale.z != 0 ? worldScale.z / parentScale.z : 0.0f});
  } else {
    transform_.touched();
  }
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

size_t GameObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : world_->roots();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == this) return i;
  return 0;
}

void GameObject::setSiblingIndex(size_t index) {
  auto& list = parent_ ? parent_->children_ : world_->roots_;
  std::erase(list, this);
  // The limit is the size after removal: in a list of three, index 5 becomes 2 and the object goes
  // last.
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), this);
}

GameObject* GameObject::findChild(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty()) {
    // For "a/b" the first pass takes "a" and leaves "b". The first child with a matching name is
    // final: a later sibling of the same name is not tried if the rest of the path fails.
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (GameObject* c : at->children_)
      if (c->name_ == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path never leaves this object and yields nullptr.
  return at == this ? nullptr : const_cast<GameObject*>(at);
}

GameObject* GameObject::findDescendant(std::string_view name) const {
  for (GameObject* c : children_) {
    if (c->name_ == name) return c;
    if (GameObject* d = c->findDescendant(name)) return d;
  }
  return nullptr;
}

bool GameObject::isDescendantOf(const GameObject& other) const {
  for (const GameObject* p = parent_; p; p = p->parent_)
    if (p == &other) return true;
  return false;
}

void GameObject::markSurviveLoads() {
  GameObject* root = this;
  while (root->parent_) root = root->parent_;
  // The flag stays on the object that is root now. survivesLoads asks the current root, so moving
  // the tree under another parent makes that parent's root decide.
  root->surviveLoads_ = true;
}

bool GameObject::survivesLoads() const {
  const GameObject* root = this;
  while (root->parent_) root = root->parent_;
  return root->surviveLoads_;
}

void GameObject::destroy() {
  if (destroyRequested_) return;
  world_->requestDestroy(*this);
}

void GameObject::destroyComponentsExcept(const std::function<bool(const Component&)>& keep) {
  for (const auto& c : components_)
    if (!c->isDestroyed() && !keep(*c)) c->destroy();
}

}  // namespace eng
