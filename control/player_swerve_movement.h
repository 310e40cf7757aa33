// The runner's sideways movement: after the first press of the run
// (SwerveInput::OnInputDown) each swerve vector moves the character along
// world z by -sideMovementSpeed * v.x, kept within the lane band; the first
// obstacle hit ends it for the run. The runner's character faces +x, so a
// finger moving right moves it to its right (towards -z).
//
// The runner's obstacle channels belong to its game; it registers them at
// install time with registerObstacleChannel (per world).
#pragma once

#include <vector>

#include "control/movement_input.h"

namespace control {

class PlayerSwerveMovement : public eng::Component {
 public:
  static constexpr float kDefaultSideMovementSpeed = 0.05f;  // z units per unit of pointer movement
  static constexpr float kLaneMinZ = -1.5f;
  static constexpr float kLaneMaxZ = 1.5f;

  eng::Ref<IMovementInput> movementInput;
  float sideMovementSpeed = kDefaultSideMovementSpeed;
  bool isGameStarted = false;
  bool isGameEnded = false;

  static void registerObstacleChannel(eng::World& world, eng::Channel<eng::Vec3>* channel);
  static const std::vector<eng::Channel<eng::Vec3>*>& obstacleChannels(eng::World& world);

  void OnInputDown();
  void OnObstacleCollision(const eng::Vec3& position);
  void OnInputInteract(const eng::Vec3& v);
  // Fields back to a fresh run (a set-up reusing this component).
  void resetForRun();

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  std::vector<eng::Subscription> subscriptions;
};

}  // namespace control
