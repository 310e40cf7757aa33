// The paint game's entry point for the app: call install() once, after the
// Game exists and before the first scene loads.
#pragma once

#include "engine/scene/world.h"

namespace paint {

// Registers the paint scene (build index 2), the tables' offer channels
// ("paintboxes", "sprayboxes", "stickers", "candy"), the visit channel as a
// take-over of the character, the photo button's piece of the HUD, the
// game's pictures and sounds and the animation controllers of the character
// and the hand. Installing twice is harmless.
void install(eng::World& world);

}  // namespace paint
