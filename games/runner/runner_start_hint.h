// The hint a child sees before the run: a finger swiping left and right over
// the track, rocking from side to side. The first touch starts the run and
// hides it for the rest of the run. Presentation only; lives on the hint's
// object.
#pragma once

#include "engine/scene/component.h"

namespace runner {

class RunnerStartHint : public eng::Component {
 public:
  static constexpr float kSwayDistance = 0.6f;  // units to each side
  static constexpr float kSwaySeconds = 0.7f;

 protected:
  void onStart() override;
  void onDisable() override;

 private:
  eng::Subscription inputDown;
};

}  // namespace runner
