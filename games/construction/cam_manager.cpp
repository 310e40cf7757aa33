/*
 * Looks the character up by name once at start, keeps the reference and gives the camera rig both
 * its targets.
 */
#include "games/construction/cam_manager.h"

#include "engine/render/virtual_camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace construction {

void CamManager::onStart() {
  eng::GameObject* player = world().find(kPlayerName);
  playerObject = player;
  if (auto* rig = gameObject().getComponent<eng::VirtualCamera>()) {
    rig->follow = player;
    rig->lookAt = player;
  }
}

}  // namespace construction
