// The construction game's entry point for the app: call install() once,
// after the Game exists and before the first scene loads.
#pragma once

#include "engine/scene/world.h"

namespace construction {

// Registers the construction scene (build index 6), the take-over channels
// (building and heap contacts, the food popup), the gift's offer channel, the
// HUD pieces of the game and the character's animation controller.
// Installing twice is harmless.
void install(eng::World& world);

}  // namespace construction
