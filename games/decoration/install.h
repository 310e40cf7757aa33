// The decoration game: three rooms of items to repair and furnish with coins.
#pragma once

#include "engine/scene/world.h"

namespace decoration {

// Registers the decoration scene under its build index and the HUD extension
// that fills the repair popup and the room chooser of the persistent HUD.
// Call it before the menu is built; installing twice is harmless.
void install(eng::World& world);

}  // namespace decoration
