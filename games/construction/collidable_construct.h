// What the character can walk into in the construction scene: a building site
// (BuildingManager) or a heap of material (CollectibleBase). The character's
// contact component calls Collide with the character object.
#pragma once

namespace eng {
class GameObject;
}

namespace construction {

class ICollidableConstruct {
 public:
  virtual ~ICollidableConstruct() = default;
  virtual void Collide(eng::GameObject& playerObject) = 0;
};

}  // namespace construction
