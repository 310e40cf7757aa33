#include "shell/dont_destroy.h"

#include "engine/scene/game_object.h"

namespace shell {

void DontDestroy::onCreate() {
  if (!instance)
    instance = &gameObject();
  else if (instance.get() != &gameObject())
    gameObject().destroy();
  gameObject().markSurviveLoads();
}

}  // namespace shell
