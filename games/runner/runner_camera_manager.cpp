/*
 * Listens from onStart for the announced character and points the VirtualCamera on this object at
 * it; without such a component the announcement has no effect.
 */
#include "games/runner/runner_camera_manager.h"

#include "engine/render/virtual_camera.h"
#include "engine/scene/game_object.h"
#include "games/runner/player_creator.h"

namespace runner {

void RunnerCameraManager::onStart() {
  playerCreated = join(PlayerCreator::OnPlayerCreated, [this](eng::GameObject* p) { OnPlayerCreated(p); });
}

void RunnerCameraManager::onDisable() { playerCreated.reset(); }

void RunnerCameraManager::OnPlayerCreated(eng::GameObject* player) {
  if (auto* rig = gameObject().getComponent<eng::VirtualCamera>()) rig->follow = player;
}

}  // namespace runner
