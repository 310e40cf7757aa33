// The pictures of the construction game, registered at install time.
#pragma once

#include "engine/scene/world.h"

namespace construction {

void registerPictures(eng::World& world);

}  // namespace construction
