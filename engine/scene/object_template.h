// Object templates: stored blueprints instantiated at run time.
//
// A template is a name and a build function that makes the object's children
// and components and sets their values on a fresh root object. Instantiating
// runs the build inside a world build, so every onCreate sees the values the
// template set (as for objects of a loaded scene); the new root is named
// after the template unless a name is given.
//
//   const eng::ObjectTemplate kCoin{"coin", [](eng::GameObject& root) {
//     root.addComponent<eng::MeshRenderer>().mesh = eng::Mesh::Cylinder;
//     root.addComponent<eng::BoxCollider>().isTrigger = true;
//   }};
//   eng::GameObject& coin = kCoin.instantiate(world, {0, 1, 5});
//
// Templates are plain values: copy them, keep them in tables, hand them to
// components as fields.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace eng {

class GameObject;
class World;

struct ObjectTemplate {
  std::string name;
  std::function<void(GameObject& root)> build;

  bool valid() const { return static_cast<bool>(build); }
  // Creates the object under `parent` (nullptr: a root) at a world
  // position; with a world rotation if one is given, else with no rotation
  // of its own (it turns with its parent). An empty template makes a bare
  // object of its name.
  GameObject& instantiate(World& world, Vec3 position = Vec3{0.0f}, GameObject* parent = nullptr,
                          std::optional<Quat> worldRotation = std::nullopt, const std::string& objectName = "") const;
};

}  // namespace eng
