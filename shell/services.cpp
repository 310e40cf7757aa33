#include "shell/services.h"

#include "engine/scene/world.h"

namespace shell {

Services& Services::of(eng::World& world) { return world.context().get<Services>(); }

Services& Services::get() {
  if (eng::World* world = eng::World::current()) return of(*world);
  // No world: nothing to reach. A fresh empty set each time, so nobody can
  // leave a service behind here.
  static thread_local Services none;
  none = Services{};
  return none;
}

}  // namespace shell
