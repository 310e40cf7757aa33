/*
 * Creates a template's root inside a world build and places it before the build function, if there
 * is one, fills it.
 */
#include "games/puzzle/object_template.h"

namespace puzzle {

eng::GameObject& ObjectTemplate::instantiate(eng::World& world, eng::Vec3 worldPosition, eng::GameObject* parent) const {
  world.beginBuild();
  eng::GameObject& root = world.createObject(name, parent);
  root.transform().setPosition(worldPosition);
  if (build) build(root);
  world.endBuild();
  return root;
}

}  // namespace puzzle
