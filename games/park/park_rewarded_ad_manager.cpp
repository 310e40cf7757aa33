/*
 * Counts ride ends and opens an offer through the popup; the pending flag lets the first answer,
 * watched or closed, settle it and turns later ones away.
 */
#include "games/park/park_rewarded_ad_manager.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "games/park/machine_base.h"
#include "shell/coin_manager.h"
#include "shell/popup_video.h"
#include "shell/ui_manager.h"

namespace park {

void ParkRewardedAdManager::onStart() {
  if (eng::GameObject* panel = world().find("Panel")) adPopUp = panel->child(kPopupChild);
  if (eng::GameObject* popup = adPopUp.get()) {
    if (eng::GameObject* video = popup->child(kVideoButtonChild)) shell::setText(video->child(0), kOfferLabel);
    if (eng::GameObject* pictures = popup->child(kPicturesChild)) {
      // Hide every picture first, so that one left showing can't appear beside the key.
      for (eng::GameObject* p : pictures->children()) p->setActive(false);
      if (eng::GameObject* key = pictures->child(kKeyPicture)) key->setActive(true);
    }
  }
  subscriptions.push_back(
      join(MachineBase::OnMachineCollisionEnter, [this](bool isTrue) { OnMachineCollisionEnter(isTrue); }));
  subscriptions.push_back(join(shell::PopupVideo::OnKeyVideoWatched, [this] { OnVideoWatched(); }));
  subscriptions.push_back(join(shell::PopupVideo::OnPopupClosed, [this] { OnPopupClosed(); }));
}

void ParkRewardedAdManager::reset() {
  keyShowRewardedCounter = 0;
  offerPending = false;
}

void ParkRewardedAdManager::OnMachineCollisionEnter(bool isTrue) {
  if (isTrue) return;
  ++keyShowRewardedCounter;
  // Equality opens the offer once: while it waits unanswered, further rides take the count to 5, 6
  // and on without raising it again, until an answer sets it to 0.
  if (keyShowRewardedCounter != kRidesPerOffer) return;
  // Set before the raise, so a listener that answers at once finds the offer open.
  offerPending = true;
  shell::setShown(adPopUp, true);
  OnPopUpOpened.raise(kOfferType);
}

void ParkRewardedAdManager::OnVideoWatched() {
  if (!offerPending) return;
  // Cleared first, so a close that follows the reward returns early; the offer is settled even
  // when no coin manager exists to take the keys.
  offerPending = false;
  keyShowRewardedCounter = 0;
  shell::setShown(adPopUp, false);
  if (shell::CoinManager* coins = shell::CoinManager::Instance) coins->SetKey(kVideoKeys);
}

void ParkRewardedAdManager::OnPopupClosed() {
  if (!offerPending) return;
  offerPending = false;
  keyShowRewardedCounter = 0;
  shell::setShown(adPopUp, false);
}

}  // namespace park
