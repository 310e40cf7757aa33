// How a text's picture sits in its rectangle, the one rule the renderer
// draws by and layout tests check against: a text is never cut off; what is
// too wide or too tall for its rectangle is drawn smaller.
#pragma once

#include <algorithm>

namespace window {

// A line's picture is taller than its letters (room for accents and
// descenders): a text may reach this far over its rectangle's height.
inline constexpr float kTextHeightAllowance = 1.3f;

// The scale (at most 1) a text picture of `width` x `height` is drawn at in a
// rectangle of `boxWidth` x `boxHeight` (a side of 0 or less does not limit).
inline float textFitScale(float width, float height, float boxWidth, float boxHeight) {
  float fit = 1.0f;
  if (boxWidth > 0 && width > 0) fit = std::min(fit, boxWidth / width);
  if (boxHeight > 0 && height > 0) fit = std::min(fit, boxHeight * kTextHeightAllowance / height);
  return fit;
}

}  // namespace window
