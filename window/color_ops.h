// Colour arithmetic the renderer's passes share. The passes blend with
// premultiplied alpha (one, one minus source alpha), so every colour handed
// to a program goes through premultiplied() first.
#pragma once

#include <algorithm>

#include "engine/core/math.h"

namespace window {

// `c` with its alpha times `alpha`, the colour channels multiplied by the result.
inline eng::Color premultiplied(eng::Color c, float alpha = 1.0f) {
  const float a = std::clamp(c.a * alpha, 0.0f, 1.0f);
  return {c.r * a, c.g * a, c.b * a, a};
}

// Brighter (k > 1) or darker, each channel at most 1; alpha kept.
inline eng::Color scaled(eng::Color c, float k) {
  return {std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), c.a};
}

inline float luma(eng::Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// Towards grey and a little towards white by `amount` (0..1): what a button
// that cannot be pressed looks like.
inline eng::Color pale(eng::Color c, float amount) {
  const float grey = luma(c);
  return {c.r + (grey - c.r) * amount * 0.8f + (1 - c.r) * amount * 0.3f,
          c.g + (grey - c.g) * amount * 0.8f + (1 - c.g) * amount * 0.3f,
          c.b + (grey - c.b) * amount * 0.8f + (1 - c.b) * amount * 0.3f, c.a};
}

}  // namespace window
