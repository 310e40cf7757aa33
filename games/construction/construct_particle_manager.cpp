/*
 * Moves the scene's shared particle systems to where something happened and plays them. Events
 * from buildings, heaps and the food popup arrive through channels joined in onEnable. The
 * handlers work alike: check the references, set the position, then play, so that a reused system
 * never bursts at its previous place.
 */
#include "games/construction/construct_particle_manager.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "games/construction/building_manager.h"
#include "games/construction/collectible.h"
#include "games/construction/food_stock.h"

namespace construction {

namespace {
// Must match the character's object name in the scene; when nothing is found, the pickup and
// upgrade sparkles are skipped while the other two effects still work.
constexpr const char* kPlayerName = "kivora child_girl_boy_rr";
}

void ConstructParticleManager::onEnable() {
  subscriptions.push_back(join(BuildingManager::OnCollectibleHitBuilding,
                               [this](eng::GameObject& p, int k) { OnCollectibleHitBuilding(p, k); }));
  subscriptions.push_back(
      join(BuildingManager::OnBuildingCompleted, [this](eng::GameObject& b) { OnBuildingCompleted(b); }));
  subscriptions.push_back(
      join(CollectibleBase::OnCollectibleHitPlayer, [this](eng::GameObject& i) { OnCollectibleArrived(i); }));
  subscriptions.push_back(join(FoodPopUp::OnFoodUpgraded, [this](int food) { OnFoodUpgraded(food); }));
}

// Dropping the subscriptions here lets onEnable join again without doubling a handler.
void ConstructParticleManager::onDisable() { subscriptions.clear(); }

void ConstructParticleManager::OnCollectibleHitBuilding(eng::GameObject& playerObject, int kind) {
  eng::GameObject* parent = hitParticleParent.get();
  // A negative kind would turn into a huge index in the cast to size_t below.
  if (!parent || kind < 0) return;
  const eng::Transform& p = playerObject.transform();
  // The parent carries the burst of each material, so placing it once serves whichever child is
  // played.
  parent->transform().setPosition(p.position() + eng::Vec3{0.0f, kHitHeight, 0.0f});
  parent->transform().setRotation(p.rotation());
  if (eng::GameObject* burst = parent->child(static_cast<size_t>(kind)))
    if (auto* particles = burst->getComponent<eng::ParticleSystem>()) particles->play();
}

void ConstructParticleManager::OnBuildingCompleted(eng::GameObject& building) {
  eng::ParticleSystem* particles = buildingCompleteParticle.get();
  if (!particles) return;
  // The offset is added along world axes and ignores the building's rotation: a building at (5, 0,
  // 10) bursts at (5, 14, 3).
  particles->transform().setPosition(building.transform().position() +
                                     eng::Vec3{0.0f, kCompleteHeight, kCompleteForward});
  particles->play();
}

void ConstructParticleManager::OnCollectibleArrived(eng::GameObject&) {
  // Items land just above the character; the item itself may already sit
  // under a heap shrunk to nothing, so the sparkle is placed by the character.
  eng::ParticleSystem* particles = collectParticle.get();
  eng::GameObject* player = world().find(kPlayerName);
  if (!particles || !player) return;
  particles->transform().setPosition(player->transform().position() + eng::Vec3{0.0f, kHitHeight, 0.0f});
  particles->play();
}

void ConstructParticleManager::OnFoodUpgraded(int) {
  eng::ParticleSystem* particles = capacityUpgradeParticle.get();
  eng::GameObject* player = world().find(kPlayerName);
  if (!particles || !player) return;
  particles->transform().setPosition(player->transform().position() + eng::Vec3{0.0f, kHitHeight, 0.0f});
  particles->play();
}

}  // namespace construction
