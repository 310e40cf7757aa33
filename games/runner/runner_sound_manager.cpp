/*
 * Plays clips on two sources in answer to the runner's events. Pickups go straight to
 * audioSourceGold, while power-ups, obstacle hits and records start PlaySoundDelayed routines that
 * share audioSource. Each play replaces that source's clip, so the delays decide the order in
 * which a pair is heard.
 */
#include "games/runner/runner_sound_manager.h"

#include "games/runner/obstacles.h"
#include "games/runner/pickups.h"
#include "games/runner/score_manager.h"

namespace runner {

void RunnerSoundManager::onStart() {
  subscriptions.push_back(join(GoldCollision::OnGoldCollision, [this](const eng::Vec3&) { OnGoldCollision(); }));
  subscriptions.push_back(join(FoodCollision::OnFoodCollision, [this](const eng::Vec3&) { OnFoodCollision(); }));
  const auto powerUp = [this](eng::GameObject*, bool on) { OnPowerUp(on); };
  subscriptions.push_back(join(MagnetCollision::OnMagnetCollision, powerUp));
  subscriptions.push_back(join(SpeedCollision::OnSpeedCollision, powerUp));
  subscriptions.push_back(join(ShieldCollision::OnShieldCollision, powerUp));
  subscriptions.push_back(
      join(ObstacleCollisionBase::OnObstacleCollision, [this](const eng::Vec3&) { OnObstacleCollision(); }));
  subscriptions.push_back(
      join(ScoreManager::OnHighScoreChanged, [this](int, bool changedOnce) { OnHighScoreChanged(changedOnce); }));
}

void RunnerSoundManager::onDisable() { subscriptions.clear(); }

void RunnerSoundManager::playOnPickupSource(const std::string& clip) {
  if (eng::AudioSource* source = audioSourceGold.get()) {
    source->clip = clip;
    source->play();
  }
}

void RunnerSoundManager::OnGoldCollision() { playOnPickupSource(goldClip); }
void RunnerSoundManager::OnFoodCollision() { playOnPickupSource(foodClip); }

void RunnerSoundManager::OnPowerUp(bool on) {
  if (!on) return;
  startRoutine(PlaySoundDelayed(powerUpClip, 0.0f));
  // Both routines wait side by side, so this clip starts about 0.7 s after the power-up goes on,
  // not 0.7 s after the first clip ends.
  startRoutine(PlaySoundDelayed(childHappyClip, kChildHappyDelay));
}

void RunnerSoundManager::OnObstacleCollision() {
  startRoutine(PlaySoundDelayed(obstacleClip, 0.0f));
  startRoutine(PlaySoundDelayed(childSadClip, kChildSadDelay));
}

void RunnerSoundManager::OnHighScoreChanged(bool changedOnce) {
  // The start-up announcement and later improvements in a run carry false, so only the first
  // record sounds.
  if (changedOnce) startRoutine(PlaySoundDelayed(highscoreClip, 0.0f));
}

// The clip name is taken by value because the routine outlives the call that starts it; a
// reference could dangle after the wait.
eng::Routine RunnerSoundManager::PlaySoundDelayed(std::string audioClip, float delayTime) {
  co_await eng::seconds(delayTime);
  if (eng::AudioSource* source = audioSource.get()) {
    source->clip = audioClip;
    source->play();
  }
}

}  // namespace runner
