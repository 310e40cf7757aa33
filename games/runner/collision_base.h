// The base of every pickup and obstacle on the runner's track. It learns the
// character from PlayerCreator::OnPlayerCreated and the power-up duration
// from PathCreator::OnPathCreated (40 / the speed announced with the latest
// segment laid; 0 until the first one). The character's contact component
// (RunnerPlayerManager) calls Interact once per contact; PathCreator calls
// Restore when the segment it stands on is laid again.
//
// Joins both channels while enabled (from its creation with its segment) and
// leaves them when disabled.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace runner {

class RunnerCollisionBase : public eng::Component {
 public:
  static constexpr float kPowerSecondsAtSpeedOne = 40.0f;

  eng::ObjectRef playerObject;
  float powerDestroyTime = 0.0f;

  virtual void Interact() {}
  // Back as it was authored, if it was taken and has been put away.
  virtual void Restore() {}

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  eng::Subscription playerCreated, pathCreated;
};

}  // namespace runner
