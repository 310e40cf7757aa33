// Sounds of the park; only listens. Ride and payment sounds play on
// audioSource, each cutting off what it was playing (a count-up click per key
// paid, the unlock chime 0.1 s after the last key so that it replaces the
// last click, the coin sound at the end of each ride, one sound per ride);
// the tap's result (right or wrong) plays on audioSourceTiming, alongside
// the ride's own sound. The basketball has no sound of its own here.
// Joins when the scene starts, leaves when destroyed.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

namespace park {

class ParkSoundManager : public eng::Component {
 public:
  static constexpr float kUnlockDelay = 0.1f;

  eng::Ref<eng::AudioSource> audioSource;
  eng::Ref<eng::AudioSource> audioSourceTiming;
  std::string goldClip;
  std::string horseClip;
  std::string slideClip;
  std::string swingClip;
  std::string jumpClip;
  std::string trainClip;
  std::string upCountingClip;
  std::string unlockClip;
  std::string correctClip;
  std::string wrongClip;

  // Waits `delayTime`, then plays `audioClip` on audioSource from its start
  // (a delay of 0 plays at once).
  void PlaySoundDelayed(const std::string& audioClip, float delayTime);

 protected:
  void onStart() override;

 private:
  eng::Routine PlayLater(std::string audioClip, float delayTime);
  static void playOn(eng::AudioSource* source, const std::string& clip);
  std::vector<eng::Subscription> subscriptions;
};

}  // namespace park
