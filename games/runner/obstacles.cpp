/*
 * Turns an unshielded contact into the end of the run and rolls the barrels. The shield channel
 * only sets a flag, which Interact reads at the moment of contact. Interact announces the hit
 * before it removes the box collider, whose absence then marks the character as already hit; the
 * end of the knock-back strips it.
 */
#include "games/runner/obstacles.h"

#include "engine/physics/physics.h"
#include "engine/render/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "games/runner/path_movement.h"
#include "games/runner/pickups.h"

namespace runner {

void ObstacleCollisionBase::onStart() {
  shield = join(ShieldCollision::OnShieldCollision, [this](eng::GameObject*, bool on) { isShieldActive = on; });
}

void ObstacleCollisionBase::onDisable() {
  shield.reset();
  RunnerCollisionBase::onDisable();
}

void ObstacleCollisionBase::Interact() {
  if (isShieldActive) return;
  eng::GameObject* player = playerObject.get();
  if (!player) return;
  auto* box = player->getComponent<eng::BoxCollider>();
  if (!box) return;  // the run has ended already
  OnRunnerAnimationInteract.raise("isDead", true);
  const eng::Vec3 at = player->transform().position();
  OnObstacleCollision.raise(at);
  box->destroy();
  // Held as a reference, since the character may be gone when the tween ends.
  eng::ObjectRef hit = player;
  eng::tween::moveAxisTo(*player, 0, at.x - kKnockBack, kKnockBackSeconds).onComplete(*this, [hit] {
    if (eng::GameObject* p = hit.get()) strip(*p);
  });
}

void ObstacleCollisionBase::strip(eng::GameObject& player) {
  // Indices 0 to 2 stay. Counting up works only while destroy() leaves the child list unchanged;
  // an immediate removal would make the loop skip children.
  for (size_t i = kModelChildren; i < player.childCount(); ++i) player.child(i)->destroy();
  player.destroyComponentsExcept([](const eng::Component& c) { return dynamic_cast<const eng::Animator*>(&c); });
}

void Barel::onStart() {
  ObstacleCollisionBase::onStart();
  run = gameObject().getComponentInParent<PathMovement>();
  homePosition = transform().localPosition();
  homeRotation = transform().localRotation();
  if (eng::GameObject* segment = gameObject().parent()) segmentPlace = segment->transform().localPosition();
}

void Barel::onTick() {
  // Laid again: back to its own place, or it would drift ever further from it.
  if (eng::GameObject* segment = gameObject().parent())
    if (segment->transform().localPosition() != segmentPlace) {
      // The track's motion moves the segment's parent, so this local position changes only when
      // PathCreator places the segment; an exact comparison is therefore enough.
      segmentPlace = segment->transform().localPosition();
      transform().setLocalPosition(homePosition);
      transform().setLocalRotation(homeRotation);
    }
  // It waits for the run like the track does, so it never reaches a child who has not started.
  const PathMovement* movement = run.get();
  if (!movement || !movement->isGameStarted || movement->isGameEnded) return;
  // Tested before the step, so the last step may end slightly below the limit.
  if (transform().localPosition().x <= kRestX) return;
  const float dt = world().time().deltaTime;
  transform().setLocalRotation(transform().localRotation() *
                               glm::angleAxis(glm::radians(barrelTurnSpeed * dt), eng::kForward));
  transform().translate({-barrelSpeed * dt, 0.0f, 0.0f});
}

}  // namespace runner
