/*
 * Exercises typed event channels: joining, raising, leaving, and listeners changing while a raise
 * is under way. Listener components join OnValue when enabled, drop their subscription when
 * disabled, and append to the fixture's vector, so that one vector shows both who heard a raise
 * and in what order. The channels are globals shared by the tests, which rely on each fixture's
 * World taking its listeners with it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/channel.h"
#include "engine/scene/world.h"

using namespace eng;

namespace {

Channel<int> OnValue{"test.OnValue"};
Channel<std::string, bool> OnPair{"test.OnPair"};

struct Listener : Component {
  std::vector<int>* seen = nullptr;
  int id = 0;
  Subscription sub;
  // Runs after the value is recorded, so a test can change the listeners in mid-raise without
  // losing the entry of the one doing it.
  std::function<void(Listener&)> whenCalled;
  void onEnable() override {
    sub = join(OnValue, [this](int v) {
      // Listener 2 hearing 5 records 205; raised values must stay below 100 for the id to remain
      // readable.
      seen->push_back(id * 100 + v);
      if (whenCalled) whenCalled(*this);
    });
  }
  void onDisable() override { sub.reset(); }
};

class ChannelTest : public ::testing::Test {
 protected:
  Listener& make(int id) {
    // The initialiser runs before onEnable joins the channel, so the slot has its seen pointer and
    // id from the first raise.
    auto& l = world.createObject("l" + std::to_string(id)).addComponentWith<Listener>([&](Listener& x) {
      x.seen = &seen;
      x.id = id;
    });
    return l;
  }
  // Declared before world and so destroyed after it, because the listeners hold a pointer to this
  // vector.
  std::vector<int> seen;
  World world;
};

TEST_F(ChannelTest, ListenersRunInJoiningOrderAndRaisingWithNoneDoesNothing) {
  OnValue.raise(1);
  make(1);
  make(2);
  make(3);
  OnValue.raise(5);
  EXPECT_EQ(seen, (std::vector<int>{105, 205, 305}));
}

TEST_F(ChannelTest, TypedPairsCarryBothValues) {
  std::string got;
  bool flag = false;
  auto sub = OnPair.join([&](std::string s, bool b) {
    got = std::move(s);
    flag = b;
  });
  OnPair.raise("stickers", true);
  EXPECT_EQ(got, "stickers");
  EXPECT_TRUE(flag);
}

TEST_F(ChannelTest, ListenerLeavingDuringTheRaiseIsSkippedAfterItsTurn) {
  Listener& a = make(1);
  Listener& b = make(2);
  Listener& c = make(3);
  // Disabling c resets its subscription while a is still being called, so 301 must not appear.
  a.whenCalled = [&](Listener&) { c.setEnabled(false); };
  (void)b;
  OnValue.raise(1);
  EXPECT_EQ(seen, (std::vector<int>{101, 201}));
}

TEST_F(ChannelTest, ReceiverDestroyedInsideTheSlotIsNeverCalledAgain) {
  Listener& a = make(1);
  Listener& b = make(2);
  a.whenCalled = [&](Listener& self) {
    // destroy() takes effect at the end of the frame, so b still exists when its turn comes and
    // must be skipped all the same.
    self.gameObject().destroy();
    b.gameObject().destroy();
  };
  OnValue.raise(1);
  world.step(1.0f / 60);
  OnValue.raise(2);
  EXPECT_EQ(seen, (std::vector<int>{101})) << "b's destruction was requested before its turn";
  EXPECT_TRUE(OnValue.empty());
}

TEST_F(ChannelTest, ListenerJoiningDuringTheRaiseHearsTheNextOne) {
  Listener& a = make(1);
  bool added = false;
  a.whenCalled = [&](Listener&) {
    // a is called again by the second raise; without the flag it would make another listener then.
    if (!added) {
      added = true;
      make(2);
    }
  };
  OnValue.raise(1);
  EXPECT_EQ(seen, (std::vector<int>{101}));
  OnValue.raise(2);
  EXPECT_EQ(seen, (std::vector<int>{101, 102, 202}));
}

TEST_F(ChannelTest, AnOwnerBoundListenerIsNeverCalledAfterItsOwnerDies) {
  struct Forgetful : Component {
    int* calls = nullptr;
    Subscription kept;  // never reset by the component itself
    void onCreate() override {
      kept = join(OnValue, [this](int) { ++*calls; });
    }
  };
  int calls = 0;
  GameObject& o = world.createObject("o");
  o.addComponentWith<Forgetful>([&](Forgetful& f) { f.calls = &calls; });
  OnValue.raise(1);
  o.destroy();
  world.step(1.0f / 60);
  OnValue.raise(2);
  EXPECT_EQ(calls, 1);
}

TEST_F(ChannelTest, ASeldomRaisedChannelDoesNotGrowWithEveryListenerThatCameAndWent) {
  // As the runner's gold pieces come and go while no magnet is ever taken:
  // a thousand listeners join and leave (half by leaving, half by dying)
  // and the channel is not raised once in between.
  make(1);
  for (int i = 0; i < 1000; ++i) {
    Listener& l = make(1000 + i);
    if (i % 2)
      l.gameObject().setActive(false);
    else
      l.gameObject().destroy();
    world.step(1.0f / 60);
  }
  make(2);
  // Only two of the 1002 joined listeners remain; the bound leaves room for some dead slots but
  // not for one per join.
  EXPECT_LT(OnValue.slotsHeld(), 64u);
  OnValue.raise(5);
  EXPECT_EQ(seen, (std::vector<int>{105, 205})) << "the listeners still there hear it, in joining order";
}

TEST_F(ChannelTest, EveryChannelIsEmptyOnceAllObjectsAreGone) {
  make(1);
  make(2);
  EXPECT_FALSE(detail::ChannelRegistry::instance().channelsWithListeners().empty());
  world.clear();
  EXPECT_EQ(detail::ChannelRegistry::instance().channelsWithListeners(), std::vector<std::string>{});
}

TEST(SubscriptionTest, MayOutliveItsChannel) {
  Subscription sub;
  {
    // The channel dies at the end of this scope, before its subscription is reset.
    Channel<> local{"local"};
    sub = local.join([] {});
    EXPECT_EQ(local.listenerCount(), 1u);
  }
  sub.reset();
  SUCCEED();
}

}  // namespace
