// The paint scene's shared choice record: whether the character carries a
// pick (a paint colour, a spray colour or a sticker) to the paper. The
// activity tables start no visit while it is set; the paper table starts one
// only while it is set.
//
// One per world, as a shared data asset is one per game: it outlives the
// scene, so the sticker table clears it whenever the paint scene starts
// (a pick carried when the player last left is gone). Memory only, never
// saved. Tables keep a pointer to it; it lives as long as the world.
#pragma once

#include "engine/scene/world.h"

namespace paint {

struct TableSelectionData {
  bool isPlayerFull = false;

  static TableSelectionData& of(eng::World& world) { return world.context().get<TableSelectionData>(); }
};

}  // namespace paint
