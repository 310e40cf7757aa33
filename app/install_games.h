// Installs every mini-game built into this executable: each game's install()
// registers its scene builder, offer and take-over channels and HUD pieces.
// Call it on a new Game's world before boot(); installing twice is harmless.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/world.h"

namespace app {

void installGames(eng::World& world);

// The names of the games installGames() installs, in install order.
std::vector<std::string> installedGames();

}  // namespace app
