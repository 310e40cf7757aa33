// The character's contact component in the construction scene (added by the
// scene's character set-up): when the character enters a trigger volume whose
// object carries an ICollidableConstruct (a building site, a heap), it calls
// Collide with the character. Anything else is ignored.
#pragma once

#include "engine/scene/component.h"

namespace construction {

class ConstructPlayerManager : public eng::Component {
 protected:
  void onTriggerEnter(eng::Collider& other) override;
};

}  // namespace construction
