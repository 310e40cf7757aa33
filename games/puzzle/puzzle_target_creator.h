// Builds one puzzle level when the scene starts, counts the front box's
// pieces and announces the end of the level.
//
// At the start it reads the level ("currentLevel", see level_tables.h), makes
// the row of boxes under boxParent (box i at local (0, 0, -2 i), showing and
// wanting its kind) and drops every piece of the level into the heap at a
// random spot above the walls. Each correct piece (OnItemChecked of
// PuzzleCorrectChecker) is counted on the front box: when it holds exactly
// its pieces, OnBoxCompleted is raised and, 1 s later, the row slides 2 units
// along world -x over 1 s, bringing the next box to the front. Once the last
// box has started to slide away, OnLevelCompleted is raised and, 2 s later,
// OnLevelCompletedWithGold with 8 coins per piece made (PuzzleRewardedAdManager
// pays them and loads the next level).
//
// One scene load plays one level; nothing of a level in progress is saved.
// The heap of each level is drawn from a generator seeded with the level, so
// a level always drops the same heap (tests and scripted play rely on it).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/scene/component.h"
#include "games/puzzle/level_tables.h"
#include "games/puzzle/object_template.h"

namespace puzzle {

class PuzzleTargetCreator : public eng::Component {
 public:
  static inline eng::Channel<> OnBoxCompleted{"PuzzleTargetCreator.OnBoxCompleted"};
  static inline eng::Channel<> OnLevelCompleted{"PuzzleTargetCreator.OnLevelCompleted"};
  static inline eng::Channel<int> OnLevelCompletedWithGold{"PuzzleTargetCreator.OnLevelCompletedWithGold"};

  static constexpr float kBoxSpacing = 2.0f;
  static constexpr float kMoveBoxWait = 1.0f;
  static constexpr float kMoveBoxSeconds = 1.0f;
  static constexpr float kRewardWait = 2.0f;
  // Where the pieces appear (world units), x, y and z ranges.
  static constexpr float kSpawnMinX = -0.3f, kSpawnMaxX = 0.3f;
  static constexpr float kSpawnMinY = 0.3f, kSpawnMaxY = 0.5f;
  static constexpr float kSpawnMinZ = 0.2f, kSpawnMaxZ = 0.3f;
  static constexpr uint32_t kHeapSeed = 0x5eed7u;

  LevelTable puzzleTargetArray = levelBoxKinds();
  LevelTable puzzleCollectableArray = levelPieceCounts();
  int32_t currentLevel = 0;
  int32_t currentBox = 0;
  int32_t totalGold = 0;
  eng::ObjectRef boxParent;
  ObjectTemplate boxTemplate;
  ObjectTemplate foodTemplate;
  std::array<eng::ObjectRef, kMaxBoxes> instantiatedBox{};

  void OnItemChecked();
  // Number of boxes of the level being played.
  int boxCount() const;

 protected:
  void onStart() override;

 private:
  void CreateTarget();
  void CreateCollectable();
  eng::Routine MoveBox();
  eng::Routine LoadNewScene();

  eng::Subscription itemChecked;  // held until the component is destroyed
};

}  // namespace puzzle
