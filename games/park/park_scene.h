// The park scene (build index 3): a fenced lawn with paths, trees and seven
// ride machines, the camera rig "Cam" following the character, and the
// scene's game and presentation components.
#pragma once

#include "engine/scene/world.h"

namespace park {

inline constexpr const char* kParkController = "Animator/kv_child_animator_park";

void buildParkScene(eng::World& world);
// The park's clips and animation controllers (the character's and the
// horse's own), registered at install time.
void registerParkSounds(eng::World& world);
void registerParkControllers(eng::World& world);

}  // namespace park
