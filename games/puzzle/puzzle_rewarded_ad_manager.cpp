/*
 * Turns the end of a level into one payment and one step to the next level. The gold event opens
 * the offer, and both the video and the close event lead to answer(), which differs only in the
 * coins it gets. The offerPending flag is the gate between them: opening sets it, the first answer
 * clears it, and the scene reload follows.
 */
#include "games/puzzle/puzzle_rewarded_ad_manager.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "games/puzzle/level_tables.h"
#include "games/puzzle/puzzle_target_creator.h"
#include "shell/coin_manager.h"
#include "shell/popup_video.h"
#include "shell/scene_index.h"
#include "shell/ui_manager.h"

namespace puzzle {

void PuzzleRewardedAdManager::onStart() {
  if (eng::GameObject* panel = world().find("Panel")) adPopUp = panel->child(kPopupChild);
  if (eng::GameObject* popup = adPopUp.get()) {
    if (eng::GameObject* video = popup->child(3)) shell::setText(video->child(0), kOfferLabel);
    if (eng::GameObject* pictures = popup->child(0)) {
      // Every picture is hidden first, so only the coin picture shows whatever was active before.
      for (eng::GameObject* p : pictures->children()) p->setActive(false);
      if (eng::GameObject* coins = pictures->child(kCoinPicture)) coins->setActive(true);
    }
  }
  subscriptions.push_back(join(shell::PopupVideo::OnPuzzleGoldVideoWatched, [this] { OnVideoWatched(); }));
  subscriptions.push_back(join(shell::PopupVideo::OnPopupClosed, [this] { OnPopupClosed(); }));
  subscriptions.push_back(
      join(PuzzleTargetCreator::OnLevelCompletedWithGold, [this](int gold) { OnLevelCompletedWithGold(gold); }));
}

void PuzzleRewardedAdManager::OnLevelCompletedWithGold(int gold) {
  collectedGold = gold;
  // Set before the popup event is raised, so an answer given by a listener during the raise
  // already counts.
  offerPending = true;
  shell::setShown(adPopUp, true);
  OnPopUpOpened.raise(kOfferType);
  shell::PopupVideo::showAmount(adPopUp, gold);  // the level's coins, on the picture
}

void PuzzleRewardedAdManager::OnVideoWatched() { answer(kVideoMultiplier * collectedGold); }

void PuzzleRewardedAdManager::OnPopupClosed() { answer(collectedGold); }

// With 96 gold collected, the video passes 96 * 2 = 192 here and a plain close passes 96.
void PuzzleRewardedAdManager::answer(int32_t coins) {
  if (!offerPending) return;
  offerPending = false;
  {
    // The reward and the next level are saved together, before the wait:
    // leaving now still plays the next level, and a kill never pays a level
    // twice or advances it unpaid.
    eng::Store& store = world().store();
    // The inner braces end this transaction before the popup is hidden and the reload wait starts.
    eng::StoreTransaction levelDone(store);
    if (shell::CoinManager* bank = shell::CoinManager::Instance) bank->SetCoin(coins);
    store.setInt(kCurrentLevelKey, levelAfter(readCurrentLevel(store)));
  }
  shell::setShown(adPopUp, false);
  startRoutine(LoadNewScene());
}

eng::Routine PuzzleRewardedAdManager::LoadNewScene() {
  co_await eng::seconds(kReloadWait);
  world().loadScene(shell::scene::puzzle);
}

}  // namespace puzzle
