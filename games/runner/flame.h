// A jet flame as a child reads it: tongues of fire, red-orange outside and
// yellow inside, licking out of a point and flickering (an authored motion,
// not a rule of the game). Built under `parent`, pointing along the
// parent's local -y from its origin, `length` world units long at the
// parent's scale 1. Used by the speed power-up and by its effect on the
// character.
#pragma once

#include <string>

#include "engine/scene/game_object.h"

namespace runner {

eng::GameObject& buildFlame(eng::GameObject& parent, const std::string& name, float length);

}  // namespace runner
