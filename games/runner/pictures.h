// The pictures of the runner, registered at install time.
#pragma once

#include "engine/scene/world.h"

namespace runner {

inline constexpr const char* kSwipePicture = "runner/swipe";

void registerPictures(eng::World& world);

}  // namespace runner
