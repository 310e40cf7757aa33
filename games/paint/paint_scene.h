// The paint scene (build index 2): the craft room with the paint, spray and
// sticker tables, the easel with the paper, the helping hand, the photo
// overlay, the scene's presentation components and the character's set-up.
#pragma once

#include "engine/scene/world.h"

namespace paint {

inline constexpr const char* kCharacterController = "Animator/kv_child_animator_paint";
inline constexpr const char* kHandController = "Animator/kv_hand";

void buildPaintScene(eng::World& world);
// The sounds of the paint clips, registered at install time.
void registerPaintSounds(eng::World& world);

}  // namespace paint
