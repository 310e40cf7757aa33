/*
 * The first copy claims the world's slot; a later one takes its whole object down with it.
 */
#include "shell/dont_destroy.h"

#include "engine/scene/game_object.h"

namespace shell {

void DontDestroy::onCreate() {
  if (const DontDestroy* first = instance.in(world()); !first)
    instance.set(*this);
  else if (first != this)
    gameObject().destroy();
  gameObject().markSurviveLoads();
}

}  // namespace shell
