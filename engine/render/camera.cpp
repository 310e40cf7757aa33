/*
 * Converts between world space and the screen for a perspective camera, and builds the matrices
 * for drawing. Both screen conversions use the transform's axes, the vertical field of view and
 * the screen's aspect, so one undoes the other and they must change together with the projection.
 * Enabling and disabling are reported to the world.
 */
#include "engine/render/camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace eng {

namespace {
float aspectOf(const Screen& s) {
  return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
}
}  // namespace

void Camera::onEnable() { world().cameraEnabled(*this, true); }
void Camera::onDisable() { world().cameraEnabled(*this, false); }

Mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  // The camera's right and up map to view x and y; its forward (+z) maps to
  // view -z as OpenGL expects. This mirrors z, so triangle winding flips.
  const Vec3 r = t.right(), u = t.up(), f = t.forward(), eye = t.position();
  // GLM indexes columns first, so r, u and -f each fill a row.
  Mat4 v(1.0f);
  v[0][0] = r.x;
  v[1][0] = r.y;
  v[2][0] = r.z;
  v[0][1] = u.x;
  v[1][1] = u.y;
  v[2][1] = u.z;
  v[0][2] = -f.x;
  v[1][2] = -f.y;
  v[2][2] = -f.z;
  // Moves the eye to the view origin; the z term is positive because its row holds -f.
  v[3][0] = -glm::dot(r, eye);
  v[3][1] = -glm::dot(u, eye);
  v[3][2] = glm::dot(f, eye);
  return v;
}

Mat4 Camera::projectionMatrix() const {
  return glm::perspective(glm::radians(fieldOfView), aspectOf(world().screen()), nearPlane, farPlane);
}

Ray Camera::screenPointToRay(Vec2 pixel) const {
  const Screen& s = world().screen();
  const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  // Pixels map to -1..1 across the screen: at width 800, pixel 600 gives 0.5.
  const float nx = w > 0 ? (pixel.x / w) * 2.0f - 1.0f : 0.0f;
  const float ny = h > 0 ? (pixel.y / h) * 2.0f - 1.0f : 0.0f;
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  const Transform& t = transform();
  const Vec3 dir = t.forward() + t.right() * (nx * tanHalf * aspectOf(s)) + t.up() * (ny * tanHalf);
  return Ray{t.position(), glm::normalize(dir)};
}

std::optional<Vec3> Camera::worldToScreenPoint(const Vec3& world) const {
  const Transform& t = transform();
  const Vec3 rel = world - t.position();
  const float depth = glm::dot(rel, t.forward());
  // Rejects points beside or behind the eye, where dividing by depth would blow up or mirror them.
  if (depth <= 1e-5f) return std::nullopt;
  const Screen& s = this->world().screen();
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  const float nx = glm::dot(rel, t.right()) / (depth * tanHalf * aspectOf(s));
  const float ny = glm::dot(rel, t.up()) / (depth * tanHalf);
  return Vec3{(nx + 1.0f) * 0.5f * static_cast<float>(s.width), (ny + 1.0f) * 0.5f * static_cast<float>(s.height),
              depth};
}

}  // namespace eng
