/*
 * Runs the motion components on objects in a real world, stepping it frame by frame and reading
 * the pose, scale or alpha in between. Tests start a motion through a static call, advance time
 * with the fixture's helper, and then check the value reached, the number of callbacks and whether
 * the component has removed itself. Starting, stopping, destroying and retargeting are covered
 * alongside the plain run to the end. A derived fixture adds a camera for the tests that aim it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "kit/camera_looker.h"
#include "kit/fader.h"
#include "kit/interpolation.h"
#include "kit/mover.h"
#include "kit/scaler.h"

namespace kit {
namespace {

// 1/64 s is exact in binary, so "after 1 s" is exactly 64 frames.
constexpr float kFrame = 1.0f / 64.0f;

class MotionTest : public ::testing::Test {
 protected:
  void seconds(float s) {
    // Rounding turns the quotient into a whole number of frames, so 0.5 s is 32 steps.
    for (int i = 0, n = static_cast<int>(std::lround(s / kFrame)); i < n; ++i) world.step(kFrame);
  }
  template <class T>
  size_t count(const eng::GameObject& o) const {
    return o.getComponents<T>().size();
  }

  // Declared before the box, because members are initialised in this order and the box is created
  // by the world.
  eng::World world;
  // Refers to an object that belongs to the world; a test that destroys it must not read it
  // afterwards.
  eng::GameObject& box = world.createObject("box");
  std::vector<std::string> calls;
};

// ---------------------------------------------------------------- Mover

TEST_F(MotionTest, AMoveToOwnPointsChangesOnlyTheOtherAxesAndCallsBackOnceAtTheEnd) {
  box.transform().setPosition({1, 2, 3});
  Mover::move(box, Mover::OWN_POINT, 5, Mover::OWN_POINT, 1.0f, [&] { calls.push_back("done"); });
  seconds(0.5f);
  // Half of the way from 2 to 5: 2 + 3 * 0.5 = 3.5.
  EXPECT_FLOAT_EQ(box.transform().position().y, 3.5f);
  box.transform().setPosition({9, box.transform().position().y, 3});  // something else moves x meanwhile
  seconds(0.5f);
  EXPECT_EQ(box.transform().position(), (eng::Vec3{9, 5, 3})) << "a kept axis is never written";
  EXPECT_EQ(calls, (std::vector<std::string>{"done"}));
  // A finished motion takes its component off the object, so none pile up when motions are started
  // again and again.
  EXPECT_EQ(count<Mover>(box), 0u);
  seconds(1.0f);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(MotionTest, AMoveFollowsItsCurveAndPassesObjectAndParameter) {
  Mover::move(
      box, 4, 0, 0, 1.0f, [&](eng::GameObject& o, int32_t p) { calls.push_back(o.name() + std::to_string(p)); }, 7,
      Interpolation::sine());
  seconds(0.25f);
  // The sine curve gives about 0.146 at a quarter of the time, so x is near 0.59; a straight line
  // would already be at 1.
  EXPECT_NEAR(box.transform().position().x, 4 * Interpolation::sine().apply(0.25f), 1e-5);
  seconds(0.75f);
  EXPECT_EQ(calls, (std::vector<std::string>{"box7"}));
}

// A motion of duration 0 (or less) jumps to its end and calls back on its
// first frame; nothing divides by zero.
TEST_F(MotionTest, MotionsOfDurationZeroFinishOnTheirFirstFrame) {
  for (float duration : {0.0f, -1.0f}) {
    eng::GameObject& o = world.createObject("o");
    // The fade needs a renderer, as there would be no alpha to check without one.
    o.addComponent<eng::MeshRenderer>();
    int done = 0;
    Mover::move(o, 1, 2, 3, duration, [&] { ++done; });
    Rotater::rotate(o, {0, 90, 0}, duration, [&] { ++done; });
    Scaler::startScale(o, eng::Vec3{2}, duration, [&] { ++done; });
    Fader::fadeOut(o, duration, [&] { ++done; });
    world.step(kFrame);
    // One callback from each of the four motions, all within a single step.
    EXPECT_EQ(done, 4) << duration;
    EXPECT_EQ(o.transform().position(), (eng::Vec3{1, 2, 3}));
    // Angles are compared with a tolerance, while position and scale have to hit their targets
    // exactly.
    EXPECT_NEAR(o.transform().eulerAngles().y, 90.0f, 1e-3);
    EXPECT_EQ(o.transform().localScale(), eng::Vec3{2});
    EXPECT_EQ(o.getComponent<eng::MeshRenderer>()->material()->color.a, 0.0f);
    // Components may take until the following frame to disappear, so they are counted after one
    // more step.
    world.step(kFrame);
    EXPECT_EQ(o.components().size(), 1u) << "only the renderer is left";
  }
}

TEST_F(MotionTest, StoppingHalfWayLeavesTheObjectWhereItIsAndCallsNothing) {
  Mover& m = Mover::move(box, 10, 0, 0, 1.0f, [&] { calls.push_back("move"); });
  Scaler& s = Scaler::startScale(box, eng::Vec3{3}, 1.0f, [&] { calls.push_back("scale"); });
  seconds(0.5f);
  // Stopped after 32 of 64 frames, which is why x has to be 5 below. The further second would
  // reveal a motion still writing.
  m.stopMove();
  s.stopScale();
  const eng::Vec3 p = box.transform().position(), scale = box.transform().localScale();
  seconds(1.0f);
  EXPECT_EQ(box.transform().position(), p);
  EXPECT_EQ(box.transform().localScale(), scale);
  EXPECT_FLOAT_EQ(p.x, 5.0f);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(box.components().size(), 0u);
}

// Nothing calls back into a destroyed object or through a removed component.
TEST_F(MotionTest, DestroyingTheObjectOrStrippingTheComponentEndsTheMotionSilently) {
  eng::GameObject& other = world.createObject("other");
  Mover::move(box, 10, 0, 0, 1.0f, [&] { calls.push_back("box"); });
  SwingScaler::swingOnce(other, 0.2f, 1.0f, [&] { calls.push_back("swing"); });
  Mover::move(other, 1, 1, 1, 1.0f, [&] { calls.push_back("other"); });
  seconds(0.25f);
  box.destroy();
  // The predicate names the components to keep, and false for all of them strips the object while
  // it stays alive. This is the second way to end a motion early, next to destroying the object.
  other.destroyComponentsExcept([](const eng::Component&) { return false; });
  // Read after the stripping and compared two seconds later, past the planned end of the motions,
  // so a late write would show.
  const eng::Vec3 p = other.transform().position(), s = other.transform().localScale();
  seconds(2.0f);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(other.transform().position(), p);
  EXPECT_EQ(other.transform().localScale(), s) << "the swing's running leg was stopped with it";
  // A tween left running would still aim at an object or component that has gone.
  EXPECT_EQ(world.tweens().activeCount(), 0u);
}

// ---------------------------------------------------------------- Rotater

TEST_F(MotionTest, TheShortWayNeverTurnsMoreThanHalfAround) {
  struct Case {
    float from, to, turn;
  };
  // From 350 to 10 the plain difference is -340, and a full turn added makes it 20. Half a turn is
  // equally long both ways and keeps its sign, so 0 to 180 stays +180. A target beyond a full turn
  // is folded back, 370 becoming 10.
  for (const Case c : {Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 180, 180}, Case{90, 270, 180}, Case{0, 370, 10},
                       Case{0, -90, -90}, Case{45, 45, 0}}) {
    // Working copies, because the call adjusts its arguments in place. The test looks at their
    // difference and leaves open which of the two is shifted.
    float s = c.from, t = c.to;
    Rotater::shortestWay(s, t);
    EXPECT_FLOAT_EQ(t - s, c.turn) << c.from << " -> " << c.to;
  }
}

TEST_F(MotionTest, ARotationFrom350To10TurnsThroughZero) {
  box.transform().setEulerAngles({0, 350, 0});
  int done = 0;
  Rotater::rotate(box, {0, 10, 0}, 1.0f, [&] { ++done; });
  seconds(0.5f);
  const float mid = box.transform().eulerAngles().y;
  // The angle can read just above 0 or just below 360, so the distance to the nearer of the two is
  // measured. Turning the long way would put the middle at 180.
  EXPECT_NEAR(std::min(mid, 360.0f - mid), 0.0f, 1e-3) << mid;
  seconds(0.5f);
  EXPECT_NEAR(box.transform().eulerAngles().y, 10.0f, 1e-3);
  EXPECT_EQ(done, 1);
}

TEST_F(MotionTest, MoveRotateCallsBackWithTheFinalPoseInPlace) {
  eng::Vec3 seenPosition{0}, seenAngles{0};
  MoveRotate::moveRotate(
      box, 2, 0, 0, 0, 90, 0, 0.5f,
      [&] {
        // Recorded inside the callback, so the test proves that the final pose is written before
        // the callback runs and not afterwards in the same frame.
        seenPosition = box.transform().position();
        seenAngles = box.transform().eulerAngles();
      },
      Interpolation::sineOut());
  seconds(0.5f);
  EXPECT_EQ(seenPosition, (eng::Vec3{2, 0, 0}));
  EXPECT_NEAR(seenAngles.y, 90.0f, 1e-3);
}

// ---------------------------------------------------------------- Scaler, SwingScaler

TEST_F(MotionTest, TheStartWithoutCallbackRetargetsOneScalerAndTheOthersAddNew) {
  // Both calls return the same component, so repeated starts replace the target instead of letting
  // two scalers fight over one scale.
  Scaler& a = Scaler::startScale(box, eng::Vec3{2}, 1.0f);
  Scaler& b = Scaler::startScale(box, eng::Vec3{3}, 1.0f);
  EXPECT_EQ(&a, &b);
  Scaler::startScale(box, eng::Vec3{3}, 1.0f, [] {});
  // One is the reused scaler, the other was added by the call with a callback, which needs its own
  // component so that its callback is kept apart.
  EXPECT_EQ(count<Scaler>(box), 2u);
  // Takes effect at once. No frame is stepped before the check, so the running scalers have no
  // chance to overwrite it.
  Scaler::setScale(box, 0.5f);
  EXPECT_EQ(box.transform().localScale(), eng::Vec3{0.5f});
}

TEST_F(MotionTest, OneSwingGrowsAndComesBackWithinItsDurationThenCallsBackOnce) {
  int done = 0;
  SwingScaler::swingOnce(box, 0.1f, 1.0f, [&] { ++done; });
  seconds(0.5f);
  // The duration covers both ways: the peak of 1 + 0.1 falls at half time and the way back takes
  // the other half.
  EXPECT_FLOAT_EQ(box.transform().localScale().x, 1.1f);
  seconds(0.5f);
  EXPECT_NEAR(box.transform().localScale().x, 1.0f, 1e-6);
  EXPECT_EQ(done, 1);
  seconds(2.0f);
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(box.transform().localScale().x, 1.0f, 1e-6) << "nothing more";
  EXPECT_EQ(box.components().size(), 0u);
}

TEST_F(MotionTest, AnEndlessSwingGoesMaxMiddleMinMiddleMaxUntilStopped) {
  SwingScaler& swing = SwingScaler::swing(box, 0.5f, 1.5f, 1.0f);
  std::vector<float> ends;
  // A leg lasts half a second here. The middle is (0.5 + 1.5) / 2 = 1, and four legs make a full
  // cycle, so the fifth has to reach the maximum again.
  for (int leg = 0; leg < 5; ++leg) {
    seconds(0.5f);
    ends.push_back(box.transform().localScale().x);
  }
  ASSERT_EQ(ends.size(), 5u);
  const float expected[] = {1.5f, 1.0f, 0.5f, 1.0f, 1.5f};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(ends[static_cast<size_t>(i)], expected[i], 1e-5) << "leg " << i;
  seconds(0.25f);
  // Called in the middle of a leg, while the scale is between 1.5 and 1, so the swing has to
  // settle from a value that is not one of its ends.
  swing.stop(1.0f);
  seconds(1.0f);
  EXPECT_EQ(box.transform().localScale(), eng::Vec3{1.0f});
  EXPECT_EQ(box.components().size(), 0u);
}

// ---------------------------------------------------------------- Fader

TEST_F(MotionTest, AFadeOutReachesHalfWayAtHalfTimeAndCallsBackOnTheFrameItReachesZero) {
  auto& renderer = box.addComponent<eng::MeshRenderer>();
  renderer.setColor(eng::Color{0.2f, 0.4f, 0.6f, 1.0f});
  int doneOnFrame = 0;
  Fader::fadeOut(box, 2.0f, [&] { doneOnFrame = static_cast<int>(world.time().frameCount); });
  EXPECT_TRUE(Fader::isFading(box));
  seconds(1.0f);
  EXPECT_NEAR(renderer.material()->color.a, 0.5f, 1e-5);
  seconds(1.0f);
  EXPECT_EQ(renderer.material()->color.a, 0.0f);
  // Two seconds are 2 * 64 = 128 frames. The world is new for each test, so its frame count starts
  // with this one.
  EXPECT_EQ(doneOnFrame, 128);
  EXPECT_EQ(renderer.material()->color.r, 0.2f) << "only the alpha changes";
  world.step(kFrame);
  EXPECT_FALSE(Fader::isFading(box));
}

TEST_F(MotionTest, AFadeInStartsAtZeroAtOnceAndFadingOneObjectLeavesItsTemplateSiblingsAlone) {
  auto shared = std::make_shared<eng::Material>("ghost", eng::Color{1, 1, 1, 1});
  eng::GameObject& sibling = world.createObject("sibling");
  box.addComponent<eng::MeshRenderer>().materials = {shared};
  // Both renderers hold the same material object, so writing alpha into it directly would fade the
  // sibling too.
  sibling.addComponent<eng::MeshRenderer>().materials = {shared};
  Fader& f = Fader::fadeIn(box, 1.0f);
  // Checked before any step: without the immediate zero, the object would be drawn opaque until
  // the first update.
  EXPECT_EQ(box.getComponent<eng::MeshRenderer>()->material()->color.a, 0.0f);
  // The shared material keeps its alpha, so the fade must be working on a material that belongs to
  // the box alone.
  EXPECT_EQ(shared->color.a, 1.0f);
  seconds(0.5f);
  f.stop();
  seconds(1.0f);
  EXPECT_NEAR(box.getComponent<eng::MeshRenderer>()->material()->color.a, 0.5f, 1e-5) << "stop leaves the alpha";
  Fader::setAlpha(box, 0.25f);
  EXPECT_FALSE(Fader::isFading(box)) << "setting the alpha adds no component";
  EXPECT_EQ(box.getComponent<eng::MeshRenderer>()->material()->color.a, 0.25f);
}

// The box has no renderer here. Code that continues from the callback would otherwise wait
// forever.
TEST_F(MotionTest, AFadeWithNothingToFadeStillCallsBack) {
  int done = 0;
  Fader::fadeIn(
      box, 1.0f, [&](eng::GameObject&, int32_t p) { done = p; }, 3);
  world.step(kFrame);
  seconds(1.0f);
  // Zero would mean the callback did not run; 3 shows that it ran and received its parameter.
  EXPECT_EQ(done, 3);
}

// ---------------------------------------------------------------- CameraLooker, curves

class CameraLookerTest : public MotionTest {
 protected:
  CameraLookerTest() {
    // Base members and the reference declared below are initialised before this body runs, so the
    // camera object already exists. The looker is given no camera, so it has to find this one in
    // the world by itself.
    camera.setTag("MainCamera");
    camera.addComponent<eng::Camera>();
  }
  eng::GameObject& camera = world.createObject("camera");
};

TEST_F(CameraLookerTest, LookAtPlacesTheCameraBackAlongTheDirectionFacingTheTarget) {
  EXPECT_EQ(CameraLooker::getLookingToPosition({0, 0, 0}, {0, 0, 2}, 5), (eng::Vec3{0, 0, -5}));
  // A zero direction has no length to divide by, so the looker falls back to looking along +z and
  // steps back 5 from the target.
  EXPECT_EQ(CameraLooker::getLookingToPosition({1, 0, 0}, {0, 0, 0}, 5), (eng::Vec3{1, 0, -5}));
  // The direction has length √2, so a distance of 4√2 steps back four times the vector: (0, 1, 10)
  // - 4 * (0, -1, 1) = (0, 5, 6).
  CameraLooker::lookAt(world, {0, 1, 10}, {0, -1, 1}, std::sqrt(2.0f) * 4);
  EXPECT_NEAR(glm::distance(camera.transform().position(), eng::Vec3(0, 5, 6)), 0.0f, 1e-4);
  const eng::Vec3 toTarget = glm::normalize(eng::Vec3(0, 1, 10) - camera.transform().position());
  // The dot product of two unit vectors is 1 when they point the same way, which avoids comparing
  // angles.
  EXPECT_NEAR(glm::dot(camera.transform().forward(), toTarget), 1.0f, 1e-4);
}

TEST_F(CameraLookerTest, MovingTheCameraToAViewEndsInThatViewAndCallsBack) {
  box.transform().setPosition({3, 0, 3});
  int done = 0;
  // The three numbers are the position the camera travels to, and the box is what it must face on
  // arrival.
  CameraLooker::moveCameraToLooking(
      box, 3, 4, -1, 1.0f, [&] { ++done; }, Interpolation::sine());
  seconds(1.0f);
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(glm::distance(camera.transform().position(), eng::Vec3(3, 4, -1)), 0.0f, 1e-4);
  const eng::Vec3 toTarget = glm::normalize(box.transform().position() - camera.transform().position());
  EXPECT_NEAR(glm::dot(camera.transform().forward(), toTarget), 1.0f, 1e-4);
}

// Outside the fixture above, since that one creates a camera.
TEST(CameraLookerNoCameraTest, WithoutACameraNothingHappens) {
  eng::World world;
  eng::GameObject& target = world.createObject("target");
  CameraLooker::lookAt(world, {0, 0, 0}, {0, 0, 1}, 3);
  CameraLooker::lookAt(target);
  // The callback must stay silent as well: with no camera, the move is dropped and not reported as
  // finished.
  CameraLooker::moveCameraToLooking(
      target, 1, 1, 1, 1.0f, [] { FAIL(); }, Interpolation::linear());
  world.stepFrames(80);
  EXPECT_EQ(world.objectCount(), 1u);
}

TEST(EaseCurveTest, EngineEasesServeAsKitCurves) {
  for (eng::Ease e : {eng::Ease::OutQuad, eng::Ease::InOutCubic, eng::Ease::OutBack, eng::Ease::InOutElastic})
    for (float a : {0.0f, 0.3f, 0.5f, 1.0f}) EXPECT_EQ(Interpolation::of(e).apply(a), eng::evaluate(e, a));
  // One instance per ease is kept and handed out by reference, so a motion may hold on to it.
  EXPECT_EQ(&Interpolation::of(eng::Ease::OutQuad), &Interpolation::of(eng::Ease::OutQuad));
}

}  // namespace
}  // namespace kit
