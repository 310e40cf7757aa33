// The puzzle's object templates are the engine's (engine/scene/object_template.h):
// a name plus a build function, instantiated inside a world build. The box and
// piece templates are made in puzzle_templates.h.
#pragma once

#include "engine/scene/object_template.h"
#include "engine/scene/world.h"

namespace puzzle {
using ObjectTemplate = eng::ObjectTemplate;
}  // namespace puzzle
