// The puzzle mini-game: 28 levels of sorting pieces into boxes.
#pragma once

#include "engine/scene/world.h"

namespace puzzle {

// Registers the puzzle scene under its build index and the puzzle's offer
// channel with the offer popup. Call on a new game's world before it boots;
// calling it twice is harmless.
void install(eng::World& world);

}  // namespace puzzle
