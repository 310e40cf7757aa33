#include "games/runner/score_manager.h"

#include <cmath>
#include <limits>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "games/runner/path_movement.h"
#include "games/runner/pickups.h"

namespace runner {

namespace {
constexpr int32_t kMaxScore = std::numeric_limits<int32_t>::max();

int32_t wholeScore(double exact) {
  if (!(exact > 0.0)) return 0;
  if (exact >= static_cast<double>(kMaxScore)) return kMaxScore;
  return static_cast<int32_t>(exact);  // towards zero
}
}  // namespace

std::optional<int32_t> ScoreManager::savedHighScore(const eng::Store& store) {
  if (!store.hasKey(kHighScoreKey)) return std::nullopt;
  // The store converts what it reads; a best is usable only if it reads the
  // same as an int and as a float (no text, no fraction, in range) and is not negative.
  if (!store.getString(kHighScoreKey).empty()) return std::nullopt;
  const int32_t asInt = store.getInt(kHighScoreKey);
  const float asFloat = store.getFloat(kHighScoreKey);
  if (static_cast<float>(asInt) != asFloat || asInt < 0) return std::nullopt;
  return asInt;
}

void ScoreManager::onStart() {
  speed = join(SpeedCollision::OnSpeedCollision, [this](eng::GameObject* p, bool on) { OnSpeedCollision(p, on); });
  eng::Store& store = world().store();
  const std::optional<int32_t> saved = savedHighScore(store);
  if (!saved) store.setInt(kHighScoreKey, 0);  // missing or damaged
  best = saved.value_or(0);
  // A best of 0 is no record to beat: the first run that scores sets it silently.
  isFirst = best == 0;
  OnHighScoreChanged.raise(best, false);
  // The score label still shows the last run's score otherwise.
  OnScoreChanged.raise(0);
}

void ScoreManager::onDisable() { speed.reset(); }

void ScoreManager::OnSpeedCollision(eng::GameObject*, bool on) { speedMultiplier = on ? kSpeedMultiplier : 1; }

void ScoreManager::onTick() {
  const auto* movement = gameObject().getComponent<PathMovement>();
  if (!movement || !movement->isGameStarted || movement->isGameEnded) return;
  scoreFloat += static_cast<double>(world().time().deltaTime) * movement->forwardMovementSpeed * speedMultiplier;
  score = wholeScore(scoreFloat);
  OnScoreChanged.raise(score);
  if (best < score) {
    world().store().setInt(kHighScoreKey, score);
    best = score;
    if (!isFirst) {
      OnHighScoreChanged.raise(best, highScoreChangedOnce);
      highScoreChangedOnce = false;
    }
  }
}

}  // namespace runner
