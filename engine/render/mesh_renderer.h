// Visual data of 3D objects, read by the render backend. Headless runs keep
// the same state so tests can observe what a player would see.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace eng {

// Primitive sizes as the window draws them, all centred on the origin: Box a
// unit cube; Sphere diameter 1; Cylinder and Capsule diameter 1, height 2;
// Plane 10 x 10 facing up; Cone diameter 1, height 1, point up; Quad 1 x 1
// facing -z.
enum class Mesh { Box, Sphere, Cylinder, Capsule, Plane, Cone, Quad };

// A lit, flat-colour material with named float properties (kManualFill).
class Material {
 public:
  // The built part of a building (0..1): the window shows the material's
  // colour up to that fraction of the height of everything sharing it, and a
  // pale striped ghost above.
  static constexpr const char* kManualFill = "_Manualfill";
  Material() = default;
  explicit Material(std::string name, Color color = {}) : name(std::move(name)), color(color) {}
  std::string name;
  Color color;
  bool hasFloat(const std::string& property) const { return floats.count(property) > 0; }
  float getFloat(const std::string& property) const {
    auto it = floats.find(property);
    return it == floats.end() ? 0.0f : it->second;
  }
  void setFloat(const std::string& property, float value) { floats[property] = value; }
  std::map<std::string, float> floats;
};

class MeshRenderer : public Component {
 public:
  Mesh mesh = Mesh::Box;
  // Several materials per renderer; shared_ptr so templates can share one.
  std::vector<std::shared_ptr<Material>> materials{std::make_shared<Material>()};
  bool castShadows = true;

  // nullptr for an index out of range.
  Material* material(size_t index = 0) const { return index < materials.size() ? materials[index].get() : nullptr; }
  void setColor(Color c) {
    if (materials.empty()) materials.push_back(std::make_shared<Material>());
    materials[0]->color = c;
  }
};

// A flat picture in the world (a sticker, a mark on the paper).
class SpriteRenderer : public Component {
 public:
  std::string sprite;
  Color color;
  Vec2 size{1.0f, 1.0f};
};

}  // namespace eng
