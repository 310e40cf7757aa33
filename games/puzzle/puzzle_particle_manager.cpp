/*
 * Plays particle bursts in answer to the target creator's box and level events. The channels are
 * joined on start and left on disable, so a disabled component starts no burst.
 */
#include "games/puzzle/puzzle_particle_manager.h"

#include "engine/scene/game_object.h"
#include "games/puzzle/puzzle_target_creator.h"

namespace puzzle {

void PuzzleParticleManager::onStart() {
  level = join(PuzzleTargetCreator::OnLevelCompleted, [this] { OnLevelCompleted(); });
  box = join(PuzzleTargetCreator::OnBoxCompleted, [this] { OnBoxCompleted(); });
}

void PuzzleParticleManager::onDisable() {
  level.reset();
  box.reset();
}

void PuzzleParticleManager::OnBoxCompleted() {
  if (eng::ParticleSystem* p = boxCompleteParticle.get()) p->play();
}

void PuzzleParticleManager::OnLevelCompleted() {
  eng::GameObject* holder = levelCompleteParticle.get();
  if (!holder) return;
  // A missing child or particle system is skipped, and the other burst still plays.
  for (size_t i : {size_t{0}, size_t{1}})
    if (eng::GameObject* c = holder->child(i))
      if (auto* p = c->getComponent<eng::ParticleSystem>()) p->play();
}

}  // namespace puzzle
