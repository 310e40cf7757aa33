// The runner's particles: a burst where gold or food was taken and where the
// character hit an obstacle, and an effect on the character while a magnet,
// shield or speed power-up is on. An effect is moved under the character
// (from its child 3 on, so the obstacle's strip and the home button take it
// away) at its offset, shown and played when its power-up goes on, stopped
// and hidden when it goes off. Presentation only.
#pragma once

#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

namespace runner {

class RunnerParticleManager : public eng::Component {
 public:
  static constexpr eng::Vec3 kMagnetOffset{0.0f, 0.185f, 0.0f};  // character units
  static constexpr eng::Vec3 kShieldOffset{0.0f, 0.185f, 0.0f};
  static constexpr eng::Vec3 kSpeedOffset{0.0f, 0.25f, -0.2f};

  eng::Ref<eng::ParticleSystem> goldCollectParticle;
  eng::Ref<eng::ParticleSystem> magnetCollectParticle;
  eng::Ref<eng::ParticleSystem> shieldCollectParticle;
  eng::Ref<eng::ParticleSystem> obstacleParticle;
  eng::Ref<eng::ParticleSystem> speedParticle;

 protected:
  void onStart() override;
  void onDisable() override;

 private:
  static void burstAt(eng::ParticleSystem* particle, const eng::Vec3& position);
  static void effect(eng::ParticleSystem* particle, eng::GameObject* player, const eng::Vec3& offset, bool on);
  std::vector<eng::Subscription> subscriptions;
};

}  // namespace runner
