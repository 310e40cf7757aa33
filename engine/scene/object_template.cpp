#include "engine/scene/object_template.h"

#include "engine/scene/world.h"

namespace eng {

GameObject& ObjectTemplate::instantiate(World& world, Vec3 position, Quat rotation, GameObject* parent,
                                        const std::string& objectName) const {
  world.beginBuild();
  GameObject& root = world.createObject(objectName.empty() ? name : objectName, parent);
  root.transform().setPosition(position);
  root.transform().setRotation(rotation);
  if (build) build(root);
  world.endBuild();
  return root;
}

}  // namespace eng
