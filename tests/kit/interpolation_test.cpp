/*
 * Compares easing curves with hand-worked values and then with properties they must keep. One
 * table feeds named curves through a single parameterised check, and a second suite sweeps bounce
 * curves and compares them with their own widths and heights. Plain tests cover scaling between a
 * start and an end, bounce counts outside the swept ones, a count of zero, and the identity of the
 * shared instances.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kit/interpolation.h"

namespace kit {
namespace {

struct CurveCase {
  const char* name;
  // A reference, so the curve has to outlive the suite; a temporary bounce curve written straight
  // into the table would dangle by the time the tests run.
  const InterpolationMain& curve;
  float a;
  float expected;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the case in
// failure messages.
void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name << "(" << c.a << ")"; }

class CurveValues : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveValues, MatchesTheCurve) {
  const CurveCase& c = GetParam();
  EXPECT_NEAR(c.curve.apply(c.a), c.expected, 1e-5f);
}

// At namespace scope because the cases below refer to these objects until the tests have run.
const BounceOut kBounce3{3};
const BounceIn kBounceIn3{3};

// Sine at 0.25 is (1 - cos 45°) / 2 = 0.1464466. BounceOut3 at 0.2 is half-way through the fall, a
// parabola, so (0.2 / 0.4)² = 0.25. BounceIn3 at 0.4 equals 1 - BounceOut3 at 0.6, so 1 - 0.67 =
// 0.33.
INSTANTIATE_TEST_SUITE_P(
    Kit, CurveValues,
    ::testing::Values(CurveCase{"Linear", Interpolation::linear(), 0.3f, 0.3f},
                      CurveCase{"Sine", Interpolation::sine(), 0.0f, 0.0f},
                      CurveCase{"Sine", Interpolation::sine(), 0.5f, 0.5f},
                      CurveCase{"Sine", Interpolation::sine(), 0.25f, 0.1464466f},
                      CurveCase{"Sine", Interpolation::sine(), 1.0f, 1.0f},
                      CurveCase{"SineIn", Interpolation::sineIn(), 0.5f, 0.2928932f},
                      CurveCase{"SineIn", Interpolation::sineIn(), 1.0f, 1.0f},
                      CurveCase{"SineOut", Interpolation::sineOut(), 0.5f, 0.7071068f},
                      CurveCase{"SineOut", Interpolation::sineOut(), 1.0f, 1.0f},
                      // Three bounces: the fall ends at 0.4, the bounces touch 1 at
                      // 0.8 and 1, their tops 0.33 and 0.1 below 1 half-way.
                      CurveCase{"BounceOut3", kBounce3, 0.0f, 0.0f}, CurveCase{"BounceOut3", kBounce3, 0.2f, 0.25f},
                      CurveCase{"BounceOut3", kBounce3, 0.4f, 1.0f}, CurveCase{"BounceOut3", kBounce3, 0.6f, 0.67f},
                      CurveCase{"BounceOut3", kBounce3, 0.8f, 1.0f}, CurveCase{"BounceOut3", kBounce3, 0.9f, 0.9f},
                      CurveCase{"BounceOut3", kBounce3, 1.0f, 1.0f}, CurveCase{"BounceIn3", kBounceIn3, 0.0f, 0.0f},
                      CurveCase{"BounceIn3", kBounceIn3, 0.4f, 0.33f}, CurveCase{"BounceIn3", kBounceIn3, 1.0f, 1.0f}));

TEST(Curves, StartEndFormScalesTheEasedProgress) {
  EXPECT_FLOAT_EQ(Interpolation::sine().apply(10.0f, 20.0f, 0.5f), 15.0f);
  // The end may lie below the start: 4 + (-4 - 4) * 0.25 = 2.
  EXPECT_FLOAT_EQ(Interpolation::linear().apply(4.0f, -4.0f, 0.25f), 2.0f);
}

// Every bounce count of the table starts at 0, never overshoots 1 and rests
// at the top of each bounce where the previous arc ends.
class BounceCounts : public ::testing::TestWithParam<int> {};

TEST_P(BounceCounts, StaysWithinTheFallAndTouchesOneBetweenBounces) {
  const BounceOut curve(GetParam());
  // Fatal on a mismatch, because the loops below index by these widths.
  ASSERT_EQ(curve.widths.size(), static_cast<size_t>(GetParam()));
  EXPECT_NEAR(curve.apply(0.0f), 0.0f, 1e-5f);
  for (int i = 0; i <= 1000; ++i) {
    const float v = curve.apply(static_cast<float>(i) / 1000.0f);
    ASSERT_GE(v, -1e-5f) << "at " << i / 1000.0;
    ASSERT_LE(v, 1.0f + 1e-5f) << "at " << i / 1000.0;
  }
  // Where each arc ends the ball touches 1; half-way through bounce i it is
  // heights[i] below 1.
  // The first arc is entered at its top, so only its second half is played.
  float end = 0.0f;
  for (size_t i = 0; i < curve.widths.size(); ++i) {
    // With three bounces the spans are 0.4, 0.4 and 0.2, so the arcs end at 0.4, 0.8 and 1.
    const float span = i == 0 ? curve.widths[0] / 2.0f : curve.widths[i];
    if (i > 0) {
      EXPECT_NEAR(curve.apply(end + span / 2.0f), 1.0f - curve.heights[i], 1e-4f) << "bounce " << i;
    }
    end += span;
    // Summing floats can put the last end slightly above 1, outside the progress range, and that
    // point is skipped.
    if (end <= 1.0f) {
      EXPECT_NEAR(curve.apply(end), 1.0f, 1e-4f) << "end of arc " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kit, BounceCounts, ::testing::Values(2, 3, 4, 5));

TEST(Curves, BounceCountsWithoutBounceDataStayFiniteAndReachTheEnd) {
  // These counts lie outside the 2 to 5 swept above, so the middle of the curve is held only to
  // being finite.
  for (int bounces : {1, 6, 9}) {
    const BounceOut out(bounces);
    const BounceIn in(bounces);
    for (float a : {0.0f, 0.3f, 1.0f}) {
      EXPECT_TRUE(std::isfinite(out.apply(a))) << bounces << " bounces at " << a;
      EXPECT_TRUE(std::isfinite(in.apply(a))) << bounces << " bounces at " << a;
    }
    EXPECT_FLOAT_EQ(out.apply(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(out.apply(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(in.apply(1.0f), 1.0f);
  }
}

TEST(CurvesDeathTest, ABounceCurveWithoutBouncesIsAProgrammingMistake) {
  EXPECT_DEATH(BounceOut{0}, "at least one bounce");
}

TEST(Curves, SharedInstancesAreCreatedOnceWithThreeBounces) {
  EXPECT_EQ(&Interpolation::bounceOut(), &Interpolation::bounceOut());
  EXPECT_EQ(Interpolation::bounceOut().widths.size(), 3u);
  EXPECT_EQ(Interpolation::bounceIn().widths.size(), 3u);
  EXPECT_NEAR(Interpolation::bounceIn().apply(0.4f), 0.33f, 1e-5f);
}

}  // namespace
}  // namespace kit
