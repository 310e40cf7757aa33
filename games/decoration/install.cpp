/*
 * Hooks the decoration game into a world by registering its scene builder, its HUD builder, its
 * pictures and its sounds in turn.
 */
#include "games/decoration/install.h"

#include "games/decoration/builders.h"
#include "games/decoration/pictures.h"
#include "shell/scene_index.h"
#include "shell/scenes.h"

namespace decoration {

void install(eng::World& world) {
  world.registerScene(shell::scene::decoration, buildDecorationScene);
  shell::HudExtensions::of(world).add("decoration", buildDecorationHud);
  registerPictures(world);
  registerDecorationSounds(world);
}

}  // namespace decoration
