// The advert network: what the game asks of an advert-mediation service (a
// banner, interstitials, rewarded videos) and the events it answers with.
//
// The game sets meta-data first, then calls init() once per ad unit
// ("rewardedvideo", "interstitial", "banner"), then loads and shows adverts.
// Events are raised on the main thread only. Handlers join events() and stay
// joined for as long as their Subscription lives (see platform/event.h).
//
// Single-threaded: main loop only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event.h"
#include "platform/settings.h"

namespace platform {

namespace adUnit {
inline constexpr std::string_view rewardedVideo = "rewardedvideo";
inline constexpr std::string_view interstitial = "interstitial";
inline constexpr std::string_view banner = "banner";
}  // namespace adUnit

enum class AdErrorCode {
  NoFill,          // the network had no advert to give
  NotInitialized,  // the ad unit was not initialised (or with another app key)
  NotReady,        // nothing loaded to show
  AdvertOnScreen,  // another full-screen advert is showing
};

struct AdError {
  AdErrorCode code = AdErrorCode::NoFill;
  std::string message;
};

// What the game is paid for a rewarded video; the game's offers decide the
// amounts themselves and do not read it.
struct Placement {
  std::string name = "rewarded_video";
  std::string rewardName = "reward";
  int rewardAmount = 1;
};

struct AdEvents {
  Event<> interstitialReady;
  Event<const AdError&> interstitialLoadFailed;
  Event<const AdError&> interstitialShowFailed;
  Event<> interstitialOpened;
  Event<> interstitialClosed;
  Event<> bannerLoaded;
  Event<const AdError&> bannerLoadFailed;
  Event<> rewardedVideoStarted;
  Event<const Placement&> rewardedVideoRewarded;  // the video played to its end
  Event<> rewardedVideoClosed;
  Event<const AdError&> rewardedVideoShowFailed;
  Event<bool> rewardedAvailabilityChanged;
};

enum class AdvertKind { None, Interstitial, RewardedVideo };

// The full-screen advert on screen, for a renderer to draw a card with a
// countdown.
struct AdvertOnScreen {
  AdvertKind kind = AdvertKind::None;
  double secondsLeft = 0.0;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  virtual void setMetaData(std::string_view key, std::string_view value) = 0;
  virtual void init(std::string_view appKey, std::string_view unit) = 0;

  // A banner of the standard size at the bottom of the screen.
  virtual void loadBanner() = 0;
  virtual void hideBanner() = 0;

  virtual void loadInterstitial() = 0;
  virtual bool isInterstitialReady() const = 0;
  virtual void showInterstitial() = 0;

  virtual bool isRewardedVideoAvailable() const = 0;
  virtual void showRewardedVideo() = 0;

  // The full-screen advert the game draws itself while it shows (the local
  // network's card); a device's advert SDK draws its own and reports none.
  virtual AdvertOnScreen currentAdvert() const { return {}; }

  AdEvents& events() { return adEvents; }

 private:
  AdEvents adEvents;
};

struct MetaDataCall {
  std::string key;
  std::string value;
  int order = 0;  // position among all setMetaData() and init() calls, from 0
};

struct InitCall {
  std::string appKey;
  std::string unit;
  int order = 0;  // as in MetaDataCall
};

struct AdRequestCounts {
  int bannerLoads = 0;
  int bannerHides = 0;
  int interstitialLoads = 0;
  int interstitialShows = 0;
  int rewardedShows = 0;
};

// A local advert network that really runs: loads fill (or fail) after a short
// delay, adverts cover the screen for a while and close by themselves, and
// rewarded videos pay when they play to their end.
//
// Time: update(realSeconds) is called by the main loop once per frame with
// the unscaled real frame time (game time stands still during an advert,
// real time does not).
// Events: raised only from inside update(), never from the call that causes
// them; an event caused by a call is raised by the next update(). What a
// handler starts inside update() (a reload after a failed load, say) is not
// advanced before the next update(), so a handler can never make update()
// loop.
// Rules it enforces, as a real network would:
// - a unit serves adverts only after init() with the settings' app key;
// - the rewarded video loads by itself after init("rewardedvideo") and again
//   after each video; it is available when loaded and while the network
//   offers rewarded videos (setRewardedAvailable);
// - showing what is not loaded, or showing while an advert is on screen,
//   raises a show-failed event.
class SimulatedAdNetwork final : public AdNetwork {
 public:
  explicit SimulatedAdNetwork(const AdsSettings& settings);
  ~SimulatedAdNetwork() override;
  SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
  SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

  void setMetaData(std::string_view key, std::string_view value) override;
  void init(std::string_view appKey, std::string_view unit) override;
  void loadBanner() override;
  void hideBanner() override;
  void loadInterstitial() override;
  bool isInterstitialReady() const override;
  void showInterstitial() override;
  bool isRewardedVideoAvailable() const override;
  void showRewardedVideo() override;

  void update(double realSeconds);

  // Scripted play. The advert on screen ends at the next update(); with a
  // reward, a rewarded video pays as if it had played to its end.
  void endAdvertWithReward();
  void endAdvertWithoutReward();
  void setRewardedAvailable(bool available);
  void setFill(bool fill);  // applies to loads that complete from now on

  AdvertOnScreen currentAdvert() const override;
  bool isBannerShown() const { return bannerShown; }

  const std::vector<MetaDataCall>& metaDataCalls() const { return metaData; }
  const std::vector<InitCall>& initCalls() const { return inits; }
  const AdRequestCounts& requestCounts() const { return counts; }

 private:
  // A load under way; `startedIn` is the update count when it started, so
  // that a load started by a handler during update N first advances in N + 1.
  struct PendingLoad {
    bool active = false;
    double secondsLeft = 0.0;
    unsigned long startedIn = 0;
  };

  struct Advert {
    AdvertKind kind = AdvertKind::None;
    double secondsLeft = 0.0;
    unsigned long startedIn = 0;
    bool endNow = false;
    bool reward = false;
  };

  enum class Unit { RewardedVideo, Interstitial, Banner };

  bool initialized(Unit unit) const;
  void startLoad(PendingLoad& load);
  bool advance(PendingLoad& load, double seconds);
  void queueEvent(std::function<void()> raise);
  void finishAdvert();

  AdsSettings settings;
  std::vector<Unit> initializedUnits;
  std::vector<MetaDataCall> metaData;
  std::vector<InitCall> inits;
  AdRequestCounts counts;
  int callOrder = 0;

  PendingLoad bannerLoad;
  PendingLoad interstitialLoad;
  PendingLoad rewardedLoad;
  bool bannerShown = false;
  bool interstitialLoaded = false;
  bool rewardedLoaded = false;
  bool rewardedAvailableAnnounced = false;
  Advert advert;

  unsigned long updateCount = 0;
  std::vector<std::function<void()>> queuedEvents;
  // Expires when the network is destroyed, so that update() can tell that a
  // handler destroyed it.
  std::shared_ptr<int> lifeToken;
};

}  // namespace platform
