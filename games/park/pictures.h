// The park's own pictures ("park/arrow", "park/tap"), registered at install time.
#pragma once

#include "engine/scene/world.h"

namespace park {

void registerPictures(eng::World& world);

}  // namespace park
