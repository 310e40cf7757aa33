/*
 * Hooks the puzzle into a world before it boots: the scene's builder, its offer channel with the
 * video popup, and its sounds.
 */
#include "games/puzzle/install.h"

#include "games/puzzle/puzzle_rewarded_ad_manager.h"
#include "games/puzzle/puzzle_scene.h"
#include "shell/popup_video.h"
#include "shell/scene_index.h"

namespace puzzle {

void install(eng::World& world) {
  world.registerScene(shell::scene::puzzle, buildPuzzleScene);
  shell::PopupVideo::registerOfferChannel(world, &PuzzleRewardedAdManager::OnPopUpOpened);
  registerPuzzleSounds(world);
}

}  // namespace puzzle
