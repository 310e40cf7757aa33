/*
 * Hands the character's object to the construct found on the touched collider's own object; each
 * construct decides in Collide what follows.
 */
#include "games/construction/construct_player_manager.h"

#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "games/construction/collidable_construct.h"

namespace construction {

void ConstructPlayerManager::onTriggerEnter(eng::Collider& other) {
  if (auto* target = other.gameObject().getComponent<ICollidableConstruct>()) target->Collide(gameObject());
}

}  // namespace construction
