// Easing curves: pure functions mapping a progress from 0 (start) to 1 (end)
// onto an eased progress. The kit's motion components take any curve and
// default to one of the shared instances of Interpolation.
#pragma once

#include <vector>

#include "engine/tween/ease.h"

namespace kit {

class InterpolationMain {
 public:
  virtual ~InterpolationMain() = default;
  // Eased progress for the progress `a`.
  virtual float apply(float a) const = 0;
  // start + (end - start) * apply(a).
  float apply(float start, float end, float a) const { return start + (end - start) * apply(a); }
};

class Linear : public InterpolationMain {
 public:
  using InterpolationMain::apply;
  float apply(float a) const override;
};

// (1 - cos(pi a)) / 2: slow at both ends.
class Sine : public InterpolationMain {
 public:
  using InterpolationMain::apply;
  float apply(float a) const override;
};

// 1 - cos(pi a / 2): slow start.
class SineIn : public InterpolationMain {
 public:
  using InterpolationMain::apply;
  float apply(float a) const override;
};

// sin(pi a / 2): slow end.
class SineOut : public InterpolationMain {
 public:
  using InterpolationMain::apply;
  float apply(float a) const override;
};

// A falling ball that bounces to rest at 1. Built with 2 to 5 bounces, each
// bounce an arc of widths[i] (progress) and heights[i] (how far below 1 its
// top lies after the first fall); the first width is doubled and the curve
// starts at the top of that first arc. Other bounce counts (at least 1) have
// no bounce data; such a curve moves linearly. Fewer than 1 bounce is a
// programmer's mistake.
class BounceOut : public InterpolationMain {
 public:
  explicit BounceOut(int bounces);
  using InterpolationMain::apply;
  float apply(float a) const override;

  std::vector<float> widths;
  std::vector<float> heights;
};

// 1 - BounceOut(1 - a): the bounces come first, the big fall last.
class BounceIn : public BounceOut {
 public:
  explicit BounceIn(int bounces) : BounceOut(bounces) {}
  using InterpolationMain::apply;
  float apply(float a) const override;
};

// Any of the engine's easing curves as a kit curve, so a kit motion can use
// every ease the engine's tweens know (OutBack, InOutCubic, ...).
class EaseCurve : public InterpolationMain {
 public:
  explicit EaseCurve(eng::Ease ease) : ease(ease) {}
  using InterpolationMain::apply;
  float apply(float a) const override;
  eng::Ease ease;
};

// Shared curves, each created once on its first use and never destroyed
// before the program ends, so a motion may keep a reference to one.
class Interpolation {
 public:
  // The shared kit curve of an engine ease.
  static const EaseCurve& of(eng::Ease ease);
  static const BounceOut& bounceOut();  // 3 bounces
  static const BounceIn& bounceIn();    // 3 bounces
  static const Linear& linear();
  static const Sine& sine();
  static const SineIn& sineIn();
  static const SineOut& sineOut();
};

}  // namespace kit
