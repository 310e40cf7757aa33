/*
 * Works out where the main camera should stand and how it should turn, then applies that pose at
 * once or hands it to MoveRotate. Two pure helpers give the position and the angles, and the other
 * methods combine them. The pose is computed once per call, so a target that moves later is not
 * followed.
 */
#include "kit/camera_looker.h"

#include <glm/geometric.hpp>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace kit {

namespace {
eng::GameObject* cameraObject(eng::World& world) {
  eng::Camera* camera = world.mainCamera();
  return camera ? &camera->gameObject() : nullptr;
}
}  // namespace

// With destination at the origin, looking (0, -1, 1) and distance 8, the result is about (0, 5.66,
// -5.66): above and behind, looking down and forward.
eng::Vec3 CameraLooker::getLookingToPosition(eng::Vec3 destination, eng::Vec3 looking, float distance) {
  // Dividing by the length makes distance count in world units however long looking is; the check
  // avoids a division by zero.
  const float length = glm::length(looking);
  const eng::Vec3 direction = length > 0 ? looking / length : eng::kForward;
  return destination - distance * direction;
}

eng::Vec3 CameraLooker::getLookingAngle(eng::Vec3 direction) {
  return eng::eulerFromQuat(eng::lookRotation(direction, eng::kUp));
}

void CameraLooker::lookAt(eng::World& world, eng::Vec3 destination, eng::Vec3 looking, float distance) {
  eng::GameObject* camera = cameraObject(world);
  if (!camera) return;
  const eng::Vec3 position = getLookingToPosition(destination, looking, distance);
  camera->transform().setPosition(position);
  // The angles come from the new position, not the old one. distance must not be 0, or there is no
  // direction left to look along.
  camera->transform().setEulerAngles(getLookingAngle(destination - position));
}

void CameraLooker::lookAt(const eng::GameObject& obj) {
  eng::GameObject* camera = cameraObject(obj.world());
  if (!camera) return;
  camera->transform().setEulerAngles(getLookingAngle(obj.transform().position() - camera->transform().position()));
}

void CameraLooker::moveCameraToLooking(eng::World& world, eng::Vec3 destination, eng::Vec3 looking, float distance,
                                       float duration, Action onFinish, const InterpolationMain& curve) {
  eng::GameObject* camera = cameraObject(world);
  // Without a camera no move starts, so onFinish is not called.
  if (!camera) return;
  const eng::Vec3 to = getLookingToPosition(destination, looking, distance);
  const eng::Vec3 angles = getLookingAngle(destination - to);
  MoveRotate::moveRotate(*camera, to.x, to.y, to.z, angles.x, angles.y, angles.z, duration, std::move(onFinish), curve);
}

void CameraLooker::moveCameraToLooking(const eng::GameObject& obj, float fromX, float fromY, float fromZ,
                                       float duration, Action onFinish, const InterpolationMain& curve) {
  eng::GameObject* camera = cameraObject(obj.world());
  if (!camera) return;
  const eng::Vec3 from{fromX, fromY, fromZ};
  // Aimed from the end point, so the object is faced on arrival, not necessarily on the way.
  const eng::Vec3 angles = getLookingAngle(obj.transform().position() - from);
  MoveRotate::moveRotate(*camera, from.x, from.y, from.z, angles.x, angles.y, angles.z, duration, std::move(onFinish),
                         curve);
}

void CameraLooker::moveCameraToLookingFrom(eng::World& world, eng::Vec3 destination, eng::Vec3 from, float duration,
                                           Action onFinish, const InterpolationMain& curve, float angleXOffset,
                                           float angleYOffset, float angleZOffset) {
  eng::GameObject* camera = cameraObject(world);
  if (!camera) return;
  // The offsets are added to the finished Euler angles, axis by axis, not applied as a further
  // rotation.
  const eng::Vec3 angles = getLookingAngle(destination - from) + eng::Vec3{angleXOffset, angleYOffset, angleZOffset};
  MoveRotate::moveRotate(*camera, from.x, from.y, from.z, angles.x, angles.y, angles.z, duration, std::move(onFinish),
                         curve);
}

}  // namespace kit
