// Geometry of the engine's primitive meshes, in the sizes the game's scenes
// are built for: Box a unit cube; Sphere diameter 1; Cylinder and Capsule
// diameter 1 and height 2; Plane 10 x 10 facing up; Cone diameter 1 and
// height 1 (point up); Quad 1 x 1 facing -z. All are centred on the origin.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/mesh_renderer.h"

namespace window {

struct Vertex {
  float position[3];
  float normal[3];
};

struct PrimitiveMesh {
  std::vector<Vertex> vertices;
  std::vector<uint16_t> indices;  // triangles, counter-clockwise seen from outside
  eng::Vec3 boundsMin{0.0f};
  eng::Vec3 boundsMax{0.0f};
};

PrimitiveMesh buildPrimitive(eng::Mesh mesh);

}  // namespace window
