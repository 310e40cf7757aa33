/*
 * Checks how a World changes over time: scene loads, object lifetimes, the order of work inside a
 * frame, the clock, templates and the choice of the main camera. Tests request something, call
 * step() to run one frame, then look at what the world holds. Small components record when their
 * hooks run, some in static variables that outlive a single test and so are reset before use.
 * Requested loads are applied by step(), while loadSceneNow() acts at once and serves to set up
 * the starting scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/render/camera.h"
#include "engine/scene/object_template.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"

using namespace eng;

namespace {

struct Marker : Component {
  static inline int created = 0;
  void onCreate() override { ++created; }
};

// Registering only stores the two builders; their objects appear when a scene is loaded. Scene 1
// makes two objects but one root, which matters to the root counts below.
class SceneTest : public ::testing::Test {
 protected:
  SceneTest() {
    Marker::created = 0;
    world.registerScene(0, [](World& w) {
      GameObject& root = w.createObject("boot");
      root.addComponent<Marker>();
    });
    world.registerScene(1, [](World& w) {
      GameObject& menu = w.createObject("menu");
      menu.addComponent<Marker>();
      w.createObject("child", &menu);
    });
  }
  World world;
};

TEST_F(SceneTest, ALoadTakesEffectAtTheEndOfTheFrameAndReplacesTheSceneObjects) {
  world.loadSceneNow(0);
  EXPECT_EQ(world.activeSceneIndex(), 0);
  world.loadScene(1);
  EXPECT_NE(world.find("boot"), nullptr) << "nothing changes before the end of the frame";
  world.step(1.0f / 60);
  EXPECT_EQ(world.find("boot"), nullptr);
  EXPECT_NE(world.find("menu"), nullptr);
  EXPECT_EQ(world.activeSceneIndex(), 1);
}

TEST_F(SceneTest, SurvivorsStayAndReloadingRebuildsFromScratch) {
  world.loadSceneNow(1);
  GameObject& keeper = world.createObject("keeper");
  // Only the child is marked, yet the parent must report that it survives: a kept child keeps the
  // root above it.
  world.createObject("keeperChild", &keeper).markSurviveLoads();
  EXPECT_TRUE(keeper.survivesLoads());
  // An ObjectRef turns false once its object is gone, where a plain pointer would dangle and could
  // not be tested.
  ObjectRef firstMenu = world.find("menu");
  world.loadScene(1);
  world.step(1.0f / 60);
  EXPECT_FALSE(firstMenu) << "the old menu object is gone";
  EXPECT_NE(world.find("menu"), nullptr);
  EXPECT_NE(world.find("keeper"), nullptr);
  // One menu from the first load and one from the reload; the keeper carries no Marker.
  EXPECT_EQ(Marker::created, 2);
  EXPECT_EQ(world.roots().size(), 2u);
}

// Roots destroyed together leave the root list together: what is left keeps
// its order, and a hook of the destroyed scene never finds a destroyed root
// but does find what it makes.
TEST_F(SceneTest, RootsDestroyedTogetherLeaveTheOthersInTheirOrder) {
  // Static because member functions of a local class cannot use the enclosing function's automatic
  // variables.
  static std::vector<std::string> seen;
  struct Looker : Component {
    void onDestroy() override {
      for (const char* name : {"doomed0", "doomed1", "survivor"}) seen.push_back(world().find(name) ? name : "-");
      world().createObject("madeWhileLeaving");
    }
  };
  seen.clear();
  world.registerScene(2, [](World& w) {
    w.createObject("doomed0").addComponent<Looker>();
    w.createObject("survivor").markSurviveLoads();
    w.createObject("doomed1").addComponent<Looker>();
    w.createObject("keeper").markSurviveLoads();
  });
  world.registerScene(3, [](World& w) { w.createObject("next"); });
  world.loadSceneNow(2);
  world.loadScene(3);
  world.step(1.0f / 60);
  std::vector<std::string> roots;
  for (GameObject* r : world.roots()) roots.push_back(r->name());
  // Survivors come first in their old order, then one object from each Looker's hook, then the new
  // scene, which is built only after the old one has left.
  EXPECT_EQ(roots, (std::vector<std::string>{"survivor", "keeper", "madeWhileLeaving", "madeWhileLeaving", "next"}));
  // Three lookups per hook. While doomed0 leaves, it is already hidden but doomed1 is still found;
  // while doomed1 leaves, both are hidden.
  EXPECT_EQ(seen, (std::vector<std::string>{"-", "doomed1", "survivor", "-", "-", "survivor"}));
  EXPECT_EQ(world.objectCount(), roots.size());
}

TEST_F(SceneTest, ClearingTheWorldDropsARequestedLoad) {
  world.loadSceneNow(0);
  world.loadScene(1);
  world.clear();
  EXPECT_EQ(world.objectCount(), 0u);
  EXPECT_EQ(world.find("menu"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIndexIsIgnored) {
  world.loadSceneNow(0);
  world.loadScene(42);
  // The frame has to run, since a requested load would change nothing before its end anyway.
  world.step(1.0f / 60);
  EXPECT_EQ(world.activeSceneIndex(), 0);
  EXPECT_NE(world.find("boot"), nullptr);
}

TEST_F(SceneTest, MainThreadTasksRunAtTheStartOfTheNextFrame) {
  int ran = 0;
  std::thread worker([&] { world.post([&] { ++ran; }); });
  // Joining first makes reading ran free of a data race and shows that posting alone does not run
  // the task.
  worker.join();
  EXPECT_EQ(ran, 0);
  world.step(1.0f / 60);
  EXPECT_EQ(ran, 1);
}

TEST(FrameOrderTest, PhasesRunInTheDocumentedOrder) {
  static std::vector<std::string> order;
  order.clear();
  struct Phases : Component {
    void onStart() override { order.push_back("start"); }
    void onTick() override { order.push_back("tick"); }
    void onLateTick() override { order.push_back("late"); }
    // Waits before it records, so each resumption adds one entry and the call that starts it adds
    // none.
    Routine r() {
      for (;;) {
        co_await nextFrame();
        order.push_back("routine");
      }
    }
  };
  World world;
  GameObject& o = world.createObject("o");
  auto& p = o.addComponent<Phases>();
  p.startRoutine(p.r());
  tween::floatTo(
      o, [] { return 0.0f; }, [](float) { order.push_back("tween"); }, 1.0f, 10.0f)
      .ease(Ease::Linear);
  world.step(1.0f / 60);
  world.step(1.0f / 60);
  // Two frames: start appears only in the first, and the tween is still running in both.
  EXPECT_EQ(order, (std::vector<std::string>{"start", "tick", "routine", "tween", "late", "tick", "routine", "tween",
                                             "late"}));
}

TEST(TimeTest, StallsAreClampedAndTheFrameCounterCounts) {
  World world;
  world.step(5.0f);
  EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, world.time().maxDeltaTime);
  world.setTimeScale(0.5f);
  world.step(0.02f);
  // The time scale applies to deltaTime: 0.02 * 0.5 = 0.01.
  EXPECT_FLOAT_EQ(world.time().deltaTime, 0.01f);
  EXPECT_EQ(world.time().frameCount, 2u);
}

}  // namespace

namespace {

struct Counter : eng::Component {
  int value = 0;
  // Stays -1 until onCreate runs, so a hook that never ran differs from one that saw 0.
  int valueAtCreate = -1;
  void onCreate() override { valueAtCreate = value; }
};

TEST(ObjectTemplateTest, InstancesGetChildrenAndValuesBeforeTheirHooksRun) {
  eng::World world;
  // The values are set after addComponent returns, so the hooks must be held back until the
  // builder is done for onCreate to see 7 and 3.
  const eng::ObjectTemplate piece{"piece", [](eng::GameObject& root) {
                                    root.addComponent<Counter>().value = 7;
                                    root.world().createObject("model", &root).addComponent<Counter>().value = 3;
                                  }};
  eng::GameObject& a = piece.instantiate(world, {1, 2, 3});
  eng::GameObject& b = piece.instantiate(world, {0, 0, 0}, &a, std::nullopt, "piece 2");
  EXPECT_EQ(a.name(), "piece");
  EXPECT_EQ(b.name(), "piece 2");
  EXPECT_EQ(b.parent(), &a);
  EXPECT_EQ(a.getComponent<Counter>()->valueAtCreate, 7);
  // The model is child 0 because the builder attached it before b was placed under a.
  EXPECT_EQ(a.child(0)->getComponent<Counter>()->valueAtCreate, 3);
  EXPECT_FLOAT_EQ(a.transform().position().y, 2.0f);
  // The parent stands at x = 1, so a position taken as local would give 1 here.
  EXPECT_FLOAT_EQ(b.transform().position().x, 0.0f) << "the position given is a world position";
}

}  // namespace

namespace {

TEST(MainCameraTest, TheTaggedEnabledCameraOnAnActiveObjectWins) {
  eng::World world;
  EXPECT_EQ(world.mainCamera(), nullptr);
  eng::GameObject& other = world.createObject("other");
  auto& plain = other.addComponent<eng::Camera>();
  EXPECT_EQ(world.mainCamera(), &plain) << "any camera when none is tagged";
  eng::GameObject& main = world.createObject("Main Camera");
  main.setTag("MainCamera");
  auto& tagged = main.addComponent<eng::Camera>();
  EXPECT_EQ(world.mainCamera(), &tagged);
  main.setActive(false);
  EXPECT_EQ(world.mainCamera(), &plain);
  main.setActive(true);
  tagged.setEnabled(false);
  EXPECT_EQ(world.mainCamera(), &plain);
  // Enabled again first, so the last fallback to the plain camera is due to the destruction alone.
  tagged.setEnabled(true);
  main.destroy();
  world.step(1.0f / 60);
  EXPECT_EQ(world.mainCamera(), &plain) << "a destroyed camera leaves the list";
}

}  // namespace
