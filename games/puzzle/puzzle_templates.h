// The two object templates of the puzzle scene.
//
// Box template ("box"): a root tagged "Box" with exactly one child (child 0,
// which PuzzleTargetCreator renames after the kind the box wants). Child 0
// holds, first, the kind holder, whose children are one model per item kind
// in kind order, all inactive (the box shows one of them on a little sign
// behind its tray); after the kind holder come the box's own parts (the tray
// floor, its four rims and the sign post), static colliders with meshes. The
// rules only ever use child 0 of child 0, and every piece put into the box
// becomes a further child of the root, so the root's child count is 1 plus
// the pieces inside.
//
// Piece template ("piece"): a root whose children are one model per item kind,
// in the same order and with the same names as the box's, all inactive; the
// creator activates the one of the wanted kind.
//
// The box is laid out in its own frame: under boxParent (turned so that its
// local z runs along world -x) the box's local +x points away from the player,
// which is where the sign stands.
#pragma once

#include "games/puzzle/object_template.h"

namespace puzzle {

inline constexpr const char* kBoxTag = "Box";

// Inner half-width of a box's tray and the height of its rims.
inline constexpr float kTrayHalfWidth = 0.25f;
inline constexpr float kTrayRimHeight = 0.12f;
// The shown model: how far behind the tray's centre and how high it stands,
// and how much larger than a piece it is drawn.
inline constexpr float kSignBack = 0.42f;
inline constexpr float kSignHeight = 0.22f;
inline constexpr float kShownModelScale = 1.6f;
// and how much larger again its picture is drawn than its body, so that it
// is 48 px across on a 1280 x 720 screen showing the portrait scene
// letterboxed.
inline constexpr float kSignPictureGrowth = 1.7f;

ObjectTemplate boxTemplate();
ObjectTemplate pieceTemplate();

}  // namespace puzzle
