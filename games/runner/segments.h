// The runner's track segments: what lies on each (gold, food, power-ups,
// obstacles, in three lanes) and the templates PathCreator lays. A segment
// is 144 units long along its local +x from its origin, its road top at
// y = 0; everything on it stands between x = 8 and x = 136, so a waiting
// segment parked right behind the character never touches it.
//
// Lanes as a child sees them running: left (+z), middle, right (-z). No
// stretch of a segment closes all three lanes at once. A barrel rolls over
// its own lane from where it stands to the segment's start: that stretch of
// its lane is empty, and along it the other two lanes are never closed
// together.
//
// Object names below a segment ("segment0" ...): "gold0", "gold1" ... (one
// per coin, in order of the design), "food0", "magnet0", "shield0",
// "speed0", "barrel0", "saw0", "block0" ..., and the road's parts.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/object_template.h"

namespace runner {

inline constexpr float kLaneLeft = 1.0f;
inline constexpr float kLaneMiddle = 0.0f;
inline constexpr float kLaneRight = -1.0f;
inline constexpr float kGoldSpacing = 1.6f;  // along a row of coins

enum class ItemKind { Gold, Food, Magnet, Shield, Speed, Barrel, Saw, Block };

struct ItemPlace {
  ItemKind kind;
  float x;        // along the segment
  float lane;     // z: kLaneLeft, kLaneMiddle or kLaneRight
  int count = 1;  // a row of coins, kGoldSpacing apart towards +x
};

struct SegmentDesign {
  std::string name;
  std::vector<ItemPlace> items;
};

// The six segments of the runner, the gentle start first (it is laid first).
const std::vector<SegmentDesign>& segmentDesigns();

// The template of a segment: road, roadside and the design's items.
eng::ObjectTemplate segmentTemplate(const SegmentDesign& design);

// Every segment's template, in order (PathCreator::paths).
std::vector<eng::ObjectTemplate> segmentTemplates();

// The same road a little lower and without bars: still scenery that runs on
// under the laid track to the horizon, so that a child never sees the road
// end where the next segment is still to be laid (the laid track reaches
// only 24 units ahead when the second segment is due).
void buildFarRoad(eng::GameObject& parent, float fromX, float length);

}  // namespace runner
