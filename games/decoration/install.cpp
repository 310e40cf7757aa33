#include "games/decoration/install.h"

#include "games/decoration/builders.h"
#include "shell/scene_index.h"
#include "shell/scenes.h"

namespace decoration {

void install(eng::World& world) {
  world.registerScene(shell::scene::decoration, buildDecorationScene);
  shell::HudExtensions::add("decoration", buildDecorationHud);
}

}  // namespace decoration
