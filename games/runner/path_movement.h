// Moves the whole track towards the character (along the track object's -x)
// from the first touch until an obstacle ends the run, counts the gold taken
// in the run, and ends the run with the "2X" offer, showing the run's gold
// (what the video gives): watching the video pays the run's gold once more
// (each gold was paid when taken), closing the popup pays nothing more;
// either way the runner scene loads again for a new run. A run that took no
// gold opens no offer (a video would give nothing): the runner loads again
// kNoOfferSeconds after the hit.
//
// The speed starts at forwardMovementSpeed (2 units a second) and grows by
// PathCreator::kSpeedIncrease with every segment laid, up to
// kMaxForwardMovementSpeed: unbounded, the growth compounds (each segment
// comes sooner than the last) and passes 70 units a second within an hour.
//
// Each run's offer is answered once: a reward that arrives after the popup
// was closed, a second close, or a second obstacle reached in the same
// physics step pays and reloads nothing more.
//
// Lives on the track object; every field starts afresh with each load.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace runner {

class PathMovement : public eng::Component {
 public:
  static inline eng::Channel<std::string> OnPopUpOpened{"PathMovement.OnPopUpOpened"};

  static constexpr const char* kOfferType = "runnerGold";
  static constexpr const char* kOfferLabel = "2X";
  static constexpr size_t kPopupChild = 8;        // of "Panel"
  static constexpr size_t kPicturesChild = 0;     // of the popup: its offer pictures
  static constexpr size_t kGoldPicture = 1;       // of the pictures
  static constexpr size_t kVideoButtonChild = 3;  // of the popup; its child 0 is the label
  static constexpr float kDefaultSpeed = 2.0f;
  static constexpr float kMaxForwardMovementSpeed = 10.0f;
  static constexpr float kNoOfferSeconds = 1.5f;  // from a hit without gold to the next run

  bool isGameStarted = false;
  bool isGameEnded = false;
  float forwardMovementSpeed = kDefaultSpeed;  // units per second
  eng::ObjectRef adPopUp;
  int32_t collectedGold = 0;

  // The run has ended and its offer is not yet answered.
  bool offerOpen() const { return offerPending; }

  void OnInputDown();
  void OnObstacleCollision(const eng::Vec3& position);
  void OnRunnerGoldVideoWatched();
  void OnPopupClosed();
  void OnGoldCollision(const eng::Vec3& position);

 protected:
  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  void onTick() override;

 private:
  void restart();
  eng::Routine RestartWithoutOffer();
  bool offerPending = false;
  std::vector<eng::Subscription> subscriptions;
};

}  // namespace runner
