// The decoration game's builders: its scene, and its pieces of the persistent
// HUD (the repair popup and the room chooser, filled into the objects the menu
// builder makes for them).
#pragma once

#include "engine/scene/world.h"
#include "shell/scenes.h"

namespace decoration {

void buildDecorationScene(eng::World& world);
// The sounds of the decoration clips, registered at install time.
void registerDecorationSounds(eng::World& world);
void buildDecorationHud(const shell::Hud& hud);

}  // namespace decoration
