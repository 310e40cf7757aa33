// The runner mini-game: an endless run along a track laid ahead of the
// character, gold and power-ups to collect, obstacles to swerve past, a
// distance score with a saved best and the "2X" offer at the end of a run.
#pragma once

#include "engine/scene/world.h"

namespace runner {

// Registers the runner scene under its build index, its offer channel with
// the offer popup, its score channels with the HUD, its obstacle channel with
// the swerve movement, and its pictures, sounds and animation controller.
// Call on a new game's world before it boots; calling it twice is harmless.
void install(eng::World& world);

}  // namespace runner
