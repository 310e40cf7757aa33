// A perspective camera. The main camera is the first active, enabled camera
// tagged "MainCamera". It looks along its object's forward (+z).
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace eng {

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearPlane = 0.3f;
  float farPlane = 1000.0f;
  Color background = Color::rgb(0x9fd8ff);

  // The ray from the camera through a screen pixel (origin bottom-left).
  Ray screenPointToRay(Vec2 pixel) const;
  // Where a world point appears on screen (pixels, origin bottom-left) and its
  // depth along the view; nothing for points behind the camera.
  std::optional<Vec3> worldToScreenPoint(const Vec3& world) const;
  Mat4 viewMatrix() const;        // world to view (OpenGL style: looks down -z)
  Mat4 projectionMatrix() const;  // for the current screen's aspect

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace eng
