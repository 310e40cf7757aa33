// The runner's score: the distance the track has moved in this run, counted
// three times over while a speed power-up is on, and the best score ever,
// saved as "HighScore".
//
// When the scene starts it announces the saved best (never as a record, so
// the banner never shows then) and a score of 0. Every frame of a running run
// it announces the score; a frame that beats the best saves it at once and,
// in a run that has a best to beat, announces it: the first time with true
// (the HUD's banner and the record sound), later improvements with false.
// A run with no best to beat (none saved yet, or 0) saves its best silently.
//
// A damaged "HighScore" (negative, text, a fraction, out of range) counts as
// no best: it reads as 0 and is written back as 0 when the scene starts.
// The score stops at the largest int instead of wrapping; it is summed in
// double, so a long run's small steps are not lost to float rounding.
//
// Lives on the track object, beside PathMovement.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/scene/component.h"
#include "engine/store/store.h"

namespace runner {

class ScoreManager : public eng::Component {
 public:
  static inline eng::Channel<int> OnScoreChanged{"ScoreManager.OnScoreChanged"};
  static inline eng::Channel<int, bool> OnHighScoreChanged{"ScoreManager.OnHighScoreChanged"};

  static constexpr const char* kHighScoreKey = "HighScore";
  static constexpr int32_t kSpeedMultiplier = 3;  // while a speed power-up is on

  int32_t score = 0;
  double scoreFloat = 0.0;
  bool highScoreChangedOnce = true;  // the first record of this run is still to come
  bool isFirst = true;               // no best to beat: records are saved silently
  int32_t speedMultiplier = 1;

  // The saved best when it is a usable score (an int of 0 or more), else nothing.
  static std::optional<int32_t> savedHighScore(const eng::Store& store);
  // The best as this run knows it (read when the scene started, then its own).
  int32_t highScore() const { return best; }

  void OnSpeedCollision(eng::GameObject* player, bool on);

 protected:
  void onStart() override;
  void onTick() override;
  void onDisable() override;

 private:
  int32_t best = 0;
  eng::Subscription speed;
};

}  // namespace runner
