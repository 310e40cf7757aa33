// Per-world state: registries, single instances and channel listeners belong
// to one world, so two worlds in one process never see each other.
#include "engine/scene/context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/channel.h"
#include "engine/scene/world.h"
#include "engine/scene/world_instance.h"

namespace eng {
namespace {

struct Registry {
  std::vector<std::string> names;
};

TEST(ContextTest, AnEntryIsMadeOnFirstUseAndBelongsToItsWorld) {
  World a, b;
  EXPECT_EQ(a.context().find<Registry>(), nullptr);
  // get makes the entry when there is none, so both checks for absence use find; calling get on b
  // would create the very thing being denied.
  a.context().get<Registry>().names.push_back("hud");
  EXPECT_EQ(a.context().get<Registry>().names.size(), 1u) << "the same entry every time";
  EXPECT_EQ(b.context().find<Registry>(), nullptr) << "another world has none";
}

// An entry lives until the world's objects are gone: a component may still use
// it in onDestroy when the world goes.
struct Log {
  std::vector<std::string> lines;
};
// Carries the result out of the world: the Log entry goes with its world, so the component copies
// the lines to a vector that outlives it.
std::vector<std::string>* gLines = nullptr;
struct LogsOnDestroy : Component {
  void onDestroy() override {
    world().context().get<Log>().lines.push_back("component gone");
    *gLines = world().context().get<Log>().lines;
  }
};

TEST(ContextTest, EntriesOutliveTheWorldsObjects) {
  std::vector<std::string> lines;
  gLines = &lines;
  {
    // Leaving this scope destroys the world, whose object then runs onDestroy and adds the second
    // line. Finding "made" before it proves that the entry was still the first one, not a fresh
    // one.
    World world;
    world.context().get<Log>().lines.push_back("made");
    world.createObject("o").addComponent<LogsOnDestroy>();
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"made", "component gone"}));
}

// The first component created in a world takes the instance; a later one finds it taken and leaves
// it alone.
struct Manager : Component {
  static inline WorldInstance<Manager> Instance;
  void onCreate() override {
    if (!Instance.in(world())) Instance.set(*this);
  }
  void onDestroy() override { Instance.clearIf(*this); }
};

TEST(ContextTest, ASingleInstanceIsOnePerWorldAndGoesWithItsComponent) {
  World a;
  Manager& first = a.createObject("m").addComponent<Manager>();
  a.createObject("copy").addComponent<Manager>();
  World b;
  Manager& other = b.createObject("m").addComponent<Manager>();
  EXPECT_EQ(Manager::Instance.in(a), &first) << "the first copy of its world";
  EXPECT_EQ(Manager::Instance.in(b), &other);
  a.makeCurrent();
  EXPECT_EQ(Manager::Instance.get(), &first) << "reads the current world's";
  first.gameObject().destroy();
  // Destruction waits for the step, and only then does onDestroy clear the instance. The copy
  // still alive in a does not move up, because it tries for the place only in onCreate.
  a.step(1.0f / 60.0f);
  EXPECT_EQ(Manager::Instance.in(a), nullptr);
  EXPECT_EQ(Manager::Instance.in(b), &other);
}

TEST(ContextTest, AWorldValueIsKeptPerWorld) {
  // One static object serves both worlds. set and in name a world, while plain reading and
  // assignment go to the current one, so with b current it reads false although a holds true.
  static WorldValue<bool, struct PausedTag> paused;
  World a, b;
  paused.set(a, true);
  EXPECT_TRUE(paused.in(a));
  EXPECT_FALSE(paused.in(b));
  b.makeCurrent();
  EXPECT_FALSE(static_cast<bool>(paused));
  paused = true;
  EXPECT_TRUE(paused.in(b));
}

Channel<int> OnScore{"test.OnScore"};
struct Hears : Component {
  std::vector<int> heard;
  Subscription sub;
  void onCreate() override {
    // Joining through the component ties the listener to its world. No build is open in the test,
    // so onCreate has run by the time addComponent returns.
    sub = join(OnScore, [this](int v) { heard.push_back(v); });
  }
};

TEST(ContextTest, AListenerHearsOnlyRaisesOfItsOwnWorld) {
  World a, b;
  Hears& inA = a.createObject("a").addComponent<Hears>();
  Hears& inB = b.createObject("b").addComponent<Hears>();
  a.makeCurrent();
  OnScore.raise(1);
  b.makeCurrent();
  OnScore.raise(2);
  EXPECT_EQ(inA.heard, std::vector<int>{1});
  EXPECT_EQ(inB.heard, std::vector<int>{2});
  // A listener without an owner (the app, a test) hears every world.
  std::vector<int> all;
  // Joined after 1 and 2 were raised, so it holds only 3.
  Subscription s = OnScore.join([&](int v) { all.push_back(v); });
  a.makeCurrent();
  OnScore.raise(3);
  EXPECT_EQ(all, std::vector<int>{3});
}

}  // namespace
}  // namespace eng
