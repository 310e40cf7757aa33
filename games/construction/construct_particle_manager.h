// Particles of the construction scene; only listens. Each delivered unit
// bursts the particle system of its material (children 0 wood, 1 stone,
// 2 iron of hitParticleParent) above the character; a finished building
// bursts above its roof; each heap item that reaches the character sparkles
// above it; a capacity upgrade sparkles on the character.
// Joins when enabled, leaves when disabled.
#pragma once

#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

namespace construction {

class ConstructParticleManager : public eng::Component {
 public:
  static constexpr float kHitHeight = 2.0f;
  static constexpr float kCompleteHeight = 14.0f;
  static constexpr float kCompleteForward = -7.0f;

  eng::Ref<eng::ParticleSystem> collectParticle;
  eng::Ref<eng::ParticleSystem> buildingCompleteParticle;
  eng::Ref<eng::ParticleSystem> capacityUpgradeParticle;
  eng::ObjectRef hitParticleParent;

  void OnCollectibleHitBuilding(eng::GameObject& playerObject, int kind);
  void OnBuildingCompleted(eng::GameObject& building);
  void OnCollectibleArrived(eng::GameObject& item);
  void OnFoodUpgraded(int food);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  std::vector<eng::Subscription> subscriptions;
};

}  // namespace construction
