/*
 * Holds the curves that turn a motion's progress from 0 to 1 into an eased value, and hands out
 * shared instances of them. Bounce curves are built from a table of arc widths and heights, and
 * BounceIn is BounceOut mirrored in time and value.
 */
#include "kit/interpolation.h"

#include <cmath>

#include "engine/core/assert.h"

namespace kit {

namespace {
// The sine curves are worked out in double precision.
constexpr double kPi = 3.141592653589793;

struct BounceTable {
  std::vector<float> widths;
  std::vector<float> heights;
};

BounceTable bounceTable(int bounces) {
  switch (bounces) {
    case 2:
      return {{0.6f, 0.4f}, {1.0f, 0.33f}};
    case 3:
      return {{0.4f, 0.4f, 0.2f}, {1.0f, 0.33f, 0.1f}};
    case 4:
      return {{0.34f, 0.34f, 0.2f, 0.15f}, {1.0f, 0.26f, 0.11f, 0.03f}};
    case 5:
      return {{0.3f, 0.3f, 0.2f, 0.1f, 0.1f}, {1.0f, 0.45f, 0.3f, 0.15f, 0.06f}};
    default: {
      BounceTable none{std::vector<float>(static_cast<size_t>(bounces), 0.0f),
                       std::vector<float>(static_cast<size_t>(bounces), 0.0f)};
      // Gives other counts zero widths, which apply treats as a linear curve.
      none.heights[0] = 1.0f;
      return none;
    }
  }
}
}  // namespace

float Linear::apply(float a) const { return a; }

float Sine::apply(float a) const { return static_cast<float>((1.0 - std::cos(kPi * a)) / 2.0); }

float SineIn::apply(float a) const { return static_cast<float>(1.0 - std::cos(kPi * a / 2.0)); }

float SineOut::apply(float a) const { return static_cast<float>(std::sin(kPi * a / 2.0)); }

BounceOut::BounceOut(int bounces) {
  KV_ASSERT(bounces >= 1, "a bounce curve needs at least one bounce; use 2 to 5");
  BounceTable table = bounceTable(bounces);
  widths = std::move(table.widths);
  heights = std::move(table.heights);
  // Only the second half of the first arc is played, so doubling it makes the visible part as wide
  // as the table says.
  widths[0] *= 2.0f;
}

float BounceOut::apply(float a) const {
  const float progress = a;
  // The first arc is twice as wide; starting half-way in starts at its top.
  a += widths[0] / 2.0f;
  // These defaults hold when rounding carries a past the last arc: height 0 makes the result
  // exactly 1.
  float width = widths.back();
  float height = 0.0f;
  for (size_t i = 0; i < widths.size(); ++i) {
    if (a <= widths[i]) {
      width = widths[i];
      height = heights[i];
      break;
    }
    a -= widths[i];
  }
  // Without bounce data every arc has width 0 and the arc formula divides by
  // zero; such a curve just moves linearly.
  if (!(width > 0.0f)) return progress;
  // The result is 1 - 4 * height * t * (1 - t). With three bounces, a = 0.6 falls halfway through
  // the second arc, of height 0.33, and gives 0.67.
  const float t = a / width;
  const float z = (4.0f / width) * height * t;
  return 1.0f - (z - z * t) * width;
}

float BounceIn::apply(float a) const { return 1.0f - BounceOut::apply(1.0f - a); }

float EaseCurve::apply(float a) const { return eng::evaluate(ease, a); }

const EaseCurve& Interpolation::of(eng::Ease ease) {
  static const std::vector<EaseCurve> curves = [] {
    std::vector<EaseCurve> all;
    // Filled in enum order so that the ease's value is its index; this relies on InOutElastic
    // being the last.
    for (int e = 0; e <= static_cast<int>(eng::Ease::InOutElastic); ++e) all.emplace_back(static_cast<eng::Ease>(e));
    return all;
  }();
  const auto index = static_cast<size_t>(ease);
  KV_ASSERT(index < curves.size(), "an engine ease the kit does not know: extend Interpolation::of");
  return curves[index];
}

const BounceOut& Interpolation::bounceOut() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const BounceOut curve(3);
  return curve;
}
const BounceIn& Interpolation::bounceIn() {
  static const BounceIn curve(3);
  return curve;
}
const Linear& Interpolation::linear() {
  static const Linear curve;
  return curve;
}
const Sine& Interpolation::sine() {
  static const Sine curve;
  return curve;
}
const SineIn& Interpolation::sineIn() {
  static const SineIn curve;
  return curve;
}
const SineOut& Interpolation::sineOut() {
  static const SineOut curve;
  return curve;
}

}  // namespace kit
