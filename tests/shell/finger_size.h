// The size a small finger needs: 48 pixels on a 1280 x 720 screen in either
// orientation. The strictest showing is a 1280 x 720 window, which
// letterboxes a portrait scene (720 x 1280) into its 720 pixels of height, at
// 0.5625: there a target needs 48 / 0.5625 of the scene's own pixels.
#pragma once

#include <algorithm>

#include "engine/core/math.h"
#include "engine/scene/world.h"

namespace shell::testing {

inline constexpr float kFingerPixels = 48.0f;

// Scene pixels to pixels of a 1280 x 720 window that shows the whole scene
// (1 in landscape; a portrait scene is letterboxed into the window's height).
inline float onDeviceScale(const eng::World& world) {
  const eng::Screen& s = world.screen();
  return std::min(1280.0f / static_cast<float>(s.width), 720.0f / static_cast<float>(s.height));
}

// The smaller side of a rectangle as a finger meets it.
inline float fingerSide(const eng::World& world, const eng::Rect& r) {
  return std::min(r.width, r.height) * onDeviceScale(world);
}

}  // namespace shell::testing
