/*
 * Holds the level data and the rules for stepping through it. A row is a level and a column is a
 * box, so entry b of a row means the same box in both tables; change them in pairs and keep the
 * row lengths equal. readCurrentLevel yields a number that is valid as a row index, while
 * levelAfter only computes the next one and leaves storing it to the caller.
 */
#include "games/puzzle/level_tables.h"

namespace puzzle {

// Within a row each kind appears once, so a piece's name matches just one box of its level.
const LevelTable& levelBoxKinds() {
  static const LevelTable table = {
      {0, 1},                   // 0
      {0, 1},                   // 1
      {1, 2},                   // 2
      {0, 2, 3},                // 3
      {0, 1, 2},                // 4
      {1, 3, 4},                // 5
      {0, 2, 3, 1},             // 6
      {1, 2, 3, 4},             // 7
      {2, 3, 4, 5},             // 8
      {3, 4, 5, 6},             // 9
      {4, 5, 6, 7},             // 10
      {5, 7, 6, 8},             // 11
      {7, 8, 9, 10},            // 12
      {7, 8, 9, 10, 11},        // 13
      {9, 10, 11, 12, 13},      // 14
      {11, 12, 13, 14, 15},     // 15
      {0, 2, 4, 6, 8},          // 16
      {16, 17, 18, 7, 9},       // 17
      {19, 20, 6, 7, 14},       // 18
      {21, 22, 9, 3, 7},        // 19
      {23, 4, 5, 10, 11},       // 20
      {24, 6, 0, 9, 1},         // 21
      {25, 1, 2, 3, 14},        // 22
      {27, 35, 36, 33, 34, 4},  // 23
      {28, 11, 32, 13, 14},     // 24
      {29, 21, 22, 23, 24},     // 25
      {30, 12, 26, 3, 4},       // 26
      {31, 40, 5, 8, 14},       // 27
  };
  return table;
}

// Level 7, for example, pairs kinds {1, 2, 3, 4} with {10, 9, 8, 6}: ten oranges, nine bananas,
// eight pears and six strawberries, 33 pieces in all.
const LevelTable& levelPieceCounts() {
  static const LevelTable table = {
      {10, 12},                  // 0
      {12, 13},                  // 1
      {10, 11},                  // 2
      {9, 11, 10},               // 3
      {9, 11, 11},               // 4
      {9, 11, 13},               // 5
      {10, 9, 8, 6},             // 6
      {10, 9, 8, 6},             // 7
      {6, 12, 13, 7},            // 8
      {11, 7, 18, 3},            // 9
      {10, 12, 8, 11},           // 10
      {10, 12, 8, 13},           // 11
      {10, 12, 11, 13},          // 12
      {15, 11, 11, 9, 7},        // 13
      {11, 14, 11, 9, 7},        // 14
      {12, 13, 11, 9, 7},        // 15
      {9, 12, 11, 9, 17},        // 16
      {8, 11, 11, 19, 10},       // 17
      {10, 10, 11, 9, 11},       // 18
      {11, 9, 13, 9, 12},        // 19
      {7, 12, 15, 9, 13},        // 20
      {9, 10, 9, 19, 14},        // 21
      {11, 12, 17, 12, 15},      // 22
      {13, 12, 17, 12, 15, 13},  // 23
      {9, 12, 17, 12, 15},       // 24
      {17, 12, 17, 12, 15},      // 25
      {15, 12, 17, 12, 15},      // 26
      {14, 12, 17, 12, 15},      // 27
  };
  return table;
}

int readCurrentLevel(eng::Store& store) {
  // Writing the default first means the read below finds a value even on a fresh install.
  if (!store.hasKey(kCurrentLevelKey)) store.setInt(kCurrentLevelKey, kFirstLevel);
  const int32_t level = store.getInt(kCurrentLevelKey);
  // Valid rows end at 27, so a stored 28 is already rejected and replaced by 7.
  if (level < 0 || level >= kLevelCount) {
    store.setInt(kCurrentLevelKey, kFirstLevel);
    return kFirstLevel;
  }
  return level;
}

// Comparing with >= also brings numbers beyond the table back into the loop: 26 gives 27, while 27
// and 30 both give 18.
int levelAfter(int level) { return level >= kLastLevel ? kLoopLevel : level + 1; }

}  // namespace puzzle
