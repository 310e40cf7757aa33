// The park game's entry point for the app: call install() once, after the
// Game exists and before the first scene loads.
#pragma once

#include "engine/scene/world.h"

namespace park {

// Registers the park scene (build index 3), the rides' take-over channel,
// the key offer's channel, the park's pieces of the persistent HUD (the
// tap-timing panel, the key burst), its pictures, sounds and animation
// controllers. Installing twice is harmless.
void install(eng::World& world);

}  // namespace park
