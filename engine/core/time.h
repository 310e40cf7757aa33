// Frame clock of a world. `deltaTime` is game time (scaled by timeScale; 0
// while the game is frozen, e.g. during a full-screen advert); unscaled
// values keep running. `time` is the game time at the current frame.
#pragma once

#include <cstdint>

namespace eng {

struct Time {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  uint64_t frameCount = 0;
  // A frame longer than this (a stall, a debugger break) counts as this long.
  float maxDeltaTime = 0.1f;
};

// The clock of headless runs: every frame lasts exactly `step` seconds.
struct FixedClock {
  float step = 1.0f / 60.0f;
};

}  // namespace eng
