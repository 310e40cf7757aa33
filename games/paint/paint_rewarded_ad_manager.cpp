/*
 * Keeps a running count of candies and pays it out through pay(), the one place that hides the
 * popup and resets the count.
 */
#include "games/paint/paint_rewarded_ad_manager.h"

#include <algorithm>
#include <limits>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "games/paint/base_collision.h"
#include "games/paint/paper_table.h"
#include "shell/coin_manager.h"
#include "shell/popup_video.h"

namespace paint {

void PaintRewardedAdManager::onStart() {
  subscriptions.push_back(join(PaperTable::OnPaperProcess, [this] { OnPaperProcess(); }));
  subscriptions.push_back(join(shell::PopupVideo::OnCandyVideoWatched, [this] { OnCandyVideoWatched(); }));
  subscriptions.push_back(join(shell::PopupVideo::OnPopupClosed, [this] { OnPopupClosed(); }));
  if (eng::GameObject* panel = world().findAnywhere("Panel")) adPopUp = panel->child(BaseCollision::kPopupChild);
}

void PaintRewardedAdManager::OnPaperProcess() {
  // Stops at the largest int32_t, since overflowing a signed integer is undefined.
  if (totalCandy < std::numeric_limits<int32_t>::max()) ++totalCandy;
}

void PaintRewardedAdManager::OnCandyVideoWatched() {
  // Doubled in 64 bits and then capped: 1,500,000,000 candies give 3,000,000,000, which is paid as
  // 2,147,483,647.
  const int64_t twice = static_cast<int64_t>(totalCandy) * kVideoMultiplier;
  pay(static_cast<int32_t>(std::min<int64_t>(twice, std::numeric_limits<int32_t>::max())));
}

void PaintRewardedAdManager::OnPopupClosed() { pay(totalCandy); }

void PaintRewardedAdManager::pay(int32_t candies) {
  if (shell::CoinManager* coins = shell::CoinManager::Instance) coins->SetCandy(candies);
  if (eng::GameObject* popup = adPopUp.get()) popup->setActive(false);
  // Prevents paying the same work twice: with 5 candies the video pays 10, and a close signal
  // right after it pays 0.
  totalCandy = 0;
}

}  // namespace paint
