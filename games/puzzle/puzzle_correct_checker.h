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

  void OnPuzzleItemReleased(eng::GameObject* piece, eng::Vec3 startPosition, const std::string& name);

 protected:
  void onStart() override;
  void onDisable() override;

 private:
  void sendBack(eng::GameObject& piece, eng::Vec3 startPosition);
  eng::Subscription released;
};

}  // namespace puzzle
