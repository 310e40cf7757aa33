// Vector and rotation conventions of the engine.
//
// World axes: +x right, +y up, +z forward. A rotation of +90 degrees about y
// turns forward (+z) into +x. Euler angles are in degrees and are applied z
// first, then x, then y (yaw last), so an object's heading is its y angle.
// Screen positions are pixels with the origin at the bottom-left corner.
#pragma once

#include <cstdint>
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr float kPi = 3.14159265358979323846f;

Quat quatFromEuler(const Vec3& degrees);
Vec3 eulerFromQuat(const Quat& q);  // each angle in [0, 360)
// Rotation whose forward is `forward` and whose up is as close to `up` as
// possible. A zero or up-parallel forward gives the identity-like rotation
// that keeps `up`.
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);
// Rotates `current` towards `target` by at most `maxRadians`, keeping the
// length of `current` (vector form of a limited turn).
Vec3 rotateTowards(const Vec3& current, const Vec3& target, float maxRadians);
// Angle in degrees between two directions; 0 if either is the zero vector.
float angleBetween(const Vec3& a, const Vec3& b);

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
  Vec4 vec() const { return {r, g, b, a}; }
  static Color fromVec(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
  static Color rgb(unsigned hex, float alpha = 1.0f) {
    return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, alpha};
  }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y = bottom-left corner
  bool contains(Vec2 p) const {
    return width > 0 && height > 0 && p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

// a + b, saturated to the int range: every sum of saved numbers goes through
// this, so a damaged huge total never wraps around into a negative one.
constexpr int32_t saturatingAdd(int32_t a, int32_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

}  // namespace eng
