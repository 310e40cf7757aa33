/*
 * Shifts the character sideways between two events of a run: the first press opens the gate and an
 * obstacle hit closes it. onEnable joins the input's vectors, the press channel and the world's
 * registered obstacle channels, so obstacle channels must be registered before then. Further
 * presses cannot reopen an ended run; resetForRun does.
 */
#include "control/player_swerve_movement.h"

#include <algorithm>

#include "control/swerve_input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace control {

namespace {
struct ObstacleChannels {
  std::vector<eng::Channel<eng::Vec3>*> list;
};
}  // namespace

void PlayerSwerveMovement::registerObstacleChannel(eng::World& world, eng::Channel<eng::Vec3>* channel) {
  if (!channel) return;
  auto& list = world.context().get<ObstacleChannels>().list;
  if (std::find(list.begin(), list.end(), channel) == list.end()) list.push_back(channel);
}

const std::vector<eng::Channel<eng::Vec3>*>& PlayerSwerveMovement::obstacleChannels(eng::World& world) {
  return world.context().get<ObstacleChannels>().list;
}

void PlayerSwerveMovement::onCreate() { movementInput = gameObject().getComponent<IMovementInput>(); }

void PlayerSwerveMovement::onEnable() {
  if (!movementInput) movementInput = gameObject().getComponent<IMovementInput>();
  if (IMovementInput* input = movementInput.get())
    subscriptions.push_back(join(input->OnInputInteract, [this](const eng::Vec3& v) { OnInputInteract(v); }));
  subscriptions.push_back(join(SwerveInput::OnInputDown, [this] { OnInputDown(); }));
  for (eng::Channel<eng::Vec3>* channel : obstacleChannels(world()))
    subscriptions.push_back(join(*channel, [this](const eng::Vec3& p) { OnObstacleCollision(p); }));
}

void PlayerSwerveMovement::onDisable() { subscriptions.clear(); }

void PlayerSwerveMovement::OnInputDown() { isGameStarted = true; }

void PlayerSwerveMovement::OnObstacleCollision(const eng::Vec3&) { isGameEnded = true; }

void PlayerSwerveMovement::OnInputInteract(const eng::Vec3& v) {
  if (!isGameStarted || isGameEnded) return;
  eng::Vec3 p = transform().position();
  // With the default speed, v.x = 10 moves z from 0 to -0.5; v.x = 40 would give -2 and is held at
  // -1.5.
  p.z = std::clamp(p.z - sideMovementSpeed * v.x, kLaneMinZ, kLaneMaxZ);
  transform().setPosition(p);
}

// Leaves the subscriptions and the character's position alone, so a reused component keeps
// listening and the caller places the character.
void PlayerSwerveMovement::resetForRun() {
  sideMovementSpeed = kDefaultSideMovementSpeed;
  isGameStarted = false;
  isGameEnded = false;
}

}  // namespace control
