// The motion the renderer gives an animated object, read from its animator.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/animator.h"
#include "engine/scene/world.h"
#include "window/animation_pose.h"

namespace window {
using eng::Animator;
using eng::AnimatorControllers;
using eng::makeMemoryStore;
using eng::World;
namespace {

class AnimationPoseTest : public ::testing::Test {
 protected:
  static constexpr float kHeight = 2.0f;
  void SetUp() override {
    AnimatorControllers::of(world).add({"Animator/test", "idle", {"idle", "wave"}, {"isWalking", "isJump"}});
    animator = &world.createObject("child").addComponent<Animator>();
    animator->setController("Animator/test");
  }
  // Lowest and highest lift over `seconds` of frames.
  std::pair<float, float> liftOver(float seconds) {
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      world.step(1.0f / 60.0f);
      const float y = animationPose(*animator, kHeight)[3].y;
      lo = std::min(lo, y);
      hi = std::max(hi, y);
    }
    return {lo, hi};
  }
  World world{makeMemoryStore()};
  Animator* animator = nullptr;
};

TEST_F(AnimationPoseTest, FlagsAndStatesMoveTheObjectAndIdleOnlyBreathes) {
  const struct {
    const char* flag;  // set true, or nullptr
    float minLift;     // highest lift over a second, in object heights
    float maxLift;
  } cases[] = {
      {nullptr, 0.0f, 0.0f},        // idle: no lift at all
      {"isWalking", 0.04f, 0.08f},  // a gentle bob
      {"isJump", 0.09f, 0.2f},      // any other flag: hops
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag ? c.flag : "idle");
    animator->setController("Animator/test");  // resets the flags
    if (c.flag) animator->setBool(c.flag, true);
    const auto [lo, hi] = liftOver(1.0f);
    EXPECT_GE(lo, -1e-4f);
    EXPECT_GE(hi, c.minLift * kHeight);
    EXPECT_LE(hi, c.maxLift * kHeight + 1e-4f);
  }
}

TEST_F(AnimationPoseTest, APlayedStateGivesOneHopThenTheObjectRestsAgain) {
  animator->play("wave");
  const auto [lo, hi] = liftOver(0.5f);
  (void)lo;
  EXPECT_GT(hi, 0.15f * kHeight);
  world.stepSeconds(1.0f);  // the state stays "wave", but its hop is over
  ASSERT_EQ(animator->currentState(), "wave");
  EXPECT_EQ(animationPose(*animator, kHeight)[3].y, 0.0f);
}

TEST_F(AnimationPoseTest, TheRendererNeverChangesTheAnimator) {
  animator->setBool("isWalking", true);
  const auto bools = animator->bools();
  const std::string state = animator->currentState();
  for (int i = 0; i < 10; ++i) (void)animationPose(*animator, kHeight);
  EXPECT_EQ(animator->bools(), bools);
  EXPECT_EQ(animator->currentState(), state);
  EXPECT_EQ(animator->playCount("idle"), 0);
}

}  // namespace
}  // namespace window
