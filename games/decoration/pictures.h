// The pictures of the decoration game, registered at install time.
#pragma once

#include "engine/scene/world.h"

namespace decoration {

void registerPictures(eng::World& world);

}  // namespace decoration
