// The puzzle's 28 built-in levels and the saved level counter.
//
// A level is an index into two parallel tables: for each box in row order,
// the item kind it wants (an index into the item kinds of the box and piece
// templates) and how many pieces of that kind are made for it. The tables are
// part of the game, never read from a file.
//
// Play order: a fresh install starts at level 7; each solved level advances by
// one and the level after the last is kLoopLevel (18), so the levels played
// are 7..27, then 18..27 over and over. The counter lives in the saved-state
// store under "currentLevel"; a stored value outside 0..27 (a damaged or
// hand-edited save) reads as the fresh-install level and is written back, so
// the tables are never indexed out of range.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/store/store.h"

namespace puzzle {

using LevelTable = std::vector<std::vector<int>>;

inline constexpr const char* kCurrentLevelKey = "currentLevel";
inline constexpr int kLevelCount = 28;
inline constexpr int kFirstLevel = 7;  // a fresh install plays this one
inline constexpr int kLastLevel = 27;
inline constexpr int kLoopLevel = 18;      // what follows the last level
inline constexpr int kCoinsPerPiece = 8;   // the coins of a solved level
inline constexpr int kMaxBoxes = 10;       // room in PuzzleTargetCreator::instantiatedBox
inline constexpr int kItemKindCount = 41;  // kinds 0..40 are used by the tables

// For each level, the item kind of each box, in box order.
const LevelTable& levelBoxKinds();
// For each level, the pieces per box, in the same order.
const LevelTable& levelPieceCounts();

// Reads "currentLevel": missing or outside 0..27, it stores 7 and gives 7.
int readCurrentLevel(eng::Store& store);
// The level that follows `level` in the play order (27 -> 18, L -> L + 1).
int levelAfter(int level);

}  // namespace puzzle
