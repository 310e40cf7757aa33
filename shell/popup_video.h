// The one rewarded-video offer popup of the HUD (child 8 of "Panel"). A
// mini-game raises an offer type on its own channel; the popup shows the
// matching picture and multiplier label, plays the rewarded video when the
// video button is pressed, and raises the reward channel of that offer type
// when the advert network reports the reward. Closing raises OnPopupClosed.
// Each game's offers (type, picture, label, reward channel) are in its row
// of the game table (shell/game_table.h); the reward channels of our own
// games are declared here.
// The popup pays nothing itself and never hides itself: the offering game's
// listener pays and hides it.
//
// Offer channels belong to the mini-games; each game registers its channel
// with its world at install time (registerOfferChannel), and the popup joins
// every channel registered with its world once, when enabled, for its life.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "platform/ads.h"

namespace shell {

class PopupVideo : public eng::Component {
 public:
  eng::ObjectRef closeButton;
  eng::ObjectRef videoButton;
  std::string videoType;
  eng::ObjectRef dynamicJoystick;

  static inline eng::Channel<> OnPopupClosed{"PopupVideo.OnPopupClosed"};
  static inline eng::Channel<> OnStickerVideoWatched{"PopupVideo.OnStickerVideoWatched"};
  static inline eng::Channel<> OnPaintVideoWatched{"PopupVideo.OnPaintVideoWatched"};
  static inline eng::Channel<> OnSprayVideoWatched{"PopupVideo.OnSprayVideoWatched"};
  static inline eng::Channel<> OnCandyVideoWatched{"PopupVideo.OnCandyVideoWatched"};
  static inline eng::Channel<> OnKeyVideoWatched{"PopupVideo.OnKeyVideoWatched"};
  static inline eng::Channel<> OnRunnerGoldVideoWatched{"PopupVideo.OnRunnerGoldVideoWatched"};
  static inline eng::Channel<> OnPuzzleGoldVideoWatched{"PopupVideo.OnPuzzleGoldVideoWatched"};
  static inline eng::Channel<> OnWoodVideoWatched{"PopupVideo.OnWoodVideoWatched"};
  static inline eng::Channel<> OnStoneVideoWatched{"PopupVideo.OnStoneVideoWatched"};
  static inline eng::Channel<> OnIronVideoWatched{"PopupVideo.OnIronVideoWatched"};
  static inline eng::Channel<> OnFoodVideoWatched{"PopupVideo.OnFoodVideoWatched"};
  static inline eng::Channel<bool> OnPopupEnter{"PopupVideo.OnPopupEnter"};

  // Registering a channel twice is harmless.
  static void registerOfferChannel(eng::World& world, eng::Channel<std::string>* channel);
  // Shows on the offer's picture how much it pays (the level's coins),
  // hidden again by the next offer. Call after raising the offer.
  static constexpr const char* kAmountName = "offerAmount";  // in the picture row
  static void showAmount(const eng::ObjectRef& popup, int amount);

  void OnPopUpOpened(const std::string& type);
  void OnVideoButton();
  void OnCloseButton();
  void RewardedVideoAdRewardedEvent(const platform::Placement& placement);

 protected:
  void onCreate() override;
  void onEnable() override;

 private:
  std::vector<eng::Channel<std::string>*> joinedChannels;
  std::vector<eng::Subscription> offerSubscriptions;
  platform::Event<const platform::Placement&>::Subscription rewardSubscription;
  bool rewardJoined = false;
};

}  // namespace shell
