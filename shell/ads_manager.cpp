/*
 * Drives the adverts from two sides: events from the network and a check on each tick. onStart
 * makes the first requests and joins the events, whose handlers keep the ready flag, the retry
 * waits and the pause state. onTick reads that state to repeat a failed load or show a loaded
 * interstitial.
 */
#include "shell/ads_manager.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "shell/services.h"

namespace shell {

void AdsManager::Retry::failed() {
  // The wait is taken before the doubling, so failures in a row wait 1, 2, 4 and so on up to 64
  // seconds, then 64 each time.
  waiting = delay;
  delay = std::min(delay * 2.0f, kRetryMost);
}

bool AdsManager::Retry::due(float dt) {
  // Zero means no retry is waiting, so a wait that runs out gives true once, until failed() sets
  // it again.
  if (waiting <= 0.0f) return false;
  waiting -= dt;
  if (waiting > 0.0f) return false;
  waiting = 0.0f;
  return true;
}

void AdsManager::onCreate() {
  if (const auto* first = Instance.in(world()); first && first != this) {
    gameObject().destroy();
  } else {
    Instance.set(*this);
  }
  gameObject().markSurviveLoads();
}

void AdsManager::onDestroy() {
  // A duplicate destroyed by onCreate is not the registered instance and must leave the pause
  // alone; the registered one lifts it, or the time scale would stay 0.
  if (Instance.in(world()) == this) {
    Instance.clearIf(*this);
    if (isGamePaused.in(world())) pauseGame(false);
  }
}

void AdsManager::pauseGame(bool paused) {
  isGamePaused.set(world(), paused);
  world().setTimeScale(paused ? 0.0f : 1.0f);
}

void AdsManager::onStart() {
  ShowBanner();
  LoadInterstitial();
  platform::AdNetwork* ads = Services::get().ads;
  if (!ads) return;
  auto& ev = ads->events();
  s1 = ev.interstitialReady.join([this] {
    isInterstitialReady = true;
    interstitialRetry.succeeded();
  });
  e1 = ev.interstitialLoadFailed.join([this](const platform::AdError&) { interstitialRetry.failed(); });
  e2 = ev.interstitialShowFailed.join([this](const platform::AdError&) {
    if (isInterstitialReady) ShowInterstitial();
  });
  s2 = ev.interstitialOpened.join([this] {
    interstitialShowTimer = 0.0f;
    isInterstitialReady = false;
    pauseGame(true);
  });
  s3 = ev.interstitialClosed.join([this] {
    pauseGame(false);
    LoadInterstitial();
  });
  e3 = ev.bannerLoadFailed.join([this](const platform::AdError&) { bannerRetry.failed(); });
  s4 = ev.rewardedVideoStarted.join([this] { pauseGame(true); });
  s5 = ev.rewardedVideoClosed.join([this] { pauseGame(false); });
  bannerLoaded = ev.bannerLoaded.join([this] { bannerRetry.succeeded(); });
}

void AdsManager::onTick() {
  // Retries count unscaled time because a pause sets the time scale to 0; the interstitial timer
  // counts scaled time, so paused seconds do not bring the next advert closer.
  const float real = world().time().unscaledDeltaTime;
  if (interstitialRetry.due(real)) LoadInterstitial();
  if (bannerRetry.due(real)) ShowBanner();
  interstitialShowTimer += world().time().deltaTime;
  if (interstitialShowTimer >= kInterstitialInterval && !isGamePaused.in(world()) && isInterstitialReady)
    ShowInterstitial();
}

void AdsManager::ShowBanner() {
  if (auto* ads = Services::get().ads) ads->loadBanner();
}

void AdsManager::LoadInterstitial() {
  if (auto* ads = Services::get().ads) ads->loadInterstitial();
}

void AdsManager::ShowInterstitial() {
  if (auto* ads = Services::get().ads) ads->showInterstitial();
  blockInputWhileAnAdvertIsUp();
}

void AdsManager::ShowRewarded() {
  if (auto* ads = Services::get().ads) ads->showRewardedVideo();
  blockInputWhileAnAdvertIsUp();
}

void AdsManager::blockInputWhileAnAdvertIsUp() {
  eng::World* world = eng::World::current();
  if (!world) return;
  const platform::AdNetwork* ads = Services::of(*world).ads;
  world->input().setBlocked(ads && ads->currentAdvert().kind != platform::AdvertKind::None);
}

}  // namespace shell
