// The park's rewarded key offer (added to the character by the park's
// set-up; the home button strips it, so every visit counts from 0). After
// every fourth finished ride of a visit it shows the HUD's offer popup
// (child 8 of "Panel") with the key picture and "4X" and raises "key" on
// OnPopUpOpened. Watching the video adds 15 keys (the key burst plays too);
// closing the popup adds nothing. Either way the popup hides and the count
// starts again, so the next offer comes four rides later.
//
// Each offer is answered once: a reward or a close that comes when no offer
// of the park is open pays nothing and counts nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace park {

class ParkRewardedAdManager : public eng::Component {
 public:
  static inline eng::Channel<std::string> OnPopUpOpened{"ParkRewardedAdManager.OnPopUpOpened"};

  static constexpr const char* kOfferType = "key";
  static constexpr const char* kOfferLabel = "4X";
  static constexpr size_t kPopupChild = 8;  // of "Panel"
  static constexpr size_t kPicturesChild = 0;
  static constexpr size_t kVideoButtonChild = 3;
  static constexpr size_t kKeyPicture = 0;
  static constexpr int32_t kRidesPerOffer = 4;
  static constexpr int32_t kVideoKeys = 15;

  int32_t keyShowRewardedCounter = 0;  // finished rides since the offer was last answered
  eng::ObjectRef adPopUp;

  bool offerOpen() const { return offerPending; }
  // Back to the state of a new visit (a set-up that reuses this component).
  void reset();

  void OnMachineCollisionEnter(bool isTrue);
  void OnVideoWatched();
  void OnPopupClosed();

 protected:
  void onStart() override;

 private:
  bool offerPending = false;
  std::vector<eng::Subscription> subscriptions;  // held until destroyed
};

}  // namespace park
