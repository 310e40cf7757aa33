// The item kinds of the puzzle: 41 toys, fruits and treats, each a model
// made of a few primitive meshes in its own colours, so a child tells them
// apart by shape and colour alone (no reading needed).
//
// A model is one object named after its kind, with a dynamic rigid body, a
// box collider of kPieceSize and, below it, the primitive parts (mesh and
// colour only). The box template and the piece template both hold one model
// per kind, in kind order, built by buildItemModel, so their names match: a
// piece is correct for a box when the names are equal.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"

namespace puzzle {

// Edge of a piece's collider cube (world units; a piece is drawn at that size).
inline constexpr float kPieceSize = 0.09f;
inline constexpr float kPieceMass = 0.1f;
// A heap of pieces sleeps once all of it has moved slower than about two
// pieces' widths a second and turned slower than a third of a turn a second
// for 0.6 s (the time a piece takes to topple from an edge is a tenth of that).
// The engine's defaults are made for bodies of a metre: with them a heap of
// small pieces never rests, and with the speeds scaled down to a piece's size
// alone it creeps and tumbles on for five to ten seconds. With these the
// largest level's heap is at rest a few seconds after its walls go.
inline constexpr float kPieceSleepSpeed = 0.2f;      // m/s
inline constexpr float kPieceSleepTurnSpeed = 2.0f;  // rad/s
inline constexpr float kPieceSleepAfter = 0.6f;      // s
inline constexpr const char* kItemTag = "item";

struct ItemPart {
  eng::Mesh mesh = eng::Mesh::Sphere;
  unsigned color = 0xffffff;
  eng::Vec3 position{0.0f};  // in units of the piece size, from its centre
  eng::Vec3 scale{1.0f};     // in units of the piece size
  eng::Vec3 euler{0.0f};     // degrees
};

struct ItemKind {
  std::string name;
  std::vector<ItemPart> parts;
};

// Every kind, in kind order (index = kind).
const std::vector<ItemKind>& itemKinds();

// Builds the model of `kind` as the last child of `parent`: tagged "item",
// with its rigid body and collider, inactive when `active` is false.
eng::GameObject& buildItemModel(eng::GameObject& parent, int kind, bool active);

}  // namespace puzzle
