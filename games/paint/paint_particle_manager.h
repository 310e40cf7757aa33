// Particle effects of the paint scene; only listens. The photo's particles
// play 1.2 s after OnPhotoTaken (with the flash), a picked pot's own effect
// 1.2 s after the pick (cans and stickers have none), and the candy burst on
// the HUD plays for 1 s when the candy video pays out.
//
// The candy burst is moved under the HUD canvas "Canvas_kv_game" (at its
// centre) when the scene starts. That canvas outlives the scene, so the
// burst is destroyed with this manager; otherwise every visit would leave
// one more on the HUD.
// Joins when the scene starts, leaves when disabled.
#pragma once

#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

namespace paint {

class PaintParticleManager : public eng::Component {
 public:
  static constexpr const char* kCanvasName = "Canvas_kv_game";
  static constexpr float kPlayDelay = 1.2f;
  static constexpr float kCandySeconds = 1.0f;

  eng::Ref<eng::ParticleSystem> takePhotoParticle;
  eng::Ref<eng::ParticleSystem> candyParticle;
  eng::Ref<eng::ParticleSystem> paintBoxParticle;  // the effect of the pot picked last

  void PhotoTake() { startRoutine(PlayPhotoParticle()); }
  void PaintBoxParticle(eng::GameObject& pot);
  void OnCandyParticle();

 protected:
  void onStart() override;
  void onDisable() override { subscriptions.clear(); }
  void onDestroy() override;

 private:
  eng::Routine PlayPhotoParticle();
  eng::Routine PlayPaintParticle();
  eng::Routine StopCandyParticle();
  std::vector<eng::Subscription> subscriptions;
};

}  // namespace paint
