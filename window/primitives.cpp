/*
 * Builds the vertices, indices and bounds of each primitive on the CPU. buildPrimitive() feeds a
 * Builder with flat faces, discs and profiles turned about the y axis, then measures the bounds
 * from the finished vertices. Vertices are shared only within one face, disc or turned surface, so
 * the edges between these keep separate normals and shade sharply.
 */
#include "window/primitives.h"

#include <cmath>

namespace window {

// The engine data this file draws.
using eng::kPi;
using eng::Mesh;
using eng::Vec3;
using eng::Vec4;

namespace {
constexpr int kSegments = 20;  // around
constexpr int kRings = 12;     // pole to pole

struct Builder {
  PrimitiveMesh m;
  // Returns the index of the new vertex. Indices are 16 bits wide, so a mesh must stay within
  // 65536 vertices; the capsule, the largest here, has 14 rows of 21, which is 294.
  uint16_t vertex(Vec3 p, Vec3 n) {
    m.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}});
    return static_cast<uint16_t>(m.vertices.size() - 1);
  }
  void tri(uint16_t a, uint16_t b, uint16_t c) { m.indices.insert(m.indices.end(), {a, b, c}); }
  void quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    tri(a, b, c);
    tri(a, c, d);
  }
  // A flat face with corners in counter-clockwise order seen from outside.
  void face(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    // The normal comes from the corner order, so listing the corners clockwise would turn both the
    // face and its lighting inwards.
    const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
    quad(vertex(a, n), vertex(b, n), vertex(c, n), vertex(d, n));
  }
  // A surface of revolution about y from a profile of (radius, y, normal r, normal y).
  void lathe(const std::vector<Vec4>& profile) {
    // Row indices count from here, since the builder may already hold other parts.
    const uint16_t base = static_cast<uint16_t>(m.vertices.size());
    for (const Vec4& p : profile)
      for (int s = 0; s <= kSegments; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / kSegments;
        const float c = std::cos(a), sn = std::sin(a);
        Vec3 n{p.z * c, p.w, p.z * sn};
        // A zero normal is left alone, as normalizing it would divide by zero.
        if (glm::length(n) > 0) n = glm::normalize(n);
        vertex({p.x * c, p.y, p.x * sn}, n);
      }
    // Each row has 21 vertices for 20 segments: the last repeats the first position, and the quads
    // need no wrap-around at the seam.
    const uint16_t row = kSegments + 1;
    for (size_t r = 0; r + 1 < profile.size(); ++r)
      for (int s = 0; s < kSegments; ++s) {
        const uint16_t a = static_cast<uint16_t>(base + r * row + static_cast<size_t>(s));
        const uint16_t b = static_cast<uint16_t>(a + row);
        // Profile runs top to bottom; this order faces outwards.
        quad(a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(b + 1), b);
      }
  }
  void disc(float y, float radius, bool up) {
    const Vec3 n{0, up ? 1.0f : -1.0f, 0};
    const uint16_t centre = vertex({0, y, 0}, n);
    const uint16_t first = static_cast<uint16_t>(m.vertices.size());
    for (int s = 0; s <= kSegments; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / kSegments;
      vertex({radius * std::cos(a), y, radius * std::sin(a)}, n);
    }
    for (int s = 0; s < kSegments; ++s) {
      const uint16_t a = static_cast<uint16_t>(first + s), b = static_cast<uint16_t>(first + s + 1);
      if (up)
        tri(centre, b, a);
      else
        tri(centre, a, b);
    }
  }
};

// Appends rings + 1 profile points along an arc; angle 0 is the top pole and pi the bottom one.
// The sine and cosine that place a point are also its normal.
void sphereProfile(std::vector<Vec4>& out, float radius, float centreY, float fromAngle, float toAngle, int rings) {
  for (int r = 0; r <= rings; ++r) {
    const float t = fromAngle + (toAngle - fromAngle) * static_cast<float>(r) / static_cast<float>(rings);
    out.push_back({radius * std::sin(t), centreY + radius * std::cos(t), std::sin(t), std::cos(t)});
  }
}
}  // namespace

PrimitiveMesh buildPrimitive(Mesh mesh) {
  Builder b;
  switch (mesh) {
    case Mesh::Box: {
      const float h = 0.5f;
      b.face({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});      // +z
      b.face({h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h});  // -z
      b.face({h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h});      // +x
      b.face({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h});  // -x
      b.face({-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h});      // +y
      b.face({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});  // -y
      break;
    }
    case Mesh::Sphere: {
      std::vector<Vec4> profile;
      sphereProfile(profile, 0.5f, 0.0f, 0.0f, kPi, kRings);
      b.lathe(profile);
      break;
    }
    case Mesh::Cylinder: {
      b.lathe({{0.5f, 1.0f, 1, 0}, {0.5f, -1.0f, 1, 0}});
      b.disc(1.0f, 0.5f, true);
      b.disc(-1.0f, 0.5f, false);
      break;
    }
    case Mesh::Capsule: {
      std::vector<Vec4> profile;
      // The upper half ends at y 0.5 and the lower one starts at y -0.5, both at radius 0.5, so
      // lathe() joins these two rows into the straight side.
      sphereProfile(profile, 0.5f, 0.5f, 0.0f, kPi / 2, kRings / 2);
      sphereProfile(profile, 0.5f, -0.5f, kPi / 2, kPi, kRings / 2);
      b.lathe(profile);
      break;
    }
    case Mesh::Cone: {
      // The side runs 0.5 out for 1 down, so its normal is (1, 0.5) divided by sqrt(1.25), about
      // (0.894, 0.447).
      const float slope = std::sqrt(0.8f), up = std::sqrt(0.2f);  // normal of a side rising 1 over 0.5
      b.lathe({{0.0f, 0.5f, slope, up}, {0.5f, -0.5f, slope, up}});
      b.disc(-0.5f, 0.5f, false);
      break;
    }
    case Mesh::Plane:
      b.face({-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {-5, 0, -5});
      break;
    case Mesh::Quad:
      b.face({0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0});
      break;
  }
  if (!b.m.vertices.empty()) {
    // Starting from a real vertex rather than from zero keeps the box tight. A flat mesh such as
    // the plane gets equal y bounds, which the mesh shader allows for when it divides by the
    // height.
    b.m.boundsMin = b.m.boundsMax =
        Vec3{b.m.vertices[0].position[0], b.m.vertices[0].position[1], b.m.vertices[0].position[2]};
    for (const Vertex& v : b.m.vertices) {
      const Vec3 p{v.position[0], v.position[1], v.position[2]};
      b.m.boundsMin = glm::min(b.m.boundsMin, p);
      b.m.boundsMax = glm::max(b.m.boundsMax, p);
    }
  }
  return b.m;
}

}  // namespace window
