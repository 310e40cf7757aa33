/*
 * Resolves the character by name, falling back to findAnywhere when find gives null, and keeps it
 * in instantiatedPlayer for the routine to raise later.
 */
#include "games/runner/player_creator.h"

#include "control/character_setup.h"
#include "engine/scene/world.h"

namespace runner {

void PlayerCreator::onStart() {
  eng::GameObject* player = world().find(control::kPlayerName);
  instantiatedPlayer = player ? player : world().findAnywhere(control::kPlayerName);
  startRoutine(Announce());
}

eng::Routine PlayerCreator::Announce() {
  co_await eng::seconds(kAnnounceDelay);
  OnPlayerCreated.raise(instantiatedPlayer.get());
}

}  // namespace runner
