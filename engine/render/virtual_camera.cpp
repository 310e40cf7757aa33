/*
 * Places the rig from its targets, then copies its pose to the main camera.
 */
#include "engine/render/virtual_camera.h"

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace eng {

void VirtualCamera::apply() {
  Transform& rig = transform();
  if (GameObject* target = follow.get()) rig.setPosition(target->transform().position() + followOffset);
  // Runs after the move, so the rig turns from its new position to the target.
  if (GameObject* target = lookAt.get()) rig.lookAt(target->transform().position());
  Camera* camera = world().mainCamera();
  if (!camera || &camera->gameObject() == &gameObject()) return;
  Transform& t = camera->transform();
  t.setPosition(rig.position());
  t.setRotation(rig.rotation());
}

}  // namespace eng
