// Makes the runner's virtual camera (on the same object) follow the character
// once PlayerCreator announces it; the look-at target stays as the scene set
// it (none: the rig keeps its own downward view along the track).
#pragma once

#include "engine/scene/component.h"

namespace runner {

class RunnerCameraManager : public eng::Component {
 public:
  void OnPlayerCreated(eng::GameObject* player);

 protected:
  void onStart() override;
  void onDisable() override;

 private:
  eng::Subscription playerCreated;
};

}  // namespace runner
