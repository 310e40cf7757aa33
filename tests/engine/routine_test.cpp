/*
 * Drives coroutine routines by stepping a World frame by frame and checks when each one resumes,
 * ends or is dropped. A routine runs inside startRoutine up to its first wait; after that, world
 * steps move it on. Runner's routines log to steps, so a test starts some, steps a counted number
 * of frames and compares the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routine/scheduler.h"
#include "engine/scene/world.h"

using namespace eng;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Runner : Component {
  std::vector<std::string> steps;
  // Filled by waitThenMark alone, so it lines up with steps by index only while no other routine
  // has logged.
  std::vector<uint64_t> frames;

  Routine waitThenMark(float s, std::string mark) {
    co_await seconds(s);
    steps.push_back(mark);
    frames.push_back(world().time().frameCount);
  }
  Routine frameByFrame(int n) {
    for (int i = 0; i < n; ++i) {
      steps.push_back("f" + std::to_string(i));
      co_await nextFrame();
    }
  }
  Routine parent() {
    steps.push_back("parent-begin");
    co_await waitThenMark(0.05f, "child");
    steps.push_back("parent-end");
  }
  Routine guarded(bool* cleaned) {
    // The guard lives in the coroutine frame, so dropping the suspended routine runs its
    // destructor although no line after the wait runs.
    struct Guard {
      bool* flag;
      ~Guard() { *flag = true; }
    } guard{cleaned};
    co_await seconds(10.0f);
    steps.push_back("never");
  }
  Routine stopsItself() {
    steps.push_back("before");
    // Called from inside the running routine: the code still goes on to the next wait, but is not
    // resumed from there.
    stopAllRoutines();
    co_await nextFrame();
    steps.push_back("after");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  // object and runner refer into world, so world has to be declared first.
  World world;
  GameObject& object = world.createObject("o");
  Runner& runner = object.addComponent<Runner>();
};

TEST_F(RoutineTest, RunsAtOnceUntilItsFirstWaitThenResumesWhenTheTimeHasPassed) {
  runner.startRoutine(runner.frameByFrame(3));
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"f0"}));
  world.step(kFrame);
  world.step(kFrame);
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"f0", "f1", "f2"}));
  // The wait after f2 needs this third step; resuming from it ends the loop and the routine.
  world.step(kFrame);
  EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, SecondsWaitResumesOnTheFirstFrameAtOrAfterTheDeadline) {
  runner.startRoutine(runner.waitThenMark(0.1f, "a"));
  runner.startRoutine(runner.waitThenMark(0.0f, "zero"));
  for (int i = 0; i < 10; ++i) world.step(kFrame);
  ASSERT_EQ(runner.steps, (std::vector<std::string>{"zero", "a"}));
  EXPECT_EQ(runner.frames[0], 1u) << "a zero wait still waits one frame";
  EXPECT_EQ(runner.frames[1], 6u) << "0.1 s at 60 frames per second is frame 6";
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameTimeWaitsButNotRealTime) {
  struct Real : Component {
    bool done = false;
    Routine run() {
      co_await realSeconds(0.05f);
      done = true;
    }
  };
  auto& real = object.addComponent<Real>();
  real.startRoutine(real.run());
  runner.startRoutine(runner.waitThenMark(0.05f, "game"));
  world.setTimeScale(0.0f);
  // Thirty frames are 0.5 s of real time, far past the 0.05 s wait, while game time gains nothing.
  for (int i = 0; i < 30; ++i) world.step(kFrame);
  EXPECT_TRUE(runner.steps.empty());
  EXPECT_TRUE(real.done);
  world.setTimeScale(1.0f);
  for (int i = 0; i < 4; ++i) world.step(kFrame);
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"game"}));
}

TEST_F(RoutineTest, DestroyingTheObjectStopsItsRoutinesWithoutRunningALineButGuardsClean) {
  bool cleaned = false;
  runner.startRoutine(runner.guarded(&cleaned));
  runner.startRoutine(runner.waitThenMark(0.02f, "late"));
  // One frame is about 0.017 s, so the 0.02 s wait is still pending when the object is destroyed.
  world.step(kFrame);
  object.destroy();
  for (int i = 0; i < 5; ++i) world.step(kFrame);
  EXPECT_TRUE(cleaned);
  EXPECT_TRUE(world.routines().runningCount() == 0);
}

TEST_F(RoutineTest, AwaitedChildRunsToItsEndFirst) {
  runner.startRoutine(runner.parent());
  for (int i = 0; i < 10; ++i) world.step(kFrame);
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"parent-begin", "child", "parent-end"}));
}

TEST_F(RoutineTest, StoppingOneLeavesTheOthersRunning) {
  RoutineId a = runner.startRoutine(runner.waitThenMark(0.05f, "a"));
  runner.startRoutine(runner.waitThenMark(0.05f, "b"));
  runner.stopRoutine(a);
  for (int i = 0; i < 5; ++i) world.step(kFrame);
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"b"}));
}

TEST_F(RoutineTest, ARoutineThatStopsItselfDoesNotResume) {
  runner.startRoutine(runner.stopsItself());
  world.stepFrames(3);
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"before"}));
}

}  // namespace
