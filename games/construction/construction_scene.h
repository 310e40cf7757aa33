// The construction scene (build index 6): a fenced meadow with heaps of wood,
// stone, iron and food, three building sites, the camera rig "CM vcam1"
// following the character, and the scene's game and presentation components.
#pragma once

#include "engine/scene/world.h"

namespace construction {

void buildConstructionScene(eng::World& world);
// The sounds of the construction clips, registered at install time.
void registerConstructionSounds(eng::World& world);

}  // namespace construction
