/*
 * Creates and fills a new object between beginBuild and endBuild, so components added by the build
 * function are queued for creation rather than created one by one.
 */
#include "engine/scene/object_template.h"

#include "engine/scene/world.h"

namespace eng {

GameObject& ObjectTemplate::instantiate(World& world, Vec3 position, GameObject* parent,
                                        std::optional<Quat> worldRotation, const std::string& objectName) const {
  world.beginBuild();
  GameObject& root = world.createObject(objectName.empty() ? name : objectName, parent);
  // Placed before build runs, so the build function can read the position.
  root.transform().setPosition(position);
  if (worldRotation) root.transform().setRotation(*worldRotation);
  if (build) build(root);
  world.endBuild();
  return root;
}

}  // namespace eng
