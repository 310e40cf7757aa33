#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace eng {

namespace {
constexpr float kDeg = kPi / 180.0f;

float wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f - 1e-4f) d = 0.0f;
  return d;
}
}  // namespace

Quat quatFromEuler(const Vec3& degrees) {
  const Quat qx = glm::angleAxis(degrees.x * kDeg, Vec3{1, 0, 0});
  const Quat qy = glm::angleAxis(degrees.y * kDeg, Vec3{0, 1, 0});
  const Quat qz = glm::angleAxis(degrees.z * kDeg, Vec3{0, 0, 1});
  return qy * qx * qz;
}

Vec3 eulerFromQuat(const Quat& qIn) {
  // R = Ry * Rx * Rz. Its entry m[2][1] (row 1, column 2) is -sin(x).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put the whole turn into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {wrap360(x / kDeg), wrap360(y / kDeg), wrap360(z / kDeg)};
}

Quat lookRotation(const Vec3& forwardIn, const Vec3& upIn) {
  if (glm::length(forwardIn) < 1e-6f) return Quat{1, 0, 0, 0};
  const Vec3 forward = glm::normalize(forwardIn);
  Vec3 right = glm::cross(upIn, forward);
  if (glm::length(right) < 1e-6f) {
    // Forward parallel to up: pick any right that is perpendicular.
    right = glm::cross(Vec3{0, 0, 1}, forward);
    if (glm::length(right) < 1e-6f) right = glm::cross(Vec3{1, 0, 0}, forward);
  }
  right = glm::normalize(right);
  const Vec3 up = glm::cross(forward, right);
  glm::mat3 m;
  m[0] = right;
  m[1] = up;
  m[2] = forward;
  return glm::normalize(glm::quat_cast(m));
}

float angleBetween(const Vec3& a, const Vec3& b) {
  const float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-15f || lb < 1e-15f) return 0.0f;
  const float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
  return std::acos(c) / kDeg;
}

Vec3 rotateTowards(const Vec3& current, const Vec3& target, float maxRadians) {
  const float lc = glm::length(current), lt = glm::length(target);
  if (lc < 1e-9f || lt < 1e-9f) return current;
  const Vec3 from = current / lc, to = target / lt;
  const float angle = std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f));
  if (angle <= maxRadians || angle < 1e-7f) return to * lc;
  Vec3 axis = glm::cross(from, to);
  if (glm::length(axis) < 1e-7f) {
    // Opposite directions: turn about up, so a heading stays level (a
    // character told to face the other way turns round, it does not tip
    // over); a vertical one turns about any perpendicular axis.
    axis = glm::length(glm::cross(from, kUp)) < 1e-7f ? glm::cross(from, kRight) : kUp;
  }
  axis = glm::normalize(axis);
  return glm::angleAxis(maxRadians, axis) * from * lc;
}

}  // namespace eng
