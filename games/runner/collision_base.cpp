#include "games/runner/collision_base.h"

#include "games/runner/path_creator.h"
#include "games/runner/player_creator.h"

namespace runner {

void RunnerCollisionBase::onEnable() {
  playerCreated = join(PlayerCreator::OnPlayerCreated, [this](eng::GameObject* player) { playerObject = player; });
  pathCreated = join(PathCreator::OnPathCreated, [this](eng::GameObject*, float speed) {
    // The speed never drops below the run's start; a zero would make the duration endless.
    if (speed > 0.0f) powerDestroyTime = kPowerSecondsAtSpeedOne / speed;
  });
}

void RunnerCollisionBase::onDisable() {
  playerCreated.reset();
  pathCreated.reset();
}

}  // namespace runner
