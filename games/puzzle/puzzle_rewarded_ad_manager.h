// The coin offer at the end of each puzzle level, and the way to the next
// level. Lives on the shared character (the puzzle's set-up adds it once; a
// reload of the puzzle scene reuses it, the home button strips it).
//
// When a level's coins arrive (OnLevelCompletedWithGold, 2 s after the last
// box) it shows the HUD's offer popup (child 8 of "Panel") with the coin
// picture and "2X" and raises "puzzleGold" on OnPopUpOpened. Watching the
// video pays twice the coins, closing the popup pays them once; either way
// the popup is hidden, the saved level advances (27 -> 18, else + 1) and,
// 1 s later, the puzzle scene is loaded again for the next level.
//
// Each level end is answered once: only an offer that is open is paid, so a
// second answer to the same offer (a reward that arrives after the popup was
// closed, a close after the reward) pays and advances nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace puzzle {

class PuzzleRewardedAdManager : public eng::Component {
 public:
  static inline eng::Channel<std::string> OnPopUpOpened{"PuzzleRewardedAdManager.OnPopUpOpened"};

  static constexpr const char* kOfferType = "puzzleGold";
  static constexpr const char* kOfferLabel = "2X";
  static constexpr size_t kPopupChild = 8;   // of "Panel"
  static constexpr size_t kCoinPicture = 1;  // of the popup's picture row
  static constexpr int kVideoMultiplier = 2;
  static constexpr float kReloadWait = 1.0f;

  eng::ObjectRef adPopUp;
  int32_t collectedGold = 0;

  // An offer is shown and not yet answered.
  bool offerOpen() const { return offerPending; }

  void OnLevelCompletedWithGold(int gold);
  void OnVideoWatched();
  void OnPopupClosed();

 protected:
  void onStart() override;

 private:
  void answer(int32_t coins);
  eng::Routine LoadNewScene();

  bool offerPending = false;
  std::vector<eng::Subscription> subscriptions;  // held until destroyed
};

}  // namespace puzzle
