// What the picture shows at a pixel: the nearest opaque mesh that the main
// camera's ray through the pixel meets, with each primitive taken at the size
// and shape the window draws it (mesh_renderer.h). A press that must take
// what the child sees uses it where colliders differ from the picture (a
// piece's box collider is larger than the round fruit drawn inside it).
//
// See-through meshes (a first material with alpha below 1) hide nothing and
// are never met. Pure reads of the world; nothing is kept between calls.
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/render/camera.h"

namespace eng {

class World;
class GameObject;

struct MeshHit {
  GameObject* gameObject = nullptr;  // the object whose MeshRenderer was met
  Vec3 point{0.0f};                  // world point met
  float distance = 0.0f;             // along the ray, world units
};

// The nearest opaque mesh on the ray, among active objects with an enabled
// MeshRenderer.
std::optional<MeshHit> meshOnRay(const World& world, const Ray& ray);
// The same for the main camera's ray through a screen pixel; nothing without
// a main camera.
std::optional<MeshHit> meshUnderPixel(const World& world, Vec2 pixel);

}  // namespace eng
