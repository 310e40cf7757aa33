// Makes the scene's virtual camera (on the same object) follow and look at
// the character when the scene starts. A delivery visit parks the camera at
// the site and hands it back to the same targets afterwards.
#pragma once

#include "engine/scene/component.h"

namespace construction {

class CamManager : public eng::Component {
 public:
  static constexpr const char* kPlayerName = "kivora child_girl_boy_rr";
  eng::ObjectRef playerObject;

 protected:
  void onStart() override;
};

}  // namespace construction
