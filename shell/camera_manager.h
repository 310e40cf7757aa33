// Moves the camera it sits on to a view: the paint scene's tables call
// ArrangeCamera (through ICollidable) when the character walks up to one, and
// the camera glides there (position and rotation together, out-quad) in
// moveTime seconds.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace shell {

// What a scene asks of its camera: glide to a view (a world position and
// Euler angles in degrees). Found on the main camera's object as a component.
class ICollidable {
 public:
  virtual ~ICollidable() = default;
  virtual void ArrangeCamera(eng::Vec3 position, eng::Vec3 rotation) = 0;
};

class CameraManager : public eng::Component, public ICollidable {
 public:
  float moveTime = 1.0f;
  // Kept as the designer set them; no behaviour reads them.
  eng::Vec3 freePosition{0.0f};
  eng::Vec3 freeAngle{0.0f};

  void ArrangeCamera(eng::Vec3 position, eng::Vec3 rotation) override;
};

}  // namespace shell
