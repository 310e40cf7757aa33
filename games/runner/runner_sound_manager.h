// The runner's sounds: gold and food at once on the pickup source; a power-up
// going on, an obstacle hit and a new record on the main source through
// PlaySoundDelayed (wait, 0 meaning the next frame, then play the clip from
// its start, cutting off what that source was playing), the happy or sad
// child following. Presentation only.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

namespace runner {

class RunnerSoundManager : public eng::Component {
 public:
  static constexpr float kChildHappyDelay = 0.7f;
  static constexpr float kChildSadDelay = 0.5f;

  eng::Ref<eng::AudioSource> audioSource;      // main source
  eng::Ref<eng::AudioSource> audioSourceGold;  // pickups
  std::string goldClip;
  std::string foodClip;
  std::string powerUpClip;
  std::string obstacleClip;
  std::string highscoreClip;
  std::string childHappyClip;
  std::string childSadClip;

  void OnGoldCollision();
  void OnFoodCollision();
  void OnPowerUp(bool on);
  void OnObstacleCollision();
  void OnHighScoreChanged(bool changedOnce);

 protected:
  void onStart() override;
  void onDisable() override;

 private:
  void playOnPickupSource(const std::string& clip);
  eng::Routine PlaySoundDelayed(std::string audioClip, float delayTime);
  std::vector<eng::Subscription> subscriptions;
};

}  // namespace runner
