/*
 * Steps a make-believe advert network from update(). The request methods count the call, then
 * change flags, start a timed load or queue an event. Each update() raises the queued events,
 * advances the interstitial, banner and rewarded loads, ends the advert on screen when its time is
 * up and announces a change of rewarded availability last. Loads and adverts carry the update
 * count of their start, which keeps work begun by a handler out of the update still running.
 */
#include "platform/ads.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace platform {
namespace {

AdError makeError(AdErrorCode code) {
  switch (code) {
    case AdErrorCode::NoFill:
      return {code, "no advert to fill the request"};
    case AdErrorCode::NotInitialized:
      return {code, "the ad unit is not initialised"};
    case AdErrorCode::NotReady:
      return {code, "no advert loaded"};
    case AdErrorCode::AdvertOnScreen:
      return {code, "an advert is already on screen"};
  }
  return {code, ""};
}

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(const AdsSettings& adsSettings)
    : settings(adsSettings), lifeToken(std::make_shared<int>(0)) {}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

void SimulatedAdNetwork::setMetaData(std::string_view key, std::string_view value) {
  metaData.push_back({std::string(key), std::string(value), callOrder++});
}

void SimulatedAdNetwork::init(std::string_view appKey, std::string_view unitName) {
  inits.push_back({std::string(appKey), std::string(unitName), callOrder++});
  if (appKey != settings.appKey) return;  // a real network refuses an unknown key
  std::optional<Unit> unit;
  if (unitName == adUnit::rewardedVideo) unit = Unit::RewardedVideo;
  if (unitName == adUnit::interstitial) unit = Unit::Interstitial;
  if (unitName == adUnit::banner) unit = Unit::Banner;
  // An unknown unit name or a repeated init stays in the inits log but changes nothing else, so a
  // second init of the rewarded unit does not restart its load.
  if (!unit || initialized(*unit)) return;
  initializedUnits.push_back(*unit);
  if (*unit == Unit::RewardedVideo) startLoad(rewardedLoad);
}

void SimulatedAdNetwork::loadBanner() {
  ++counts.bannerLoads;
  if (!bannerLoad.active) startLoad(bannerLoad);
}

void SimulatedAdNetwork::hideBanner() {
  ++counts.bannerHides;
  bannerShown = false;
  // Drops a load still under way, so neither bannerLoaded nor bannerLoadFailed follows it.
  bannerLoad.active = false;
}

void SimulatedAdNetwork::loadInterstitial() {
  ++counts.interstitialLoads;
  if (!interstitialLoad.active) startLoad(interstitialLoad);
}

bool SimulatedAdNetwork::isInterstitialReady() const { return interstitialLoaded; }

void SimulatedAdNetwork::showInterstitial() {
  ++counts.interstitialShows;
  if (advert.kind != AdvertKind::None || !interstitialLoaded) {
    const AdError error =
        makeError(advert.kind != AdvertKind::None ? AdErrorCode::AdvertOnScreen : AdErrorCode::NotReady);
    // The error is captured by value because this call has returned by the time update() runs the
    // lambda.
    queueEvent([this, error] { events().interstitialShowFailed.raise(error); });
    return;
  }
  interstitialLoaded = false;
  advert = Advert{AdvertKind::Interstitial, settings.advertSeconds, updateCount, false, false};
  queueEvent([this] { events().interstitialOpened.raise(); });
}

bool SimulatedAdNetwork::isRewardedVideoAvailable() const {
  return initialized(Unit::RewardedVideo) && rewardedLoaded && settings.rewardedAvailable;
}

void SimulatedAdNetwork::showRewardedVideo() {
  ++counts.rewardedShows;
  if (advert.kind != AdvertKind::None || !isRewardedVideoAvailable()) {
    const AdError error =
        makeError(advert.kind != AdvertKind::None ? AdErrorCode::AdvertOnScreen : AdErrorCode::NotReady);
    queueEvent([this, error] { events().rewardedVideoShowFailed.raise(error); });
    return;
  }
  rewardedLoaded = false;
  // The last field starts true, so a video that runs out pays unless endAdvertWithoutReward()
  // clears it.
  advert = Advert{AdvertKind::RewardedVideo, settings.advertSeconds, updateCount, false, true};
  queueEvent([this] { events().rewardedVideoStarted.raise(); });
}

void SimulatedAdNetwork::update(double realSeconds) {
  const double seconds = realSeconds > 0.0 ? realSeconds : 0.0;  // also NaN
  const unsigned long now = ++updateCount;
  // Held on the stack, so it can still be asked after a handler has destroyed the network. A raise
  // with member access after it needs this check in between.
  const std::weak_ptr<int> alive = lifeToken;
  const auto destroyed = [&alive] { return alive.expired(); };

  // The queue is moved out first: an event queued by a handler waits for the next update(), and
  // the loop's list outlives the network if a handler destroys it.
  for (auto& raise : std::exchange(queuedEvents, {})) {
    raise();
    if (destroyed()) return;
  }

  if (advance(interstitialLoad, seconds)) {
    // Initialisation and fill are checked when the load ends, so an init() that arrives during the
    // delay is in time.
    if (!initialized(Unit::Interstitial) || !settings.fill) {
      const AdError error =
          makeError(!initialized(Unit::Interstitial) ? AdErrorCode::NotInitialized : AdErrorCode::NoFill);
      events().interstitialLoadFailed.raise(error);
    } else {
      interstitialLoaded = true;
      events().interstitialReady.raise();
    }
    if (destroyed()) return;
  }

  if (advance(bannerLoad, seconds)) {
    if (!initialized(Unit::Banner) || !settings.fill) {
      const AdError error = makeError(!initialized(Unit::Banner) ? AdErrorCode::NotInitialized : AdErrorCode::NoFill);
      events().bannerLoadFailed.raise(error);
    } else {
      bannerShown = true;
      events().bannerLoaded.raise();
    }
    if (destroyed()) return;
  }

  if (advance(rewardedLoad, seconds)) {
    // Nobody asks for rewarded loads: the network keeps trying by itself.
    if (settings.fill) {
      rewardedLoaded = true;
    } else {
      startLoad(rewardedLoad);
    }
  }

  // An advert shown after update 7 has its opened or started event raised at the head of update 8
  // and only then loses time, so that event comes before the closed one even with a length of
  // zero.
  if (advert.kind != AdvertKind::None && advert.startedIn < now) {
    if (!advert.endNow) advert.secondsLeft -= seconds;
    if (advert.endNow || advert.secondsLeft <= 0.0) {
      // Off the screen before the handlers hear of it.
      const Advert ended = std::exchange(advert, Advert{});
      if (ended.kind == AdvertKind::Interstitial) {
        events().interstitialClosed.raise();
      } else {
        // Restarted before the handlers run, since they may destroy the network.
        startLoad(rewardedLoad);
        if (ended.reward) {
          events().rewardedVideoRewarded.raise(Placement{});
          if (destroyed()) return;
        }
        events().rewardedVideoClosed.raise();
      }
      if (destroyed()) return;
    }
  }

  // Compared once, after the steps above, so a loss and return between two updates raises nothing.
  const bool available = isRewardedVideoAvailable();
  if (available != rewardedAvailableAnnounced) {
    rewardedAvailableAnnounced = available;
    events().rewardedAvailabilityChanged.raise(available);
  }
}

void SimulatedAdNetwork::endAdvertWithReward() {
  if (advert.kind == AdvertKind::None) return;
  advert.endNow = true;
  advert.reward = advert.kind == AdvertKind::RewardedVideo;
}

void SimulatedAdNetwork::endAdvertWithoutReward() {
  if (advert.kind == AdvertKind::None) return;
  advert.endNow = true;
  advert.reward = false;
}

void SimulatedAdNetwork::setRewardedAvailable(bool available) { settings.rewardedAvailable = available; }

void SimulatedAdNetwork::setFill(bool fill) { settings.fill = fill; }

AdvertOnScreen SimulatedAdNetwork::currentAdvert() const { return {advert.kind, std::max(advert.secondsLeft, 0.0)}; }

bool SimulatedAdNetwork::initialized(Unit unit) const {
  return std::find(initializedUnits.begin(), initializedUnits.end(), unit) != initializedUnits.end();
}

void SimulatedAdNetwork::startLoad(PendingLoad& load) {
  load = PendingLoad{true, settings.fillDelaySeconds, updateCount};
}

// True once per load, in the update where its delay runs out: with 0.5 s and frames of 0.2 s the
// rest goes 0.3, 0.1, -0.1 and the third frame finishes it. A load stamped with the current count
// is skipped.
bool SimulatedAdNetwork::advance(PendingLoad& load, double seconds) {
  if (!load.active || load.startedIn >= updateCount) return false;
  load.secondsLeft -= seconds;
  if (load.secondsLeft > 0.0) return false;
  load.active = false;
  return true;
}

void SimulatedAdNetwork::queueEvent(std::function<void()> raise) { queuedEvents.push_back(std::move(raise)); }

}  // namespace platform
