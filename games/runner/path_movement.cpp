#include "games/runner/path_movement.h"

#include "control/swerve_input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "games/runner/obstacles.h"
#include "games/runner/pickups.h"
#include "shell/coin_manager.h"
#include "shell/popup_video.h"
#include "shell/scene_index.h"
#include "shell/ui_manager.h"

namespace runner {

void PathMovement::onEnable() {
  subscriptions.push_back(join(control::SwerveInput::OnInputDown, [this] { OnInputDown(); }));
  subscriptions.push_back(
      join(ObstacleCollisionBase::OnObstacleCollision, [this](const eng::Vec3& p) { OnObstacleCollision(p); }));
  subscriptions.push_back(join(shell::PopupVideo::OnRunnerGoldVideoWatched, [this] { OnRunnerGoldVideoWatched(); }));
  subscriptions.push_back(join(shell::PopupVideo::OnPopupClosed, [this] { OnPopupClosed(); }));
  subscriptions.push_back(join(GoldCollision::OnGoldCollision, [this](const eng::Vec3& p) { OnGoldCollision(p); }));
}

void PathMovement::onDisable() { subscriptions.clear(); }

void PathMovement::onStart() {
  if (eng::GameObject* panel = world().find("Panel")) adPopUp = panel->child(kPopupChild);
  eng::GameObject* popup = adPopUp.get();
  if (!popup) return;
  if (eng::GameObject* video = popup->child(kVideoButtonChild)) shell::setText(video->child(0), kOfferLabel);
  if (eng::GameObject* pictures = popup->child(kPicturesChild)) {
    // Everything is hidden first, so that only the gold picture shows, whatever was left visible
    // before.
    for (eng::GameObject* p : pictures->children()) p->setActive(false);
    if (eng::GameObject* gold = pictures->child(kGoldPicture)) gold->setActive(true);
  }
}

void PathMovement::onTick() {
  if (!isGameStarted || isGameEnded) return;
  transform().translate(-transform().right() * (world().time().deltaTime * forwardMovementSpeed));
}

// Further touches change nothing, and a touch after the end does not move the track again because
// isGameEnded stays set.
void PathMovement::OnInputDown() { isGameStarted = true; }

void PathMovement::OnGoldCollision(const eng::Vec3&) { ++collectedGold; }

void PathMovement::OnObstacleCollision(const eng::Vec3&) {
  if (isGameEnded) return;
  isGameEnded = true;
  // A run without gold has nothing to double: no video for nothing, the
  // next run comes once the child has seen the bump.
  if (collectedGold <= 0) {
    startRoutine(RestartWithoutOffer());
    return;
  }
  OnPopUpOpened.raise(kOfferType);
  shell::PopupVideo::showAmount(adPopUp, collectedGold);  // what the video gives
  shell::setShown(adPopUp, true);
  offerPending = true;
}

eng::Routine PathMovement::RestartWithoutOffer() {
  co_await eng::seconds(kNoOfferSeconds);
  // The home button may have asked for the menu meanwhile.
  if (world().pendingSceneIndex() < 0) world().loadScene(shell::scene::runner);
}

// Checks offerPending rather than isGameEnded, which stays true after the answer and could not
// stop a second payment. With 7 gold collected, this pays 7 on top of the 7 paid during the run.
void PathMovement::OnRunnerGoldVideoWatched() {
  if (!offerPending) return;
  // Each gold was paid once when it was taken; the video pays the run's gold again.
  if (shell::CoinManager* bank = shell::CoinManager::Instance) bank->SetCoin(collectedGold);
  restart();
}

void PathMovement::OnPopupClosed() {
  if (!offerPending) return;
  restart();
}

void PathMovement::restart() {
  // Cleared before the load is requested, so an answer that still arrives in this scene is
  // ignored.
  offerPending = false;
  shell::setShown(adPopUp, false);
  world().loadScene(shell::scene::runner);
}

}  // namespace runner
