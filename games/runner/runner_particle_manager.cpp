/*
 * Maps the runner's collision events to particle systems. Events that carry a position go to
 * burstAt, which moves a system there and plays it; events that carry a player and an on flag go
 * to effect, which hangs a system on the character and switches it. The subscriptions made at
 * start last until onDisable.
 */
#include "games/runner/runner_particle_manager.h"

#include "engine/scene/game_object.h"
#include "games/runner/obstacles.h"
#include "games/runner/pickups.h"

namespace runner {

void RunnerParticleManager::onStart() {
  subscriptions.push_back(
      join(GoldCollision::OnGoldCollision, [this](const eng::Vec3& p) { burstAt(goldCollectParticle.get(), p); }));
  // Food shares the gold particle, so each new pickup of either kind moves the same system.
  subscriptions.push_back(
      join(FoodCollision::OnFoodCollision, [this](const eng::Vec3& p) { burstAt(goldCollectParticle.get(), p); }));
  subscriptions.push_back(join(ObstacleCollisionBase::OnObstacleCollision,
                               [this](const eng::Vec3& p) { burstAt(obstacleParticle.get(), p); }));
  subscriptions.push_back(join(MagnetCollision::OnMagnetCollision, [this](eng::GameObject* player, bool on) {
    effect(magnetCollectParticle.get(), player, kMagnetOffset, on);
  }));
  subscriptions.push_back(join(ShieldCollision::OnShieldCollision, [this](eng::GameObject* player, bool on) {
    effect(shieldCollectParticle.get(), player, kShieldOffset, on);
  }));
  subscriptions.push_back(join(SpeedCollision::OnSpeedCollision, [this](eng::GameObject* player, bool on) {
    effect(speedParticle.get(), player, kSpeedOffset, on);
  }));
}

void RunnerParticleManager::onDisable() { subscriptions.clear(); }

void RunnerParticleManager::burstAt(eng::ParticleSystem* particle, const eng::Vec3& position) {
  if (!particle) return;
  particle->transform().setPosition(position);
  particle->play();
}

void RunnerParticleManager::effect(eng::ParticleSystem* particle, eng::GameObject* player, const eng::Vec3& offset,
                                   bool on) {
  if (!particle) return;
  eng::GameObject& o = particle->gameObject();
  // Reparents only when the parent differs; with a null or destroyed player the effect keeps its
  // parent but is still placed and switched.
  if (player && !player->isDestroyed() && o.parent() != player) o.setParent(player, false);
  o.transform().setLocalPosition(offset);
  if (on) {
    o.setActive(true);
    particle->play();
  } else {
    particle->stop();
    o.setActive(false);
  }
}

}  // namespace runner
