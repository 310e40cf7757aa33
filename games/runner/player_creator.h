// Finds the character when the scene starts and, 0.1 s later, announces it
// to the pickups, the obstacles and the camera (OnPlayerCreated, once).
// Lives on the track object.
#pragma once

#include "engine/scene/component.h"

namespace runner {

class PlayerCreator : public eng::Component {
 public:
  static inline eng::Channel<eng::GameObject*> OnPlayerCreated{"PlayerCreator.OnPlayerCreated"};
  static constexpr float kAnnounceDelay = 0.1f;

  eng::ObjectRef instantiatedPlayer;

 protected:
  void onStart() override;

 private:
  eng::Routine Announce();
};

}  // namespace runner
