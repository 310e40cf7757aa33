/*
 * Drives tweens through a World's simulated clock and checks the values they leave on transforms
 * and materials. A tween is started on an object, the world is stepped, and then the property, the
 * callback count or the number of active tweens is read. Nothing moves until the world steps,
 * apart from a completing kill, which applies end values at once. Many steps run past the nominal
 * end on purpose, so that exact end values can be expected.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"

using namespace eng;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
 protected:
  // Declaration order matters: object is created from world and t is taken from object, so world
  // must be initialised first.
  World world;
  GameObject& object = world.createObject("o");
  Transform& t = object.transform();
};

TEST_F(TweenTest, MovesToTheEndAndCallsBackOnce) {
  int done = 0;
  tween::moveTo(object, {10, 0, 0}, 0.5f).ease(Ease::Linear).onComplete([&] { ++done; });
  world.stepSeconds(0.25f);
  EXPECT_NEAR(t.position().x, 5.0f, 0.2f);
  // Total time is now 0.75 s for a 0.5 s tween; the surplus must neither overshoot 10 nor call
  // back again.
  world.stepSeconds(0.5f);
  EXPECT_FLOAT_EQ(t.position().x, 10.0f);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  tween::moveAxisTo(object, 0, 1.0f, 1.0f);
  world.stepSeconds(0.5f);
  // The quadratic ease-out gives 0.75 at half time, where a linear tween would give 0.5, so the
  // two can't be confused.
  EXPECT_NEAR(t.position().x, evaluate(Ease::OutQuad, 0.5f), 0.02f);
}

TEST_F(TweenTest, KillWithOrWithoutCompleting) {
  int done = 0;
  tween::moveTo(object, {10, 0, 0}, 1.0f).onComplete([&] { ++done; });
  world.stepSeconds(0.2f);
  const float mid = t.position().x;
  // The return value is the number of tweens killed. Passing false leaves the object at its
  // current position and skips the callback.
  EXPECT_EQ(world.tweens().kill(object, false), 1);
  world.stepSeconds(1.0f);
  EXPECT_FLOAT_EQ(t.position().x, mid);
  EXPECT_EQ(done, 0);

  tween::scaleTo(object, 3.0f, 1.0f).onComplete([&] { ++done; });
  tween::moveTo(object, {0, 5, 0}, 1.0f).delay(2.0f);
  // Both new tweens are finished in one call with no step in between. Only the scale tween has a
  // callback, so done goes from 0 to 1.
  world.tweens().kill(object, true);
  EXPECT_FLOAT_EQ(t.localScale().x, 3.0f);
  EXPECT_FLOAT_EQ(t.position().y, 5.0f) << "completing a delayed tween still jumps to its end";
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, YoyoLoopsComeBackAndInfiniteLoopsKeepGoing) {
  tween::moveAxisTo(object, 1, 2.0f, 0.5f).ease(Ease::Linear).loops(2, LoopType::Yoyo);
  world.stepSeconds(0.5f);
  EXPECT_NEAR(t.position().y, 2.0f, 0.05f);
  // Two loops of 0.5 s last 1.0 s; 1.1 s have now passed, so the return leg is over.
  world.stepSeconds(0.6f);
  EXPECT_FLOAT_EQ(t.position().y, 0.0f) << "two yoyo loops end where they began";

  GameObject& spinner = world.createObject("spinner");
  tween::moveAxisTo(spinner, 0, 1.0f, 0.1f).loops(-1, LoopType::Yoyo);
  // Five seconds is 50 passes of 0.1 s, so a finite tween would have gone long before.
  world.stepSeconds(5.0f);
  EXPECT_EQ(world.tweens().activeCountOf(spinner), 1u);
}

TEST_F(TweenTest, TimeScaleZeroFreezesTweens) {
  tween::moveTo(object, {10, 0, 0}, 1.0f);
  world.stepSeconds(0.3f);
  const float x = t.position().x;
  world.setTimeScale(0.0f);
  // Had these two seconds counted, the one-second tween would have finished. Instead it still has
  // about 0.7 s left when time resumes.
  world.stepSeconds(2.0f);
  EXPECT_FLOAT_EQ(t.position().x, x);
  world.setTimeScale(1.0f);
  world.stepSeconds(1.0f);
  EXPECT_FLOAT_EQ(t.position().x, 10.0f);
}

TEST_F(TweenTest, DestroyedTargetEndsWithoutCallingBack) {
  bool called = false;
  tween::moveTo(object, {1, 0, 0}, 0.5f).onComplete([&] { called = true; });
  world.step(kFrame);
  object.destroy();
  world.stepSeconds(1.0f);
  EXPECT_FALSE(called);
  EXPECT_EQ(world.tweens().activeCount(), 0u);
}

// A completion that captures a component whose object outlives it (a HUD
// element tweened by a scene's manager) must not run once the component went.
TEST_F(TweenTest, ACompletionBoundToAComponentDiesWithIt) {
  GameObject& manager = world.createObject("manager");
  Component& owner = manager.addComponent<Component>();
  int called = 0;
  tween::moveTo(object, {1, 0, 0}, 0.5f).onComplete(owner, [&] { ++called; });
  // Would end at 1.5 s (1.0 delay plus 0.5), so it is still waiting when the owner is destroyed at
  // 0.6 s.
  tween::moveTo(object, {1, 0, 0}, 0.5f).onComplete(owner, [&] { ++called; }).delay(1.0f);
  world.stepSeconds(0.6f);
  EXPECT_EQ(called, 1) << "runs while its owner lives";
  owner.destroy();  // requested: the second completion must not run, even this frame
  world.stepSeconds(1.5f);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(world.tweens().activeCount(), 0u);
}

TEST_F(TweenTest, RelativeRotationMakesAFullTurnAndRotateToTakesTheShortWay) {
  tween::rotateBy(object, {0, 360, 0}, 1.0f).ease(Ease::Linear);
  world.stepSeconds(0.5f);
  // Start and end of a full turn are the same orientation, so blending between those two alone
  // would show no movement; the halfway angle proves the turn happens.
  EXPECT_NEAR(t.eulerAngles().y, 180.0f, 2.0f) << "half way through a +360 turn faces backwards";
  world.stepSeconds(0.6f);
  EXPECT_NEAR(std::abs(glm::dot(t.rotation(), Quat{1, 0, 0, 0})), 1.0f, 1e-4f);

  t.setEulerAngles({0, 350, 0});
  tween::rotateTo(object, {0, 10, 0}, 1.0f).ease(Ease::Linear);
  world.stepSeconds(0.5f);
  const float y = t.eulerAngles().y;
  // The midpoint is 0, which may read as slightly above 0 or slightly below 360, so both sides are
  // accepted. The long way round would be near 180.
  EXPECT_TRUE(y < 1.0f || y > 359.0f) << "the short way from 350 to 10 passes 0, got " << y;
}

TEST_F(TweenTest, PunchScaleAndJumpEndWhereTheyShould) {
  t.setLocalScale(Vec3{2});
  tween::punchScale(object, Vec3{0.5f}, 0.4f, 6, 0.5f);
  world.stepSeconds(0.1f);
  EXPECT_NE(t.localScale().x, 2.0f);
  world.stepSeconds(0.4f);
  EXPECT_FLOAT_EQ(t.localScale().x, 2.0f);

  GameObject& hopper = world.createObject("hopper");
  float highest = 0.0f;
  tween::jumpTo(hopper, {4, 0, 0}, 1.0f, 2, 1.0f);
  // Steps frame by frame because the peak occurs mid-flight and would be missed by checking only
  // the end. Seventy frames are about 1.17 s, enough to pass the landing.
  for (int i = 0; i < 70; ++i) {
    world.step(kFrame);
    highest = std::max(highest, hopper.transform().position().y);
  }
  EXPECT_NEAR(highest, 1.0f, 0.05f);
  EXPECT_FLOAT_EQ(hopper.transform().position().x, 4.0f);
  EXPECT_NEAR(hopper.transform().position().y, 0.0f, 1e-4f);
}

TEST_F(TweenTest, MaterialFloatAndColour) {
  auto& r = object.addComponent<MeshRenderer>();
  r.material()->setFloat("_Manualfill", 0.0f);
  tween::materialFloatTo(object, "_Manualfill", 0.8f, 0.5f);
  tween::colorTo(object, Color{1, 0, 0, 1}, 0.5f);
  world.stepSeconds(0.6f);
  EXPECT_FLOAT_EQ(r.material()->getFloat("_Manualfill"), 0.8f);
  EXPECT_EQ(r.material()->color, (Color{1, 0, 0, 1}));
}

TEST_F(TweenTest, CompletionActionMayStartTheNextTweenFromWhereThisEnded) {
  tween::moveAxisTo(object, 0, 1.0f, 0.2f).onComplete([this] {
    tween::moveAxisTo(object, 0, 3.0f, 0.2f).ease(Ease::Linear);
  });
  // Just crosses the 0.2 s end, so the callback has started the second tween. That one covers 1 to
  // 3 in 0.2 s, about 0.17 per frame, hence the 1.0 to 1.5 window; starting again from 0 would
  // fall below it.
  world.stepSeconds(0.21f);
  world.step(kFrame);
  EXPECT_GT(t.position().x, 1.0f);
  EXPECT_LT(t.position().x, 1.5f);
  world.stepSeconds(0.3f);
  EXPECT_FLOAT_EQ(t.position().x, 3.0f);
}

TEST(EaseTest, CurvesStartAtZeroAndEndAtOne) {
  // Relies on InOutElastic being the last enumerator and on values running from 0 without gaps; a
  // curve added after it would not be covered.
  for (int e = 0; e <= static_cast<int>(Ease::InOutElastic); ++e) {
    EXPECT_FLOAT_EQ(evaluate(static_cast<Ease>(e), 0.0f), 0.0f) << e;
    EXPECT_FLOAT_EQ(evaluate(static_cast<Ease>(e), 1.0f), 1.0f) << e;
  }
  EXPECT_FLOAT_EQ(evaluate(Ease::InOutQuad, 0.5f), 0.5f);
  EXPECT_GT(evaluate(Ease::OutBounce, 0.9f), 0.9f);
}

}  // namespace
