/*
 * Checks on which frame a timer's callback runs and when the timer leaves its object. The
 * fixture's tests attach timers to one host, advance the world with frames() and compare the
 * recorded game times with a schedule worked out by hand; the host's component count shows whether
 * a timer has gone. Two tests build their own world with frame lengths such as 1/60 s, which
 * binary cannot hold exactly, and compare frame numbers instead of times. Callbacks capture locals
 * by reference, so they may run only while the test body does.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/world.h"
#include "kit/timer.h"

namespace kit {
namespace {

// A world whose frames last exactly `frame` seconds of game time. Frames
// longer than the engine's stall cap are made with the time scale, which is
// how a slow device looks to game code as well.
class TimerTest : public ::testing::Test {
 protected:
  // The real step stays at 1/32 s and the scale carries the length: 0.375 sets a scale of 12, and
  // 0 freezes game time. Dividing by a power of two adds no rounding, so sums of frames such as
  // 0.25 are exact and can be compared with ==.
  void frames(int n, float frame) {
    constexpr float kReal = 1.0f / 32.0f;  // exact in binary, below the stall cap
    world.setTimeScale(frame / kReal);
    for (int i = 0; i < n; ++i) world.step(kReal);
  }
  double now() const { return world.time().time; }
  size_t timersOnHost() const { return host.components().size(); }

  eng::World world;
  // Created from world, so it has to be declared after it.
  eng::GameObject& host = world.createObject("timerHost");
  std::vector<double> fired;
};

TEST_F(TimerTest, OneShotFiresOnTheFirstFrameAtOrPastItsTimeAndIsGoneAfterThatFrame) {
  Timer::startTimer(host, 0.2f, 0.0f, [&] { fired.push_back(now()); });
  frames(3, 0.0625f);  // 0.1875 s: not yet
  EXPECT_TRUE(fired.empty());
  frames(1, 0.0625f);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_DOUBLE_EQ(fired[0], 0.25);
  EXPECT_EQ(timersOnHost(), 0u) << "a one-shot removes itself at the end of its frame";
  frames(20, 0.0625f);
  EXPECT_EQ(fired.size(), 1u);
}

TEST_F(TimerTest, RepeatingScheduleDoesNotDriftWithFramesThatMissIt) {
  // Frames end at 0.375, 0.75, 1.125 and so on, while expiries are due at 1, 1.5, 2, 2.5 and 3.
  // The one due at 2 is met late, at 2.25, yet the next is still due at 2.5 and fires at 2.625.
  // Counting from the actual firing would miss 1.5: 1.125 + 0.5 = 1.625 gives 1.875.
  Timer::startTimer(host, 1.0f, 0.5f, [&] { fired.push_back(now()); });
  frames(8, 0.375f);  // to 3 s
  EXPECT_EQ(fired, (std::vector<double>{1.125, 1.5, 2.25, 2.625, 3.0}));
  EXPECT_EQ(timersOnHost(), 1u) << "a repeating timer stays";
}

TEST_F(TimerTest, ExpiresAtMostOncePerFrameAndFallsBehindWhenTheIntervalIsShorter) {
  Timer& t = Timer::startTimer(host, 0.0f, 0.1f, [&] { fired.push_back(now()); });
  frames(1, 0.5f);
  EXPECT_EQ(fired.size(), 1u) << "started with 0: fires on its first frame, and only once";
  // Expiries are due at 0, 0.1, 0.2, 0.3 and 0.4 s and one is taken per frame, so five frames
  // reach only the fifth although game time is at 2.5 s. The backlog is kept, not dropped.
  frames(4, 0.5f);
  EXPECT_EQ(fired.size(), 5u);
  EXPECT_LT(t.timerValue, 0.5) << "behind schedule by more than a frame";
  frames(1, 0.5f);
  EXPECT_EQ(fired.size(), 6u) << "so it fires again on the next frame";
}

TEST_F(TimerTest, FrozenGameTimeHoldsTheCountdown) {
  Timer::startTimer(host, 0.5f, 0.0f, [&] { fired.push_back(now()); });
  frames(10, 0.0f);
  EXPECT_TRUE(fired.empty());
  frames(2, 0.25f);
  EXPECT_EQ(fired.size(), 1u);
}

TEST_F(TimerTest, ClassReloadMakesAOneShotRepeatFromItsNextExpiry) {
  Timer& t = Timer::startTimer(host, 1.0f, 0.0f, [&] { fired.push_back(now()); });
  frames(2, 0.25f);
  // The new interval counts from the pending expiry: 1, then 1 + 2 = 3, then 5.
  Timer::reloadTimer(t, 2);
  EXPECT_DOUBLE_EQ(t.timerValue, 0.5) << "the running countdown is not touched";
  frames(18, 0.25f);  // to 5 s
  EXPECT_EQ(fired, (std::vector<double>{1.0, 3.0, 5.0}));
}

TEST_F(TimerTest, MemberReloadRestartsTheCountdownAndKeepsTheInterval) {
  Timer& t = Timer::startTimer(host, 1.0f, 1.0f, [&] { fired.push_back(now()); });
  frames(2, 0.25f);  // 0.5 s, first expiry due at 1 s
  // The wait starts again from now: 0.5 + 3 = 3.5 s replaces the expiry due at 1 s. The old
  // interval then gives 4.5, and 5.5 lies past the end of the run.
  t.reloadTimer(3.0f);
  frames(18, 0.25f);  // to 5 s
  EXPECT_EQ(fired, (std::vector<double>{3.5, 4.5}));
}

TEST_F(TimerTest, EachStartFormCallsOnlyItsOwnCallbackWithItsArguments) {
  std::vector<std::string> calls;
  Timer& withObject = Timer::startTimer(
      host, 0.0f, 0.0f, [&](eng::GameObject& o, int32_t p) { calls.push_back(o.name() + ":" + std::to_string(p)); },
      42);
  Timer& plain = Timer::startTimer(host, 0.0f, 0.0f, [&] { calls.push_back("plain"); });
  Timer* seen = nullptr;
  Timer& withTimer = Timer::startTimer(host, 0.0f, 0.0f, [&](Timer& t) { seen = &t; });
  // Read before any frame runs, since these one-shots remove themselves at the end of the frame in
  // which they fire.
  EXPECT_TRUE(withObject.delegateAction && !withObject.noParameterDelegate && !withObject.timerAction);
  EXPECT_TRUE(!plain.delegateAction && plain.noParameterDelegate && !plain.timerAction);
  EXPECT_TRUE(!withTimer.delegateAction && !withTimer.noParameterDelegate && withTimer.timerAction);
  frames(1, 0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"timerHost:42", "plain"}));
  EXPECT_EQ(seen, &withTimer);
}

// Frame lengths that are not exact in binary: the timer fires on the first
// frame whose end lies at or past its time, neither a frame late (summing
// floats falls short) nor early.
struct FrameCase {
  float framesPerSecond;
  float seconds;
  int frame;  // the frame, counted from 1, on which it fires
};

class TimerFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(TimerFrameTest, OneShotFiresOnTheFrameItsTimeIsReached) {
  const FrameCase c = GetParam();
  eng::World world;
  eng::GameObject& host = world.createObject("timerHost");
  int firedOn = 0;
  Timer::startTimer(host, c.seconds, 0.0f, [&] { firedOn = static_cast<int>(world.time().frameCount); });
  // Runs five frames more than needed, so a late expiry shows as a wrong number; 0 means it never
  // fired.
  for (int i = 0; i < c.frame + 5; ++i) world.step(1.0f / c.framesPerSecond);
  EXPECT_EQ(firedOn, c.frame);
}

// In all but one case the time is a whole number of frames, where a rounding error would cost a
// frame. 0.21 s at 60 is 12.6 frames and has to wait for the 13th.
INSTANTIATE_TEST_SUITE_P(InexactFrames, TimerFrameTest,
                         ::testing::Values(FrameCase{60, 0.2f, 12}, FrameCase{60, 1.5f, 90}, FrameCase{60, 1.0f, 60},
                                           FrameCase{60, 0.1f, 6}, FrameCase{60, 0.21f, 13}, FrameCase{30, 0.2f, 6},
                                           FrameCase{30, 1.5f, 45}, FrameCase{30, 0.5f, 15}, FrameCase{50, 0.2f, 10},
                                           FrameCase{50, 1.5f, 75}, FrameCase{24, 1.5f, 36}));

TEST(TimerScheduleTest, RepeatingTimerAtSixtyFramesPerSecondKeepsItsScheduleForMinutes) {
  eng::World world;
  eng::GameObject& host = world.createObject("timerHost");
  std::vector<uint64_t> firedOn;
  Timer::startTimer(host, 0.5f, 0.5f, [&] { firedOn.push_back(world.time().frameCount); });
  // 300 s with an expiry every 0.5 s make 600, each 30 frames after the last. An error carried
  // from one interval to the next would add up over so long a run.
  for (int i = 0; i < 60 * 60 * 5; ++i) world.step(1.0f / 60.0f);  // five minutes
  ASSERT_EQ(firedOn.size(), 600u);
  for (size_t i = 0; i < firedOn.size(); ++i) ASSERT_EQ(firedOn[i], 30 * (i + 1)) << "expiry " << i;
}

TEST(TimerScheduleTest, AFrozenFrameNeverExpiresATimerWithTimeLeft) {
  eng::World world;
  eng::GameObject& host = world.createObject("timerHost");
  int fired = 0;
  Timer& t = Timer::startTimer(host, 0.2f, 0.0f, [&] { ++fired; });
  // As small as a rounding error, so an expiry check with some tolerance must still hold back
  // while game time stands still.
  t.timerValue = 1e-7;  // a hair left
  world.setTimeScale(0.0f);
  world.stepFrames(3);
  EXPECT_EQ(fired, 0);
  world.setTimeScale(1.0f);
  world.stepFrames(1);
  EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, TimersOnOneObjectAreIndependentAndAStoppedOneNeverFires) {
  std::vector<int> order;
  Timer& a = Timer::startTimer(host, 0.5f, 0.5f, [&] { order.push_back(1); });
  Timer::startTimer(host, 0.75f, 0.0f, [&] { order.push_back(2); });
  frames(2, 0.25f);
  EXPECT_EQ(order, (std::vector<int>{1}));
  a.stopTimer();
  // Runs to 2.5 s. Left running, the first timer would fire again at 1, 1.5, 2 and 2.5; the
  // one-shot still fires at 0.75.
  frames(8, 0.25f);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(timersOnHost(), 0u);
}

TEST_F(TimerTest, ACallbackMayReArmItsOwnTimer) {
  int calls = 0;
  Timer& t = Timer::startTimer(host, 0.25f, 1.0f, [&](Timer& self) {
    // Only the first call re-arms, or the timer would begin again at each expiry. The expiry 0.5 s
    // later adds 1 and 10 to the 1 already counted, which makes 12 in either order.
    if (++calls == 1)
      self.startTimer(
          0.5f, 0.0f, [&](eng::GameObject&, int32_t p) { calls += p; }, 10);
  });
  frames(1, 0.25f);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(t.reloadValue, 0.0f);
  frames(2, 0.25f);
  EXPECT_EQ(calls, 12) << "re-armed: the new delegate and the kept timer callback both run once";
  EXPECT_EQ(timersOnHost(), 0u) << "re-armed as a one-shot";
}

TEST_F(TimerTest, ATimerDiesWithItsObject) {
  Timer::startTimer(host, 0.25f, 0.25f, [&] { fired.push_back(now()); });
  frames(1, 0.25f);
  host.destroy();
  frames(4, 0.25f);
  EXPECT_EQ(fired.size(), 1u);
}

}  // namespace
}  // namespace kit
