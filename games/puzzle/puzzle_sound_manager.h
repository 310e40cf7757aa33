// The puzzle's sounds, all on one audio source, each through
// PlaySoundDelayed (wait, then play the clip from its start, cutting off what
// was playing): a touch, a correct and a wrong drop, a full box (then the
// happy child 0.7 s later) and the level complete (then the praise 1 s
// later). Presentation only.
#pragma once

#include <string>

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

namespace puzzle {

class PuzzleSoundManager : public eng::Component {
 public:
  static constexpr float kChildHappyDelay = 0.7f;
  static constexpr float kPraiseDelay = 1.0f;

  eng::Ref<eng::AudioSource> audioSource;
  std::string touchClip;
  std::string correctClip;
  std::string wrongClip;
  std::string boxFullClip;
  std::string levelCompleteClip;
  std::string childHappyClip;
  std::string aferinClip;  // praise

  void OnItemChecked();
  void OnItemCheckedWrong();
  void OnPuzzleItemTouched();
  void OnBoxCompleted();
  void OnLevelCompleted();

 protected:
  void onStart() override;
  void onDisable() override;

 private:
  eng::Routine PlaySoundDelayed(std::string audioClip, float delayTime);
  std::vector<eng::Subscription> subscriptions;
};

}  // namespace puzzle
