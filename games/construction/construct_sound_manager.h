// Sounds of the construction scene; only listens. The building-hit clip plays
// during a delivery visit (and is stopped when the finishing sequence starts
// and when the visit ends, which also cuts a long completion clip 1.5 s in);
// each arriving heap item plays the collectible source; a finished building
// and a capacity upgrade play their clips on the main source.
// Joins when enabled, leaves when destroyed.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

namespace construction {

class ConstructSoundManager : public eng::Component {
 public:
  eng::Ref<eng::AudioSource> audioSource;
  eng::Ref<eng::AudioSource> audioSourceCollectible;
  std::string buildingHitClip;
  std::string buildingCompletedClip;
  std::string upgradeClip;

 protected:
  void onEnable() override;

 private:
  void playOn(eng::AudioSource* source, const std::string& clip);
  std::vector<eng::Subscription> subscriptions;
  bool joined = false;
};

}  // namespace construction
