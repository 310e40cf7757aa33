// The tap-timing bar and the tap's reward: where the good zone ends, what a
// good and a missed tap pay, the arrow's sweep and its picture, one tap per
// ride, and presses that are not taps.
#include "engine/ui/ui.h"
#include "tests/games/park/park_fixture.h"

namespace park::testing {
namespace {

// The tests that tap follow one order: enter mounts the free trampoline, waitForTap returns once
// the ride wants its tap, and tapAt then stops the arrow at a chosen place. The result travels
// through TapTiming::OnTapTiming to the machine, which pays gold and keys and raises the right or
// the wrong sound. Payment happens at the tap, so gold and keys are read straight after it,
// without playing the ride out.
constexpr const char* kTrampoline = "trampolineMachine";  // free, the shortest ride

class TapTest : public ParkTest {
 protected:
  void SetUp() override {
    ParkTest::SetUp();
    openPark();
  }
  TapTiming& timing() { return *panel().getComponent<TapTiming>(); }
};

// x is in the arrow's local units, not pixels. Result 1 is a good tap and 2 a missed one; keys is
// the gain, not the final count.
struct Stop {
  float x;
  int result, coins, keys;
};

class StopTest : public TapTest, public ::testing::WithParamInterface<Stop> {};

TEST_P(StopTest, TheGoodZoneRunsFromMinus08To09) {
  const Stop c = GetParam();
  // Starting above zero shows that keys are added and not set: a good tap must leave 4 + 3 = 7, a
  // missed one 4 + 1 = 5.
  setKeys(4);
  Recorder<int> results(TapTiming::OnTapTiming, world());
  Count right(MachineBase::OnCorrectSound, world()), wrong(MachineBase::OnWrongSound, world());
  enter(kTrampoline);
  waitForTap(kTrampoline);
  ASSERT_TRUE(panel().activeInHierarchy());
  tapAt(c.x);
  ASSERT_EQ(results.values, std::vector<int>{c.result});
  EXPECT_EQ(gold(), c.coins) << "paid at the tap, before the ride plays";
  EXPECT_EQ(keys(), 4 + c.keys);
  EXPECT_EQ(text("goldText"), std::to_string(c.coins));
  EXPECT_EQ(right.n(), c.result == 1 ? 1u : 0u);
  EXPECT_EQ(wrong.n(), c.result == 2 ? 1u : 0u);
  EXPECT_FALSE(panel().activeInHierarchy());
  EXPECT_FLOAT_EQ(arrow().transform().localPosition().x, c.x) << "the arrow stays where it stopped";
  // The ride plays either way and pays nothing more.
  rideToEnd(kTrampoline);
  EXPECT_EQ(gold(), c.coins);
  EXPECT_EQ(keys(), 4 + c.keys);
}

INSTANTIATE_TEST_SUITE_P(Stops, StopTest,
                         ::testing::Values(Stop{-0.8f, 1, 60, 3}, Stop{0.9f, 1, 60, 3}, Stop{0.05f, 1, 60, 3},
                                           Stop{-0.81f, 2, 30, 1}, Stop{0.91f, 2, 30, 1}, Stop{-2.5f, 2, 30, 1},
                                           Stop{2.5f, 2, 30, 1}));

TEST_F(TapTest, TheArrowSweepsBackAndForthUntilTheTap) {
  enter(kTrampoline);
  waitForTap(kTrampoline);
  auto x = [&] { return arrow().transform().localPosition().x; };
  auto* rect = arrow().getComponent<eng::RectTransform>();
  frames(1);
  EXPECT_NEAR(x(), TapTiming::kSweepFrom, 0.3f);
  float lowest = x(), highest = x();
  const double started = now();
  double turned = -1;  // when the arrow first came back
  float last = x();
  // The loop must outlast one full sweep and the return past zero, or the check that the arrow
  // came back below zero fails.
  while (now() - started < 1.6) {
    frame();
    lowest = std::min(lowest, x());
    highest = std::max(highest, x());
    // The turn is seen only on the first frame whose x is lower than the frame before, hence the
    // tolerance of two frames at 60 per second below.
    if (turned < 0 && x() < last) turned = now() - started;
    last = x();
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, x() * TapTiming::kPixelsPerUnit) << "the picture follows the arrow";
  }
  EXPECT_GE(lowest, TapTiming::kSweepFrom - 1e-4f);
  EXPECT_NEAR(highest, TapTiming::kSweepTo, 0.01f);
  EXPECT_NEAR(turned, TapTiming::kSweepSeconds, 2.0 / 60.0);
  EXPECT_LT(x(), 0.0f) << "and back again";
  EXPECT_TRUE(timing().sweeping());
  tapAt(x());
  EXPECT_FALSE(timing().sweeping());
}

TEST_F(TapTest, OnlyTheFirstPressOfARideCounts) {
  Recorder<int> results(TapTiming::OnTapTiming, world());
  enter(kTrampoline);
  waitForTap(kTrampoline);
  tapAt(0.0f);
  // Were this press counted too, gold would be 120.
  tapAt(0.0f);
  EXPECT_EQ(results.values.size(), 1u);
  EXPECT_EQ(gold(), 60);
  // A result that comes when no ride asked for one pays nothing.
  TapTiming::OnTapTiming.raise(1);
  EXPECT_EQ(gold(), 60);
  EXPECT_EQ(keys(), 3);
}

TEST_F(TapTest, APressWhileAnAdvertPausesTheGameIsNoTap) {
  enter(kTrampoline);
  waitForTap(kTrampoline);
  shell::AdsManager::isGamePaused = true;
  tapAt(0.0f);
  // The panel staying up shows that the press did not use up the ride's one tap, so the next one
  // can still pay in full.
  EXPECT_TRUE(panel().activeInHierarchy());
  EXPECT_EQ(gold(), 0);
  shell::AdsManager::isGamePaused = false;
  tapAt(0.0f);
  EXPECT_EQ(gold(), 60);
}

TEST_F(TapTest, AResultOtherThanGoodCountsAsMissed) {
  enter(kTrampoline);
  waitForTap(kTrampoline);
  // Calling the machine directly skips the bar, which is how a 0 can get here; it must pay like a
  // miss.
  machine(kTrampoline).OnTapTiming(0);  // never sent; must not divide by it
  EXPECT_EQ(gold(), 30);
  EXPECT_EQ(keys(), 1);
  rideToEnd(kTrampoline);
}

TEST_F(TapTest, ThePanelShowsTheGoodZoneWhereTheArrowCountsAsGood) {
  auto* bar = panel().findChild("tapBar")->getComponent<eng::RectTransform>();
  auto* good = panel().findChild("tapBar/goodZone")->getComponent<eng::RectTransform>();
  const float px = TapTiming::kPixelsPerUnit;
  EXPECT_FLOAT_EQ(bar->size.x, (TapTiming::kSweepTo - TapTiming::kSweepFrom) * px);
  // Centre minus and plus half the width gives the drawn edges. With ends at -0.8 and 0.9 the
  // picture is 1.7 units wide around 0.05, times the pixels per unit.
  EXPECT_FLOAT_EQ(good->anchoredPosition.x - good->size.x * 0.5f, TapTiming::kGoodFrom * px);
  EXPECT_FLOAT_EQ(good->anchoredPosition.x + good->size.x * 0.5f, TapTiming::kGoodTo * px);
  EXPECT_FALSE(panel().activeInHierarchy()) << "hidden until a ride asks";
}

}  // namespace
}  // namespace park::testing
