// The puzzle's object templates: stored blueprints instantiated at run time.
//
// A template is a name plus a build function. The build function receives a
// fresh root object (named after the template) and makes everything below it:
// children, components and their values, active flags, tags. Instantiating
// runs the build inside a world build, so the components' onCreate sees the
// values the build set, exactly as for the objects of a loaded scene; objects
// the build leaves inactive get their onCreate at their first activation.
//
//   const ObjectTemplate crate{"crate", [](eng::GameObject& root) {
//     root.addComponent<eng::MeshRenderer>().setColor(eng::Color::rgb(0xa1887f));
//     root.addComponent<eng::BoxCollider>();
//   }};
//   eng::GameObject& c = crate.instantiate(world, {0, 1, 0});
//
// Templates are plain values: components hold them as fields (the scene
// builder sets them, as a designer would drag a stored blueprint onto the
// field) and copy them freely. An empty template makes a bare object.
//
// The instance belongs to the scene like any object made by hand: it dies
// with the scene unless it is put under a survivor.
#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace puzzle {

struct ObjectTemplate {
  std::string name;
  std::function<void(eng::GameObject& root)> build;

  // Makes an instance under `parent` (nullptr: a root) at a world position,
  // without rotation of its own.
  eng::GameObject& instantiate(eng::World& world, eng::Vec3 worldPosition = eng::Vec3{0.0f},
                               eng::GameObject* parent = nullptr) const;
};

}  // namespace puzzle
