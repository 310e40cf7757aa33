// What makes a finished building read as a house rather than a coloured
// box: its roof, door and windows (`parts`, a group of the site), hidden
// while it is being built and shown once it is finished: at once when the
// scene starts on a finished site, popping in when the last delivery
// finishes it. Presentation only: it reads the site's saved state and hears
// OnBuildingCompleted of BuildingManager, and changes nothing else. One per
// site, for the scene's lifetime.
#pragma once

#include "engine/scene/component.h"

namespace construction {

class FinishedLook : public eng::Component {
 public:
  static constexpr float kPopSeconds = 0.4f;

  eng::ObjectRef site;   // the site's object (its BuildingManager and child 0, the body)
  eng::ObjectRef parts;  // the roof, door and windows

 protected:
  void onStart() override;

 private:
  eng::Subscription completed;
};

}  // namespace construction
