// Celebrates with particles: a burst over the box when it is full, and the
// two bursts of the level-complete object (its children 0 and 1) when the
// level is complete. Presentation only.
#pragma once

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

namespace puzzle {

class PuzzleParticleManager : public eng::Component {
 public:
  eng::ObjectRef levelCompleteParticle;
  eng::Ref<eng::ParticleSystem> boxCompleteParticle;

  void OnLevelCompleted();
  void OnBoxCompleted();

 protected:
  void onStart() override;
  void onDisable() override;

 private:
  eng::Subscription level, box;
};

}  // namespace puzzle
