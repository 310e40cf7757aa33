/*
 * Glides its object to a requested view with two tweens of equal length, one for position, one for
 * rotation.
 */
#include "shell/camera_manager.h"

#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"

namespace shell {

void CameraManager::ArrangeCamera(eng::Vec3 position, eng::Vec3 rotation) {
  eng::tween::moveTo(gameObject(), position, moveTime).ease(eng::Ease::OutQuad);
  eng::tween::rotateTo(gameObject(), rotation, moveTime).ease(eng::Ease::OutQuad);
}

}  // namespace shell
