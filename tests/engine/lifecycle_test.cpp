/*
 * Pins down when component hooks run and in what order, through creation, activation, ticking,
 * pausing and destruction, and how objects and components are looked up. Probe components write
 * "label.hook" lines into the fixture's log through a global pointer, and the tests compare that
 * log after stepping the World. Changes made in the middle of a frame are checked with tick
 * counters instead. Much depends on destruction being deferred: destroy() only marks, and the end
 * of the next step carries it out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/animator.h"
#include "engine/scene/world.h"

using namespace eng;

namespace {

// Set by the LifecycleTest fixture and null outside it, so a Probe can only be used in that
// fixture's tests.
std::vector<std::string>* journal = nullptr;

class Probe : public Component {
 public:
  std::string label = "p";
  int speed = 0;
  // Stays -1 until onCreate has run, which tells "not created yet" apart from "created with the
  // default speed of 0".
  int speedSeenAtCreate = -1;

 protected:
  // The label is read when the hook runs. A Probe created outside a build therefore logs create
  // and enable as "p", even if it is renamed right afterwards.
  void log(const char* hook) { journal->push_back(label + "." + hook); }
  void onCreate() override {
    speedSeenAtCreate = speed;
    log("create");
  }
  void onEnable() override { log("enable"); }
  void onStart() override { log("start"); }
  void onTick() override { log("tick"); }
  void onLateTick() override { log("late"); }
  void onDisable() override { log("disable"); }
  void onDestroy() override { log("destroy"); }
  void onAppPause(bool paused) override { log(paused ? "pause" : "resume"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  LifecycleTest() { journal = &log; }
  ~LifecycleTest() override {
    // Must come before journal is cleared: the remaining probes log their disable and destroy
    // hooks through that pointer.
    world.clear();
    journal = nullptr;
  }
  std::vector<std::string> log;
  World world;
};

TEST_F(LifecycleTest, HooksRunInTheDocumentedOrder) {
  GameObject& o = world.createObject("o");
  o.addComponent<Probe>();
  // Both hooks have run inside addComponent, before any step.
  EXPECT_EQ(log, (std::vector<std::string>{"p.create", "p.enable"}));
  world.step(1.0f / 60);
  world.step(1.0f / 60);
  o.destroy();
  EXPECT_EQ(log.back(), "p.late") << "destruction waits for the end of the frame";
  world.step(1.0f / 60);
  // The third step adds no tick: a component already marked for destruction is only disabled and
  // destroyed.
  EXPECT_EQ(log, (std::vector<std::string>{"p.create", "p.enable", "p.start", "p.tick", "p.late", "p.tick", "p.late",
                                           "p.disable", "p.destroy"}));
}

TEST_F(LifecycleTest, ComponentAddedAtRunTimeIsCreatedBeforeFieldsAreSetButABuildDefersIt) {
  GameObject& o = world.createObject("o");
  Probe& direct = o.addComponent<Probe>();
  direct.speed = 13;
  EXPECT_EQ(direct.speedSeenAtCreate, 0) << "outside a build, onCreate runs inside addComponent";

  world.beginBuild();
  Probe& built = o.addComponent<Probe>();
  built.speed = 13;
  // Still -1, so inside a build addComponent returns before onCreate has run.
  EXPECT_EQ(built.speedSeenAtCreate, -1);
  world.endBuild();
  EXPECT_EQ(built.speedSeenAtCreate, 13) << "a build runs onCreate when it ends, after the builder set fields";

  // The initialiser gives the same guarantee outside a build: fields are set first, then onCreate
  // runs.
  Probe& withInit = o.addComponentWith<Probe>([](Probe& p) { p.speed = 7; });
  EXPECT_EQ(withInit.speedSeenAtCreate, 7);
}

TEST_F(LifecycleTest, InactiveObjectsWaitForTheirFirstActivation) {
  GameObject& parent = world.createObject("parent");
  GameObject& child = world.createObject("child", &parent);
  // Deactivated before the Probe is added, so that even its onCreate is held back. That is also
  // why the label set below already shows in "c.create".
  parent.setActive(false);
  auto& p = child.addComponent<Probe>();
  p.label = "c";
  world.stepFrames(2);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(child.activeInHierarchy());
  // The child's own flag is untouched; it is inactive only through its parent.
  EXPECT_TRUE(child.activeSelf());

  parent.setActive(true);
  world.step(1.0f / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"c.create", "c.enable", "c.start", "c.tick", "c.late"}));

  log.clear();
  parent.setActive(false);
  world.step(1.0f / 60);
  // Deactivation disables but does not destroy, and the step that follows adds no tick.
  EXPECT_EQ(log, (std::vector<std::string>{"c.disable"}));
}

TEST_F(LifecycleTest, DisabledComponentNeitherStartsNorTicks) {
  GameObject& o = world.createObject("o");
  auto& p = o.addComponent<Probe>();
  p.setEnabled(false);
  world.stepFrames(2);
  // There is no "p.start": the component was disabled before its first frame, and starting waits
  // until it is enabled in a frame.
  EXPECT_EQ(log, (std::vector<std::string>{"p.create", "p.enable", "p.disable"}));
  p.setEnabled(true);
  world.step(1.0f / 60);
  EXPECT_EQ(log.back(), "p.late");
  // The last three entries are start, tick and late, so the delayed start and the first tick share
  // one frame.
  EXPECT_EQ(log[log.size() - 3], "p.start");
}

TEST_F(LifecycleTest, StrippingKeepsOnlyTheTransformAndTheAnimationComponent) {
  GameObject& o = world.createObject("kivora child");
  o.addComponent<Animator>();
  o.addComponent<Probe>();
  o.addComponent<Probe>();
  // The predicate returns true for the components to keep.
  o.destroyComponentsExcept([](const Component& c) { return dynamic_cast<const Animator*>(&c) != nullptr; });
  EXPECT_EQ(o.getComponents<Probe>().size(), 0u) << "destroyed components are no longer found";
  world.step(1.0f / 60);
  // Removal is complete only after the step. The transform is not listed among the components, so
  // the Animator alone remains.
  ASSERT_EQ(o.components().size(), 1u);
  EXPECT_NE(o.getComponent<Animator>(), nullptr);
  EXPECT_EQ(std::count(log.begin(), log.end(), "p.destroy"), 2);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsSubtreeAndInvalidatesRefs) {
  GameObject& parent = world.createObject("parent");
  GameObject& child = world.createObject("child", &parent);
  auto& p = child.addComponent<Probe>();
  // Both refs are taken before the destruction, so they have to notice by themselves that their
  // targets are gone.
  ObjectRef childRef = &child;
  Ref<Probe> probeRef = &p;
  parent.destroy();
  EXPECT_TRUE(childRef) << "still there until the end of the frame";
  world.step(1.0f / 60);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(world.objectCount(), 0u);
  // A new object may reuse the slot; the old ref must not see it.
  world.createObject("new");
  EXPECT_FALSE(childRef);
}

// Parent and child: every hook walks the hierarchy top-down (a parent before
// its children). A build creates and enables in hierarchy order, starts and
// ticks go in creation order, activation and deactivation both go top-down,
// and a destroyed subtree first disables all of itself, then destroys all of
// itself, so no onDestroy finds a neighbour still enabled.
TEST_F(LifecycleTest, ParentAndChildHooksRunInTheDocumentedOrder) {
  // Loading the scene runs this function as a build, so the labels assigned after addComponent are
  // in place when onCreate logs them.
  world.registerScene(0, [](World& w) {
    GameObject& parent = w.createObject("parent");
    parent.addComponent<Probe>().label = "parent";
    GameObject& child = w.createObject("child", &parent);
    child.addComponent<Probe>().label = "child";
    GameObject& grandchild = w.createObject("grandchild", &child);
    grandchild.addComponent<Probe>().label = "grandchild";
  });
  world.loadSceneNow(0);
  // Creation and enabling alternate object by object, so a parent is already enabled when its
  // child is created.
  EXPECT_EQ(log, (std::vector<std::string>{"parent.create", "parent.enable", "child.create", "child.enable",
                                           "grandchild.create", "grandchild.enable"}));
  log.clear();
  world.step(1.0f / 60);
  // Each phase covers all the components before the next begins: every start, then every tick,
  // then every late tick.
  EXPECT_EQ(log,
            (std::vector<std::string>{"parent.start", "child.start", "grandchild.start", "parent.tick", "child.tick",
                                      "grandchild.tick", "parent.late", "child.late", "grandchild.late"}));
  GameObject& parent = *world.find("parent");
  log.clear();
  parent.setActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"parent.disable", "child.disable", "grandchild.disable"}));
  log.clear();
  parent.setActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"parent.enable", "child.enable", "grandchild.enable"}));
  log.clear();
  parent.destroy();
  world.step(1.0f / 60);
  // Compares only the last six entries, one disable and one destroy for each of the three objects.
  // The log must hold at least that many for the iterator to be valid.
  const std::vector<std::string> ending(log.end() - 6, log.end());
  EXPECT_EQ(ending, (std::vector<std::string>{"parent.disable", "child.disable", "grandchild.disable", "parent.destroy",
                                              "child.destroy", "grandchild.destroy"}));
}

// A change made by an earlier component's tick is seen at a later component's
// turn in the same frame, whatever changed: the component, its object or a
// parent, enabled or destroyed, one way or the other.
TEST(TickTest, EveryChangeOfStateIsSeenAtTheComponentsTurnInTheSameFrame) {
  struct Counter : Component {
    int ticks = 0, lateTicks = 0;
    void onTick() override { ++ticks; }
    void onLateTick() override { ++lateTicks; }
  };
  struct Changer : Component {
    std::function<void()> change;
    void onTick() override {
      // Empties change before calling it, so each change is made once although onTick runs every
      // frame.
      if (change) std::exchange(change, nullptr)();
    }
  };
  // Plain references, valid only until a case destroys their target; the test reads the counter
  // through a Ref from then on.
  struct Scene {
    GameObject& parent;
    GameObject& holder;
    Counter& counter;
  };
  const struct {
    const char* name;
    // Left empty when the change starts from the normal running state; otherwise it has a whole
    // frame to take effect.
    std::function<void(Scene&)> before;  // a frame ahead of the change
    std::function<void(Scene&)> change;
    int ticksThisFrame, ticksNextFrame;
  } cases[] = {
      {.name = "nothing changes", .change = [](Scene&) {}, .ticksThisFrame = 1, .ticksNextFrame = 1},
      {.name = "the component is disabled",
       .change = [](Scene& s) { s.counter.setEnabled(false); },
       .ticksThisFrame = 0,
       .ticksNextFrame = 0},
      {.name = "its object is deactivated",
       .change = [](Scene& s) { s.holder.setActive(false); },
       .ticksThisFrame = 0,
       .ticksNextFrame = 0},
      {.name = "its parent is deactivated",
       .change = [](Scene& s) { s.parent.setActive(false); },
       .ticksThisFrame = 0,
       .ticksNextFrame = 0},
      {.name = "the component is destroyed",
       .change = [](Scene& s) { s.counter.destroy(); },
       .ticksThisFrame = 0,
       .ticksNextFrame = 0},
      {.name = "its object is destroyed",
       .change = [](Scene& s) { s.holder.destroy(); },
       .ticksThisFrame = 0,
       .ticksNextFrame = 0},
      {.name = "a disabled component is enabled again",
       .before = [](Scene& s) { s.counter.setEnabled(false); },
       .change = [](Scene& s) { s.counter.setEnabled(true); },
       .ticksThisFrame = 1,
       .ticksNextFrame = 1},
      {.name = "a deactivated parent is activated again",
       .before = [](Scene& s) { s.parent.setActive(false); },
       .change = [](Scene& s) { s.parent.setActive(true); },
       .ticksThisFrame = 1,
       .ticksNextFrame = 1},
      {.name = "its object moves under an inactive parent",
       .before = [](Scene& s) { s.holder.setParent(nullptr); },
       .change =
           [](Scene& s) {
             // The holder was made a root one frame earlier, so switching off the parent does not
             // reach it; only the move under that parent does.
             s.parent.setActive(false);
             s.holder.setParent(&s.parent);
           },
       .ticksThisFrame = 0,
       .ticksNextFrame = 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    // Created first because ticks go in creation order: the change must happen before the
    // counter's turn in the same frame.
    auto& changer = world.createObject("changer").addComponent<Changer>();
    GameObject& parent = world.createObject("parent");
    GameObject& holder = world.createObject("holder", &parent);
    Scene scene{parent, holder, holder.addComponent<Counter>()};
    Ref<Counter> counter = &scene.counter;
    world.step(1.0f / 60);  // everything started and ticked once
    if (c.before) c.before(scene);
    world.step(1.0f / 60);
    // Baseline for both measured frames. For a component enabled again: it ticked once, missed a
    // frame, so this is 1; the counter then reads 2 and 3, one tick in each measured frame.
    const int ticksBefore = scene.counter.ticks;
    changer.change = [&] { c.change(scene); };
    world.step(1.0f / 60);
    // A counter destroyed during the step can no longer be read, and it counts as zero ticks.
    const int ticksThisFrame = counter ? counter->ticks - ticksBefore : 0;
    EXPECT_EQ(ticksThisFrame, c.ticksThisFrame);
    world.step(1.0f / 60);
    EXPECT_EQ(counter ? counter->ticks - ticksBefore - ticksThisFrame : 0, c.ticksNextFrame);
    // Late ticks are compared as running totals, so a mismatch in any earlier frame would show
    // here too.
    if (counter) {
      EXPECT_EQ(counter->lateTicks, counter->ticks) << "late ticks follow the same state";
    }
  }
}

// Components without a tick of their own are dropped from the frame; those
// around them keep their order, and one with only a late tick keeps it.
TEST_F(LifecycleTest, ComponentsWithoutTicksLeaveTheFrameAndTheOthersKeepTheirOrder) {
  // Logs without a label, as it overrides nothing but the late tick.
  struct LateOnly : Component {
    void onLateTick() override { journal->push_back("lateOnly.late"); }
  };
  struct Silent : Component {};
  GameObject& o = world.createObject("o");
  o.addComponent<Probe>().label = "first";
  o.addComponent<Silent>();
  o.addComponent<LateOnly>();
  o.addComponent<Silent>();
  o.addComponent<Probe>().label = "last";
  // Repeated so that the order is also checked in frames after the silent components were dropped.
  for (int frame = 0; frame < 3; ++frame) {
    log.clear();
    world.step(1.0f / 60);
    // Only the first frame has starts, one for each of the two probes; the other components log
    // none.
    if (frame == 0) log.erase(log.begin(), log.begin() + 2);  // the starts
    EXPECT_EQ(log, (std::vector<std::string>{"first.tick", "last.tick", "first.late", "lateOnly.late", "last.late"}))
        << "frame " << frame;
  }
}

TEST_F(LifecycleTest, AppPauseReachesActiveComponents) {
  GameObject& o = world.createObject("o");
  o.addComponent<Probe>();
  GameObject& off = world.createObject("off");
  // Switched off before its Probe is added, so that component has not even been created when the
  // pause arrives.
  off.setActive(false);
  off.addComponent<Probe>().label = "off";
  // Removes the create and enable entries. The pause is delivered directly by setAppPaused, with
  // no step needed.
  log.clear();
  world.setAppPaused(true);
  world.setAppPaused(false);
  EXPECT_EQ(log, (std::vector<std::string>{"p.pause", "p.resume"}));
}

TEST_F(LifecycleTest, ComponentsAreFoundByConcreteTypeAndByInterface) {
  struct IMovement {
    virtual ~IMovement() = default;
    virtual int kind() const = 0;
  };
  // IMovement is unrelated to Component, so finding a Walker by it needs a run-time cast across
  // the two bases.
  struct Walker : Component, IMovement {
    int kind() const override { return 1; }
  };
  GameObject& o = world.createObject("o");
  o.addComponent<Probe>();
  o.addComponent<Walker>();
  ASSERT_NE(o.getComponent<IMovement>(), nullptr);
  EXPECT_EQ(o.getComponent<IMovement>()->kind(), 1);
  EXPECT_NE(o.getComponent<Walker>(), nullptr);
  // Asking for the base type finds both the Probe and the Walker.
  EXPECT_EQ(o.getComponents<Component>().size(), 2u);
}

TEST(HierarchyTest, LookupByNameAndTagSeesActiveObjectsOnly) {
  World world;
  GameObject& a = world.createObject("Panel");
  GameObject& b = world.createObject("JoyStickRoot", &a);
  b.setTag("JoyStick");
  EXPECT_EQ(world.find("JoyStickRoot"), &b);
  EXPECT_EQ(world.findWithTag("JoyStick"), &b);
  // Hides b as well, although b's own flag stays on: find and findWithTag go by the state in the
  // hierarchy, while findAnywhere ignores it.
  a.setActive(false);
  EXPECT_EQ(world.find("JoyStickRoot"), nullptr);
  EXPECT_EQ(world.findWithTag("JoyStick"), nullptr);
  EXPECT_EQ(world.findAnywhere("JoyStickRoot"), &b);
  EXPECT_EQ(world.find("nothing"), nullptr);
}

TEST(HierarchyTest, ChildrenByIndexAndPathNeverCrashOutOfRange) {
  World world;
  GameObject& root = world.createObject("root");
  for (int i = 0; i < 3; ++i) world.createObject("c" + std::to_string(i), &root);
  world.createObject("deep", root.child(1));
  EXPECT_EQ(root.child(1)->name(), "c1");
  // Three children have indices 0 to 2, so 3 is the first one out of range and gives null.
  EXPECT_EQ(root.child(3), nullptr);
  // A slash descends one level: c1 first, then its child deep.
  EXPECT_EQ(root.findChild("c1/deep"), root.child(1)->child(0));
  EXPECT_EQ(root.findChild("c1/none"), nullptr);
  // Moving c0 from index 0 to 2 shifts the others down, giving c1, c2, c0.
  root.child(0)->setSiblingIndex(2);
  EXPECT_EQ(root.child(2)->name(), "c0");
}

}  // namespace
