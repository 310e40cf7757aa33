// Moves the camera it sits on to a view: the paint scene's tables call
// ArrangeCamera when the character walks up to one, and the camera glides
// there (position and rotation together, out-quad) in moveTime seconds.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace shell {

class CameraManager : public eng::Component {
 public:
  float moveTime = 1.0f;
  // Kept as the designer set them; no behaviour reads them.
  eng::Vec3 freePosition{0.0f};
  eng::Vec3 freeAngle{0.0f};

  void ArrangeCamera(eng::Vec3 position, eng::Vec3 rotation);
};

}  // namespace shell
