// The timed gift of the construction scene. After 60 s of play the HUD's gift
// button appears with one material (wood, stone or iron, picked at random)
// and the amount it gives (one carrying capacity's worth) and counts down;
// pressing it plays a rewarded video (the offer popup stays hidden) and the
// reward adds that amount to the material's total, which may end above the
// capacity. The first gift of a visit stays 3 s, later ones 10 s; a gift
// counts as shown until its countdown has run out, also after payment, so
// the next comes 60 s after that. Nothing is saved: each visit starts at 0.
// Game time drives every timer, so a playing video stops them.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace construction {

class ConstructRewardedAdManager : public eng::Component {
 public:
  // The offer type of the pressed gift, heard by the offer popup.
  static inline eng::Channel<std::string> OnPopupOpened{"ConstructRewardedAdManager.OnPopupOpened"};
  static constexpr float rewardedTargetTime = 60.0f;
  static constexpr float rewardedButtonShowTime = 10.0f;
  static constexpr float kFirstShowTime = 3.0f;
  static constexpr const char* kOfferTypes[3] = {"constructWood", "constructStone", "constructIron"};

  float rewardedTimer = 0.0f;
  float destroyTimer = kFirstShowTime;
  std::string videoType;
  bool isGiftActive = false;
  eng::ObjectRef giftButton;        // child 11 of "Panel"
  eng::ObjectRef destroyTimerText;  // the countdown, child 3 of giftButton

  void OnGiftButtonClicked();

 protected:
  void onEnable() override;
  void onStart() override;
  void onTick() override;

 private:
  void showGift();
  void pay(int kind);
  std::vector<eng::Subscription> subscriptions;
  eng::Subscription buttonSubscription;
  bool joined = false;
  std::mt19937 random{std::random_device{}()};  // picks each gift's material, uniformly
};

}  // namespace construction
