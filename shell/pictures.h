// The shell's pictures: the menu's game tiles, the HUD's currencies and
// buttons, the clothes shop's garments and characters, the offers, the boot
// screen and the fallback every unknown sprite shows.
#pragma once

#include "engine/scene/world.h"

namespace shell {

void registerShellPictures(eng::World& world);

}  // namespace shell
