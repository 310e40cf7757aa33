/*
 * Runs the cycle of a timed gift: wait, show, count down, hide. onTick drives it with two timers,
 * of which only one advances in a tick, chosen by isGiftActive. A press only raises OnPopupOpened
 * with the offer type; the payment comes back through the PopupVideo channel of that material.
 */
#include "games/construction/construct_rewarded_ad_manager.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "games/construction/construct_hud.h"
#include "shell/coin_manager.h"
#include "shell/popup_video.h"
#include "shell/ui_manager.h"

namespace construction {

namespace {
constexpr size_t kAmountLabelChild = 0;
// The values double as indexes into kOfferTypes and into the button's three pictures.
enum Kind { kWood = 0, kStone = 1, kIron = 2 };
}  // namespace

void ConstructRewardedAdManager::onEnable() {
  if (joined) return;  // joined for the component's life
  joined = true;
  using shell::PopupVideo;
  subscriptions.push_back(join(PopupVideo::OnWoodVideoWatched, [this] { pay(kWood); }));
  subscriptions.push_back(join(PopupVideo::OnStoneVideoWatched, [this] { pay(kStone); }));
  subscriptions.push_back(join(PopupVideo::OnIronVideoWatched, [this] { pay(kIron); }));
}

void ConstructRewardedAdManager::onStart() {
  if (eng::GameObject* panel = hudPanel(world())) giftButton = panel->child(ConstructHud::kGiftButtonChild);
  if (eng::GameObject* button = giftButton.get()) destroyTimerText = button->child(ConstructHud::kCountdownChild);
  buttonSubscription = join(ConstructHud::OnGiftButtonPressed, [this] { OnGiftButtonClicked(); });
}

void ConstructRewardedAdManager::onTick() {
  const float dt = world().time().deltaTime;
  if (!isGiftActive) rewardedTimer += dt;
  if (isGiftActive) {
    destroyTimer -= dt;
    // Truncation drops the fraction: 2.9 shows as 2, and the last second reads 0.
    shell::setText(destroyTimerText.get(), std::to_string(static_cast<int>(std::trunc(destroyTimer))));
    if (destroyTimer <= 0.0f) {
      isGiftActive = false;
      shell::setShown(giftButton, false);
      // Only the first countdown uses the 3 s start value; from here on it is 10 s.
      destroyTimer = rewardedButtonShowTime;
    }
  }
  if (rewardedTimer > rewardedTargetTime) showGift();
}

void ConstructRewardedAdManager::showGift() {
  shell::setShown(giftButton, true);
  rewardedTimer = 0.0f;
  isGiftActive = true;
  const int kind = std::uniform_int_distribution<int>(0, 2)(random);
  videoType = kOfferTypes[kind];
  eng::GameObject* button = giftButton.get();
  // The state above is set even without a button, so the timers keep cycling.
  if (!button) return;
  for (size_t i = 0; i < 3; ++i)
    if (eng::GameObject* picture = button->child(i)) picture->setActive(static_cast<int>(i) == kind);
  shell::CoinManager* coins = shell::CoinManager::Instance;
  if (eng::GameObject* picture = button->child(static_cast<size_t>(kind)))
    if (coins) shell::setText(picture->child(kAmountLabelChild), std::to_string(coins->GetWoodCapacity()));
}

void ConstructRewardedAdManager::OnGiftButtonClicked() { OnPopupOpened.raise(videoType); }

// Pays by the channel that fired, not by the gift now on show.
void ConstructRewardedAdManager::pay(int kind) {
  if (shell::CoinManager* coins = shell::CoinManager::Instance) {
    if (kind == kWood) coins->SetWood(coins->GetWoodCapacity());
    if (kind == kStone) coins->SetStone(coins->GetStoneCapacity());
    if (kind == kIron) coins->SetIron(coins->GetIronCapacity());
  }
  shell::setShown(giftButton, false);
  // isGiftActive stays true, so the hidden button first counts 10 s down and only then the 60 s
  // wait begins: the next gift comes about 70 s after payment.
  rewardedTimer = 0.0f;
  destroyTimer = rewardedButtonShowTime;
}

}  // namespace construction
