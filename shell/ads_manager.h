// Keeps a banner up, loads interstitials and shows one whenever at least
// kInterstitialInterval seconds of game time have passed since the last, and
// pauses the game (time scale 0 and isGamePaused) while a full-screen advert
// is on screen. A single instance that survives scene loads.
//
// While an advert is on screen the world's input is blocked (eng::Input):
// from the moment it is shown (so nothing later in that frame reads the
// finger either) and, through Game::frame, every frame until it has gone.
//
// Failed loads are retried after a delay that starts at kRetryFirst seconds
// and doubles up to kRetryMost, reset by a successful load: an offline phone
// would otherwise ask the network again on every frame, for ever.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/world_instance.h"
#include "platform/ads.h"

namespace shell {

class AdsManager : public eng::Component {
 public:
  static inline eng::WorldInstance<AdsManager> Instance;  // per world
  // Set while a full-screen advert is on screen (per world).
  static inline eng::WorldValue<bool, struct GamePausedTag> isGamePaused;

  static constexpr float kInterstitialInterval = 45.0f;
  static constexpr float kRetryFirst = 1.0f;
  static constexpr float kRetryMost = 64.0f;

  bool isInterstitialReady = false;
  float interstitialShowTimer = 0.0f;

  void ShowBanner();
  void LoadInterstitial();
  static void ShowInterstitial();
  static void ShowRewarded();
  // Blocks the current world's input while its advert network shows an
  // advert, and lifts the block once none is shown (Game::frame, every frame).
  static void blockInputWhileAnAdvertIsUp();

  // Seconds until the next retry of a failed load (0: none waiting).
  float interstitialRetryIn() const { return interstitialRetry.waiting; }
  float bannerRetryIn() const { return bannerRetry.waiting; }

 protected:
  void onCreate() override;
  void onStart() override;
  void onTick() override;
  void onDestroy() override;

 private:
  struct Retry {
    float delay = kRetryFirst;  // the next wait after a failure
    float waiting = 0.0f;       // counting down to a retry
    void failed();
    void succeeded() { delay = kRetryFirst, waiting = 0.0f; }
    bool due(float dt);
  };
  void pauseGame(bool paused);

  Retry interstitialRetry;
  Retry bannerRetry;
  platform::Event<>::Subscription s1, s2, s3, s4, s5, bannerLoaded;
  platform::Event<const platform::AdError&>::Subscription e1, e2, e3;
};

}  // namespace shell
