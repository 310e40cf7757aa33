// Particles of the park; only listens. The key burst plays over the HUD at
// the end of every ride and when a key video has been watched, and stops
// 1 s later; the splash plays when the character lands in the pool.
//
// The key burst is a piece of the persistent HUD ("keyParticle" under
// "Canvas_kv_game", built by the park's HUD extension), found when the
// scene starts: a scene object moved under the persistent canvas would
// outlive the scene and pile up visit after visit.
// Joins when enabled, leaves when disabled.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

namespace park {

class ParkParticleManager : public eng::Component {
 public:
  static constexpr const char* kKeyParticleName = "keyParticle";
  static constexpr float kKeyBurstSeconds = 1.0f;

  eng::Ref<eng::ParticleSystem> keyParticle;
  eng::Ref<eng::ParticleSystem> poolParticle;

  void OnKeyParticle();
  void OnPoolParticle();

 protected:
  void onStart() override;
  void onEnable() override;
  void onDisable() override;

 private:
  eng::Routine StopKeyBurst(uint64_t burst);
  std::vector<eng::Subscription> subscriptions;
  uint64_t bursts = 0;  // the latest burst is the one that stops
};

}  // namespace park
