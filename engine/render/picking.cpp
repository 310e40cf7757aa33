#include "engine/render/picking.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace eng {

namespace {
constexpr float kNone = std::numeric_limits<float>::infinity();
constexpr float kRadius = 0.5f;        // every round primitive is 1 across
constexpr float kCylinderHalf = 1.0f;  // cylinders stand 2 tall
constexpr float kCapsuleHalf = 0.5f;   // the straight part of a capsule 2 tall
constexpr float kConeHalf = 0.5f;      // a cone stands 1 tall
constexpr float kPlaneHalf = 5.0f;     // a plane is 10 x 10
constexpr float kQuadHalf = 0.5f;
constexpr float kSeeThrough = 0.99f;  // alpha below which a mesh hides nothing

// The smallest t >= 0 with |o + t d|^2 = r^2 in the components picked by
// `mask` (x, y, z), or kNone. `d` need not be of unit length.
float roundHit(Vec3 o, Vec3 d, float r, Vec3 mask, float yMin, float yMax) {
  const Vec3 om = o * mask, dm = d * mask;
  const float a = glm::dot(dm, dm), b = 2.0f * glm::dot(om, dm), c = glm::dot(om, om) - r * r;
  if (a < 1e-12f) return kNone;
  const float disc = b * b - 4.0f * a * c;
  if (disc < 0.0f) return kNone;
  const float s = std::sqrt(disc);
  for (float t : {(-b - s) / (2.0f * a), (-b + s) / (2.0f * a)}) {
    if (t < 0.0f) continue;
    const float y = o.y + t * d.y;
    if (y >= yMin && y <= yMax) return t;
  }
  return kNone;
}

// Where the ray meets the plane y = h within radius r of the axis.
float discHit(Vec3 o, Vec3 d, float h, float r) {
  if (std::abs(d.y) < 1e-12f) return kNone;
  const float t = (h - o.y) / d.y;
  if (t < 0.0f) return kNone;
  const Vec3 p = o + t * d;
  return p.x * p.x + p.z * p.z <= r * r ? t : kNone;
}

float boxHit(Vec3 o, Vec3 d, Vec3 half) {
  float near = -kNone, far = kNone;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12f) {
      if (std::abs(o[i]) > half[i]) return kNone;
      continue;
    }
    float t0 = (-half[i] - o[i]) / d[i], t1 = (half[i] - o[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    near = std::max(near, t0);
    far = std::min(far, t1);
    if (near > far) return kNone;
  }
  if (far < 0.0f) return kNone;
  return near >= 0.0f ? near : far;
}

float coneHit(Vec3 o, Vec3 d) {
  // Radius k (apex - y) with the apex at y = 0.5 and k = 0.5 (radius 0.5 at the base).
  const float k = kRadius / (2.0f * kConeHalf);
  const float oy = kConeHalf - o.y, dy = -d.y;  // height below the apex
  const float a = d.x * d.x + d.z * d.z - k * k * dy * dy;
  const float b = 2.0f * (o.x * d.x + o.z * d.z - k * k * oy * dy);
  const float c = o.x * o.x + o.z * o.z - k * k * oy * oy;
  float best = discHit(o, d, -kConeHalf, kRadius);
  if (std::abs(a) > 1e-12f) {
    const float disc = b * b - 4.0f * a * c;
    if (disc >= 0.0f) {
      const float s = std::sqrt(disc);
      for (float t : {(-b - s) / (2.0f * a), (-b + s) / (2.0f * a)}) {
        const float y = o.y + t * d.y;
        if (t >= 0.0f && y >= -kConeHalf && y <= kConeHalf) best = std::min(best, t);
      }
    }
  }
  return best;
}

// The ray (in the mesh's own space) against the primitive as drawn.
float primitiveHit(Mesh mesh, Vec3 o, Vec3 d) {
  const Vec3 xz{1.0f, 0.0f, 1.0f};
  switch (mesh) {
    case Mesh::Box:
      return boxHit(o, d, Vec3{0.5f});
    case Mesh::Sphere:
      return roundHit(o, d, kRadius, Vec3{1.0f}, -kNone, kNone);
    case Mesh::Cylinder:
      return std::min({roundHit(o, d, kRadius, xz, -kCylinderHalf, kCylinderHalf),
                       discHit(o, d, kCylinderHalf, kRadius), discHit(o, d, -kCylinderHalf, kRadius)});
    case Mesh::Capsule:
      return std::min({roundHit(o, d, kRadius, xz, -kCapsuleHalf, kCapsuleHalf),
                       roundHit(o - Vec3{0, kCapsuleHalf, 0}, d, kRadius, Vec3{1.0f}, 0.0f, kNone),
                       roundHit(o + Vec3{0, kCapsuleHalf, 0}, d, kRadius, Vec3{1.0f}, -kNone, 0.0f)});
    case Mesh::Cone:
      return coneHit(o, d);
    case Mesh::Plane:
      return boxHit(o, d, {kPlaneHalf, 0.0f, kPlaneHalf});
    case Mesh::Quad:
      return boxHit(o, d, {kQuadHalf, kQuadHalf, 0.0f});
  }
  return kNone;
}
}  // namespace

std::optional<MeshHit> meshOnRay(const World& world, const Ray& ray) {
  std::optional<MeshHit> best;
  float bestT = kNone;
  for (MeshRenderer* r : world.findComponents<MeshRenderer>()) {
    if (!r->enabled()) continue;
    const Material* m = r->material();
    if (m && m->color.a < kSeeThrough) continue;
    const Mat4 toLocal = r->transform().worldToLocal();
    // The same t in both spaces: the direction is carried over unnormalised.
    const Vec3 o = Vec3(toLocal * Vec4(ray.origin, 1.0f));
    const Vec3 d = Vec3(toLocal * Vec4(ray.direction, 0.0f));
    const float t = primitiveHit(r->mesh, o, d);
    if (t < bestT) {
      bestT = t;
      best = MeshHit{&r->gameObject(), ray.origin + ray.direction * t, t};
    }
  }
  return best;
}

std::optional<MeshHit> meshUnderPixel(const World& world, Vec2 pixel) {
  const Camera* camera = world.mainCamera();
  if (!camera) return std::nullopt;
  return meshOnRay(world, camera->screenPointToRay(pixel));
}

}  // namespace eng
