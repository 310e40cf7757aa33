/*
 * Lets the walls stand for their time in a routine, then destroys whichever still exist.
 */
#include "games/puzzle/wall_manager.h"

#include "engine/scene/game_object.h"

namespace puzzle {

eng::Routine WallManager::DestroyWalls() {
  co_await eng::seconds(kWallSeconds);
  for (const eng::ObjectRef* wall : {&upWall, &frontWall, &backWall})
    if (eng::GameObject* o = wall->get()) o->destroy();
}

}  // namespace puzzle
