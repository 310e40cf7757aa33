// Sounds of the paint scene; only listens. Every sound plays through one
// audio source after a delay (a later one cuts off the one playing):
//   a pot or can picked        paintBoxSelectClip   1.2 s
//   a sticker picked           stickerSelectedClip  1.2 s
//   a mark put on the paper    paperPaintClip       0.01 s
//   a candy paid to the spray area  paintBoxSelectClip  0 s (next frame)
//   the spray area opens       unlockAferinClip     0 s
//   the photo                  takePhotoClip 1 s, childHappyClip 1.6 s
// Joins when the scene starts, leaves when disabled.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

namespace paint {

class PaintSoundManager : public eng::Component {
 public:
  static constexpr float kPickDelay = 1.2f;
  static constexpr float kPaperDelay = 0.01f;
  static constexpr float kShutterDelay = 1.0f;
  static constexpr float kHappyDelay = 1.6f;

  eng::Ref<eng::AudioSource> audioSource;
  std::string paintBoxSelectClip;
  std::string paperPaintClip;
  std::string stickerSelectedClip;
  std::string takePhotoClip;
  std::string childHappyClip;
  std::string unlockAferinClip;

  eng::Routine PlaySoundDelayed(std::string audioClip, float delayTime);

 protected:
  void onStart() override;
  void onDisable() override { subscriptions.clear(); }

 private:
  void later(const std::string& clip, float delay) { startRoutine(PlaySoundDelayed(clip, delay)); }
  std::vector<eng::Subscription> subscriptions;
};

}  // namespace paint
