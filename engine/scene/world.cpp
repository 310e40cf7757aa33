/*
 * Drives one game world through its frames: it hands out object slots, holds component hooks back
 * until they may run, and carries out destruction and scene changes. Destruction has two stages:
 * hooks run, life tokens go dead and ownership moves to the graveyards, then freeDestroyed sweeps
 * the lists and releases the memory. That gap lets loops keep using raw pointers to things
 * destroyed under them. Destroy requests, scene loads, posted tasks and starts wait in queues that
 * step() empties at set points of the frame.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/routine/scheduler.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {
// One per thread: another thread reads nullptr here until a world is made or made current on it.
thread_local World* currentWorld = nullptr;
// How many components ahead a tick phase asks memory for.
constexpr size_t kTickPrefetchDistance = 8;
constexpr uintptr_t kCacheLine = 64;
}  // namespace

Screen headlessScreen(Orientation orientation) {
  if (orientation == Orientation::Portrait) return {720, 1280, orientation};
  return {1280, 720, orientation};
}

// time_ and the object lists are declared after the subsystems, so they are not yet constructed
// when the scheduler and physics receive their references. Those constructors may keep the
// reference but must not read such members through it.
World::World(std::unique_ptr<Store> store)
    : store_(store ? std::move(store) : makeMemoryStore()),
      routines_(std::make_unique<RoutineScheduler>(time_)),
      tweens_(std::make_unique<TweenManager>()),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      ui_(std::make_unique<UiSystem>()) {
  currentWorld = this;
}

World::~World() {
  // If this world was the current one, nullptr is put back at the end, so current() does not point
  // at a dead world; another world's claim is restored.
  World* previous = currentWorld == this ? nullptr : currentWorld;
  currentWorld = this;  // components that go now see their own world
  clear();
  context_.clear();
  currentWorld = previous;
}

World* World::current() { return currentWorld; }

void World::makeCurrent() { currentWorld = this; }

// ---------------------------------------------------------------- objects

GameObject& World::createObject(std::string name, GameObject* parent) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    // The slot freed last is reused first. It keeps the generation destroyNow raised, so refs to
    // its former object do not match the new one.
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.object = std::make_unique<GameObject>(*this, ObjectId{index, slot.generation}, std::move(name));
  ++liveObjects_;
  GameObject& o = *slot.object;
  // Every object starts as a root, and setParent then moves it if a parent was given.
  roots_.push_back(&o);
  if (parent) o.setParent(parent, false);
  return o;
}

GameObject* World::resolve(ObjectId id) const {
  if (id.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id.index];
  // Example: a ref {3, 1} to slot 3 fails once that object is destroyed, as the slot is then at
  // generation 2. The object test covers a slot that is empty.
  if (slot.generation != id.generation || !slot.object) return nullptr;
  return slot.object.get();
}

namespace {
// Depth first, an object before its children. With activeOnly, an inactive object hides its whole
// subtree; one that merely fails the predicate does not.
template <class Pred>
GameObject* findIn(GameObject& o, bool activeOnly, const Pred& pred) {
  if (activeOnly && !o.activeInHierarchy()) return nullptr;
  if (pred(o)) return &o;
  for (GameObject* c : o.children())
    if (GameObject* f = findIn(*c, activeOnly, pred)) return f;
  return nullptr;
}
}  // namespace

GameObject* World::find(std::string_view name) const {
  for (GameObject* r : roots_)
    if (GameObject* f = findIn(*r, true, [&](GameObject& o) { return o.name() == name && !o.isDestroyed(); })) return f;
  return nullptr;
}

GameObject* World::findAnywhere(std::string_view name) const {
  for (GameObject* r : roots_)
    if (GameObject* f = findIn(*r, false, [&](GameObject& o) { return o.name() == name && !o.isDestroyed(); }))
      return f;
  return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
  for (GameObject* r : roots_)
    if (GameObject* f = findIn(*r, true, [&](GameObject& o) { return o.tag() == tag && !o.isDestroyed(); })) return f;
  return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    if (o.tag() == tag && !o.isDestroyed()) out.push_back(&o);
    for (GameObject* c : o.children()) walk(*c);
  };
  for (GameObject* r : roots_) walk(*r);
  return out;
}

void World::removeRoot(GameObject& o) { std::erase(roots_, &o); }
void World::addRoot(GameObject& o) { roots_.push_back(&o); }

void World::registerComponent(Component& c) {
  // Each component joins both tick lists, whether or not it has hooks of its own; runTicks drops
  // it after a default hook has run.
  components_.push_back(&c);
  ticks_.push_back(&c);
  lateTicks_.push_back(&c);
}

void World::queueStart(Component& c) {
  // The same component may be queued twice if it is enabled repeatedly before its start; the
  // started_ test in runStarts skips the second entry.
  if (!c.started_) startQueue_.push_back(&c);
}

void World::queueCreate(Component& c) { createQueue_.push_back(&c); }

void World::beginBuild() {
  currentWorld = this;
  ++buildDepth_;
}

void World::endBuild() {
  KV_ASSERT(buildDepth_ > 0, "endBuild without beginBuild");
  if (--buildDepth_ > 0) return;
  // Careful: onCreate may start a nested build (a template) that queues more.
  for (size_t i = 0; i < createQueue_.size(); ++i) {
    Component* c = createQueue_[i];
    if (!c->token_->alive || c->isDestroyed()) continue;
    // The depth is already 0 here, so a build begun in a hook counts as outermost: its endBuild
    // walks this queue from index 0 and clears it, which also ends this loop. runCreateAndEnable
    // must therefore cope with a component it has already handled.
    c->owner_->runCreateAndEnable(*c);
  }
  createQueue_.clear();
}

void World::requestDestroy(GameObject& o) {
  if (o.destroyRequested_) return;
  o.destroyRequested_ = true;
  for (const auto& c : o.components_) c->refreshTicking();
  std::function<void(GameObject&)> markDying = [&](GameObject& g) {
    for (const auto& c : g.components_) c->token_->dying = true;
    for (GameObject* child : g.children_) markDying(*child);
  };
  // The whole subtree is marked dying at once, but only its top object is queued, since destroyNow
  // gathers the descendants itself.
  markDying(o);
  destroyObjects_.push_back(o.ref());
}

void World::requestDestroy(Component& c) {
  if (c.destroyRequested_) return;
  c.destroyRequested_ = true;
  c.refreshTicking();
  c.token_->dying = true;
  destroyComponents_.push_back(Ref<Component>(&c));
}

void World::destroyComponentNow(Component& c) {
  GameObject& owner = *c.owner_;
  owner.runDisable(c);
  if (c.created_) c.onDestroy();
  // The token dies after onDestroy, so a Ref to this component still resolves inside its own hook.
  c.token_->alive = false;
  routines_->stopAllOf(c.token_.get());
  auto& list = owner.components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) {
    // Moved, not freed: components_ and the tick lists still hold the raw pointer until
    // freeDestroyed.
    graveyardComponents_.push_back(std::move(*it));
    list.erase(it);
  }
  anyComponentGone_ = true;
}

void World::destroyNow(GameObject& root) {
  std::vector<GameObject*> subtree;
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    subtree.push_back(&o);
    for (GameObject* c : o.children()) walk(*c);
  };
  walk(root);
  // Three passes over the subtree: all objects are flagged, then all components disabled, then
  // onDestroy is called. A hook thus finds the rest of the subtree still allocated, and already
  // flagged.
  for (GameObject* o : subtree) {
    o->destroyRequested_ = true;
    for (const auto& c : o->components_) c->refreshTicking();
  }
  for (GameObject* o : subtree)
    for (const auto& c : o->components_) o->runDisable(*c);
  for (GameObject* o : subtree)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (!c.token_->alive) continue;
      if (c.created_) c.onDestroy();
      c.token_->alive = false;
      routines_->stopAllOf(c.token_.get());
    }
  if (root.parent_)
    std::erase(root.parent_->children_, &root);
  else
    rootsDestroyed_ = true;  // it leaves roots_ at the end of the pass (dropDestroyedRoots)
  root.parent_ = nullptr;
  for (GameObject* o : subtree) {
    Slot& slot = slots_[o->id_.index];
    graveyardObjects_.push_back(std::move(slot.object));
    ++slot.generation;
    freeSlots_.push_back(o->id_.index);
    --liveObjects_;
  }
  anyComponentGone_ = true;
}

void World::drainDestroyed() {
  // Careful: onDestroy hooks may destroy more; loop until nothing is left.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    // The batch is taken out first, so requests made by hooks go into the emptied member list and
    // not into the one being looped over.
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    // A component whose object goes too is handled with its object.
    for (auto& r : comps)
      if (Component* c = r.get(); c && c->owner_ && !c->owner_->isDestroyed()) destroyComponentNow(*c);
    auto objs = std::move(destroyObjects_);
    destroyObjects_.clear();
    // If a parent and its child were both requested, whichever goes first is safe for the other: a
    // child destroyed with its parent no longer resolves and is skipped.
    for (auto& r : objs)
      if (GameObject* o = r.get()) destroyNow(*o);
  }
  dropDestroyedRoots();
}

void World::dropDestroyedRoots() {
  // The sweep reads id_ from destroyed objects, so it must come before freeDestroyed empties the
  // graveyard.
  if (!rootsDestroyed_) return;
  rootsDestroyed_ = false;
  // A destroyed root's slot has moved on (a new object may even hold it).
  std::erase_if(roots_, [this](GameObject* o) { return resolve(o->id_) != o; });
}

void World::freeDestroyed() {
  if (anyComponentGone_) {
    // The predicates read through the component pointers, so the lists are swept before the
    // graveyards are cleared.
    auto dead = [](Component* c) { return !c->token_->alive; };
    std::erase_if(components_, dead);
    std::erase_if(ticks_, dead);
    std::erase_if(lateTicks_, dead);
    std::erase_if(startQueue_, [](Component* c) { return !c->token_->alive; });
    anyComponentGone_ = false;
  }
  graveyardComponents_.clear();
  graveyardObjects_.clear();
}

void World::endOfFrame() {
  drainDestroyed();
  if (pendingScene_ >= 0) {
    const int index = pendingScene_;
    // Reset before loading, so that a loadScene call made by the new scene's hooks is kept for the
    // end of the next frame.
    pendingScene_ = -1;
    performSceneLoad(index);
  }
  freeDestroyed();
}

void World::clear() {
  pendingScene_ = -1;  // a world being cleared loads nothing
  const auto roots = roots_;
  for (GameObject* r : roots) destroyNow(*r);
  drainDestroyed();
  freeDestroyed();
}

// ---------------------------------------------------------------- scenes

void World::registerScene(int buildIndex, SceneBuilder builder) { scenes_[buildIndex] = std::move(builder); }

void World::loadScene(int buildIndex) {
  if (!hasScene(buildIndex)) return;  // unknown scene: stay where we are
  // The last request in a frame wins.
  pendingScene_ = buildIndex;
}

void World::loadSceneNow(int buildIndex) {
  if (!hasScene(buildIndex)) return;
  currentWorld = this;
  performSceneLoad(buildIndex);
  freeDestroyed();
}

void World::performSceneLoad(int buildIndex) {
  auto it = scenes_.find(buildIndex);
  if (it == scenes_.end()) return;
  // A copy, because hooks may create objects and so grow roots_. Only a root's own surviveLoads_
  // is looked at; children stay or go with it.
  const auto roots = roots_;
  for (GameObject* r : roots)
    if (!r->surviveLoads_ && resolve(r->id_)) destroyNow(*r);
  // Hooks of the destroyed scene may have asked for more destruction.
  drainDestroyed();
  activeScene_ = buildIndex;
  ++sceneLoads_;
  setFitsAnyScreen(false);  // the new scene says again if it fits any screen
  beginBuild();
  it->second(*this);
  endBuild();
}

// ---------------------------------------------------------------- frame

void World::setOrientation(Orientation orientation) {
  screen_ = renderer_ ? renderer_->screenFor(orientation, fitsAnyScreen_) : headlessScreen(orientation);
}

void World::setFitsAnyScreen(bool fits) {
  if (fits == fitsAnyScreen_) return;
  fitsAnyScreen_ = fits;
  // The backend's size depends on the flag, so the screen is worked out again for the same
  // orientation.
  setOrientation(screen_.orientation);
}

void World::setRenderBackend(RenderBackend* backend) {
  // Not owned: the backend must outlive its use here. Passing nullptr returns the screen to the
  // headless size.
  renderer_ = backend;
  setOrientation(screen_.orientation);
}

void World::post(std::function<void()> task) {
  std::lock_guard lock(postMutex_);
  posted_.push_back(std::move(task));
}

void World::setAppPaused(bool paused) {
  appPaused_ = paused;
  // Components added by a hook are not told in this call; indexing survives the list growing.
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c->created_ && c->isActiveAndEnabled()) c->onAppPause(paused);
  }
}

void World::runStarts() {
  // Only components enabled since their creation wait here (onEnable queues
  // them), so dormant ones on hidden objects cost nothing. Careful: onStart
  // may enable more; those wait for the next frame's starts.
  if (startQueue_.empty()) return;
  std::vector<Component*> queue;
  queue.swap(startQueue_);
  for (Component* c : queue) {
    if (!c->token_->alive || c->isDestroyed() || c->started_) continue;
    // One disabled again before its start is queued anew by its next onEnable.
    if (c->created_ && c->isActiveAndEnabled()) {
      // Set before the hook, so a disable and enable inside onStart cannot queue it again.
      c->started_ = true;
      c->refreshTicking();
      c->onStart();
    }
  }
}

template <bool Late>
void World::runTicks(std::vector<Component*>& list) {
  // Careful: components added by a tick are appended; they first tick next frame.
  const size_t count = list.size();
  // Shared by both phases, hence the reset. Removal waits until the loop is over, so indices stay
  // true.
  ticksLeft_ = false;
  for (size_t i = 0; i < count; ++i) {
    // Asking memory for the components a few places ahead (both cache lines a
    // component may straddle) keeps the loop from waiting at each one.
    if (i + kTickPrefetchDistance < count) {
      const auto ahead = reinterpret_cast<uintptr_t>(list[i + kTickPrefetchDistance]);
      __builtin_prefetch(reinterpret_cast<const void*>(ahead));
      __builtin_prefetch(reinterpret_cast<const void*>(ahead + kCacheLine - 1));
    }
    Component* c = list[i];
    if (!c->ticking_) continue;
    if constexpr (Late)
      c->onLateTick();
    else
      c->onTick();
  }
  // A default hook ran (it has nothing to do, now or ever): its component leaves.
  if (ticksLeft_)
    std::erase_if(list, [](const Component* c) { return Late ? c->lateTicksNothing_ : c->ticksNothing_; });
}

void World::step(float realDeltaSeconds) {
  currentWorld = this;
  const float real = std::clamp(realDeltaSeconds, 0.0f, time_.maxDeltaTime);
  time_.unscaledDeltaTime = real;
  // Example: with maxDeltaTime 0.1 and timeScale 0.5, a 2 s stall gives 0.1 unscaled and 0.05
  // scaled. At scale 0 the phases still run, with a delta of 0.
  time_.deltaTime = real * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += real;
  ++time_.frameCount;

  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard lock(postMutex_);
    // Swapped out under the lock but run without it, so a task may call post() without deadlock;
    // what it posts runs next frame.
    tasks.swap(posted_);
  }
  for (auto& t : tasks) t();

  input_.latch();
  ui_->processPointer(*this);
  physics_->step(time_.deltaTime);
  physics_->dispatchContacts();
  runStarts();
  runTicks<false>(ticks_);
  routines_->run();
  tweens_->update(time_.deltaTime);
  runTicks<true>(lateTicks_);
  if (renderer_) renderer_->render(*this);
  endOfFrame();
}

void World::stepFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) step(dt);
}

void World::stepSeconds(float seconds, float dt) {
  // Rounds to the nearest frame, so float error does not lose one: 0.03 s at 1/60 is 1.8, hence 2
  // frames. dt must not be 0.
  const int frames = static_cast<int>(std::lround(seconds / dt));
  stepFrames(frames, dt);
}

void World::cameraEnabled(Camera& camera, bool enabled) {
  // Erasing first prevents duplicates and sends a camera enabled again to the back of the order.
  std::erase(cameras_, &camera);
  if (enabled) cameras_.push_back(&camera);
}

Camera* World::mainCamera() const {
  // Asked every frame (render, camera rig): the enabled cameras are kept in a
  // short list rather than searched for in the hierarchy.
  for (Camera* c : cameras_)
    if (c->gameObject().tag() == "MainCamera") return c;
  return cameras_.empty() ? nullptr : cameras_.front();
}

}  // namespace eng
