// The puzzle scene (build index 5): builder and the layout other code and
// scripts rely on.
//
// Objects by name: "Main Camera" (tagged "MainCamera"), "ground", the fence
// parts, "boxParent" (the row; boxes "instantiatedBox0".. below it), the
// walls "upWall", "frontWall", "backWall", the pieces "piece0".."pieceN" (a
// template root each; the live model is its child at the kind's index, named
// after the kind), and one object per scene component, named after it.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/world.h"

namespace puzzle {

// Where the front box stands (the row slides along world -x from here).
inline constexpr eng::Vec3 kFrontBoxPosition{0.0f, 0.0f, 1.1f};

void buildPuzzleScene(eng::World& world);
// The sounds of the puzzle clips, registered at install time.
void registerPuzzleSounds(eng::World& world);

}  // namespace puzzle
