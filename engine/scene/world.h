// The world: every object, the frame loop, scenes, time, input and the
// subsystems (routines, tweens, physics, UI) of one running game.
//
// Frame order of step(), pinned by tests and written in docs/engine.md:
//   1. main-thread tasks posted by workers, then input latch and UI pointer
//      events (button clicks)
//   2. physics step, then contact events (trigger / collision entered)
//   3. starts (onStart of components not yet started)
//   4. ticks (onTick)
//   5. routines
//   6. tweens
//   7. late ticks (onLateTick)
//   8. render (the backend, if any)
//   9. end of frame: destroy what was destroyed, then load a requested scene
//
// Several worlds may exist; World::current() is the one most recently made,
// stepped, built or loaded on this thread, and reaches it from code that has
// no component at hand (class-level single instances, channels).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/context.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "engine/store/store.h"

namespace eng {

class RoutineScheduler;
class TweenManager;
class PhysicsWorld;
class UiSystem;
class Camera;

enum class Orientation { LandscapeLeft, Portrait };

struct Screen {
  int width = 1280;
  int height = 720;
  Orientation orientation = Orientation::LandscapeLeft;
};

// Pixel sizes of the headless screen: 1280 x 720 landscape, 720 x 1280 portrait.
Screen headlessScreen(Orientation orientation);

// Something that draws the world after the late ticks (the window backend).
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void render(World& world) = 0;
  // The backend picks pixel sizes for an orientation (a window, a phone).
  // `anyShape`: the scene lays itself out for any shape, so a display that
  // does not turn (a desktop window) may give it its own shape rather than
  // letterbox the orientation's.
  virtual Screen screenFor(Orientation orientation, bool /*anyShape*/) const { return headlessScreen(orientation); }
};

using SceneBuilder = std::function<void(World&)>;

class World {
 public:
  explicit World(std::unique_ptr<Store> store = nullptr);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* current();
  // Makes this the current world (a loop that drives several worlds).
  void makeCurrent();

  // --- objects ---
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  GameObject* resolve(ObjectId id) const;
  // Active objects only, in hierarchy order.
  GameObject* find(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  // Inactive ones too (tests, scripts).
  GameObject* findAnywhere(std::string_view name) const;
  // In order. A root destroyed in the pass of destruction under way (the end of
  // a frame, a scene load, clear) is still listed until the pass ends; no
  // lookup finds it.
  const std::vector<GameObject*>& roots() const { return roots_; }
  template <class T>
  T* findComponent(bool includeInactive = false) const {
    for (GameObject* r : roots_)
      if (T* t = r->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (GameObject* r : roots_) collect<T>(*r, includeInactive, out);
    return out;
  }
  size_t objectCount() const { return liveObjects_; }

  // Hooks of objects and components created inside a build run when the
  // outermost build ends (as for a loaded scene), so builders can set fields
  // before onCreate sees them.
  void beginBuild();
  void endBuild();
  bool building() const { return buildDepth_ > 0; }

  // --- scenes ---
  void registerScene(int buildIndex, SceneBuilder builder);
  bool hasScene(int buildIndex) const { return scenes_.count(buildIndex) > 0; }
  // Takes effect at the end of the frame. Unknown indices are ignored.
  void loadScene(int buildIndex);
  // Loads at once (boot, tests): destroys every object not surviving loads,
  // then builds the scene.
  void loadSceneNow(int buildIndex);
  int activeSceneIndex() const { return activeScene_; }
  int pendingSceneIndex() const { return pendingScene_; }
  uint64_t sceneLoadCount() const { return sceneLoads_; }

  // --- frame ---
  void step(float realDeltaSeconds);
  void stepFrames(int frames, float dt = 1.0f / 60.0f);
  void stepSeconds(float seconds, float dt = 1.0f / 60.0f);
  const Time& time() const { return time_; }
  void setTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
  Input& input() { return input_; }
  const Input& input() const { return input_; }

  const Screen& screen() const { return screen_; }
  void setOrientation(Orientation orientation);
  void setScreen(Screen screen) { screen_ = screen; }
  // The scene being played lays itself out for any screen shape (it reads
  // screen() as it goes): the backend may then give it the display's own
  // shape for the orientation (see RenderBackend::screenFor). Every scene
  // load sets it back to false; headless, the screen stays the orientation's.
  void setFitsAnyScreen(bool fits);
  bool fitsAnyScreen() const { return fitsAnyScreen_; }

  void setAppPaused(bool paused);
  bool appPaused() const { return appPaused_; }

  // The world's random source (main thread only): seeded from the platform
  // when the world is made; seedRandom() makes a run repeatable (tests).
  std::mt19937& random() { return random_; }
  void seedRandom(uint32_t seed) { random_.seed(seed); }

  // Runs `task` on the main thread at the start of the next frame (thread-safe).
  void post(std::function<void()> task);

  // --- subsystems ---
  Store& store() const { return *store_; }
  RoutineScheduler& routines() const { return *routines_; }
  TweenManager& tweens() const { return *tweens_; }
  PhysicsWorld& physics() const { return *physics_; }
  UiSystem& ui() const { return *ui_; }
  // The first enabled camera on an active object tagged "MainCamera", else
  // the first enabled camera (in the order they were enabled).
  Camera* mainCamera() const;
  void setRenderBackend(RenderBackend* backend);
  RenderBackend* renderBackend() const { return renderer_; }

  // Destroys every object (scene objects and survivors) at once.
  void clear();

  // --- per-world state ---
  // Registries and single-instance references of this running game (see
  // context.h); destroyed with the world, after its objects.
  Context& context() { return context_; }
  const Context& context() const { return context_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Camera;
  void cameraEnabled(Camera& camera, bool enabled);

  template <class T>
  static void collect(GameObject& o, bool includeInactive, std::vector<T*>& out) {
    if (!includeInactive && !o.activeInHierarchy()) return;
    for (T* t : o.getComponents<T>()) out.push_back(t);
    for (GameObject* c : o.children()) collect<T>(*c, includeInactive, out);
  }

  void registerComponent(Component& c);
  void queueCreate(Component& c);
  void queueStart(Component& c);
  void requestDestroy(GameObject& o);
  void requestDestroy(Component& c);
  void removeRoot(GameObject& o);
  void addRoot(GameObject& o);
  void endOfFrame();
  void drainDestroyed();  // runs the destruction of everything requested so far
  void freeDestroyed();   // frees it, once no list points at it
  void destroyNow(GameObject& o);
  void destroyComponentNow(Component& c);
  void runStarts();
  template <bool Late>
  void runTicks(std::vector<Component*>& list);
  // A component's default onTick or onLateTick ran in this tick phase.
  void tickLeft() { ticksLeft_ = true; }
  void dropDestroyedRoots();
  void performSceneLoad(int buildIndex);

  std::unique_ptr<Store> store_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<UiSystem> ui_;
  RenderBackend* renderer_ = nullptr;

  struct Slot {
    std::unique_ptr<GameObject> object;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  size_t liveObjects_ = 0;
  std::vector<GameObject*> roots_;

  std::vector<Camera*> cameras_;        // enabled, active cameras
  std::vector<Component*> components_;  // creation order; compacted at end of frame
  // Those that may tick (late tick), in creation order: a component leaves the
  // list once its first call reached the default hook, and when destroyed.
  std::vector<Component*> ticks_, lateTicks_;
  bool ticksLeft_ = false;
  // Roots destroyed in a pass of destruction leave roots_ together at its end,
  // in one sweep (one at a time made leaving a scene quadratic in its roots).
  bool rootsDestroyed_ = false;
  std::vector<Component*> createQueue_;  // waiting for the outermost build to end
  std::vector<Component*> startQueue_;   // enabled, not yet started
  // Destroyed this frame; freed at the very end so no pointer in a list dangles.
  std::vector<std::unique_ptr<Component>> graveyardComponents_;
  std::vector<std::unique_ptr<GameObject>> graveyardObjects_;
  std::vector<ObjectRef> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  bool anyComponentGone_ = false;
  int buildDepth_ = 0;

  std::map<int, SceneBuilder> scenes_;
  int activeScene_ = -1;
  int pendingScene_ = -1;
  uint64_t sceneLoads_ = 0;

  Time time_;
  Input input_;
  Screen screen_;
  bool fitsAnyScreen_ = false;
  bool appPaused_ = false;
  std::mt19937 random_{std::random_device{}()};

  Context context_;

  std::mutex postMutex_;
  std::vector<std::function<void()>> posted_;
};

}  // namespace eng
