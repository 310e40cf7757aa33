// Judges a released piece, within the frame the finger lifts. The first box
// (tagged "Box", in scene order) whose position is closer than kReach to the
// piece, measured at the checker object's own height (which stands at the
// boxes' height, so the distance is horizontal), decides:
// - the piece's name equals the name of the box's child 0: the piece drops
//   into the box (its tweens finished at once, a move over the box centre),
//   is tagged "Untagged", becomes a child of the box and OnItemChecked is
//   raised; it can no longer be picked up;
// - another kind: it flies back to where it was picked up over 0.5 s, its
//   scale bounces back to 1 and OnItemCheckedWrong is raised.
// No box in reach: it flies back the same way and nothing is raised.
// A piece that was picked up lying on other pieces flies instead to the
// nearest bare spot of the pen's floor (`floorMin` to `floorMax`): flown
// back onto the heap it would bury again the piece it lay on, and a child
// who cannot reach the last piece of a level would be stuck for good.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace puzzle {

class PuzzleCorrectChecker : public eng::Component {
 public:
  static inline eng::Channel<> OnItemChecked{"PuzzleCorrectChecker.OnItemChecked"};
  static inline eng::Channel<> OnItemCheckedWrong{"PuzzleCorrectChecker.OnItemCheckedWrong"};

  static constexpr float kReach = 0.6f;
  static constexpr float kDropSeconds = 0.2f;
  static constexpr float kReturnSeconds = 0.5f;
  static constexpr float kRescaleSeconds = 0.1f;

  bool isClose = false;
  // The pen's floor (world x, z) a returning piece may be put down on.
  eng::Vec2 floorMin{-0.5f, -0.3f};
  eng::Vec2 floorMax{0.5f, 0.72f};

  void OnPuzzleItemReleased(eng::GameObject* piece, eng::Vec3 startPosition, const std::string& name);

 protected:
  void onStart() override;
  void onDisable() override;

 private:
  void sendBack(eng::GameObject& piece, eng::Vec3 startPosition);
  // Where a piece picked up at `start` goes back to (see above).
  eng::Vec3 returnPlace(const eng::GameObject& piece, eng::Vec3 start) const;
  eng::Subscription released;
};

}  // namespace puzzle
