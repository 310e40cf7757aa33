// A headless game on a memory store, with no advert fill and analytics in
// memory, that has one mini-game installed, booted to the menu and then taken
// into that game through its button on the menu, as a child would: the set-up
// of the benchmarks that play a game's frames.
//
// Lifetime: the game is the caller's; one Game at a time (shell/game.h).
#pragma once

#include <functional>
#include <memory>

#include "engine/ui/ui.h"
#include "shell/game.h"
#include "shell/game_table.h"
#include "shell/scene_index.h"

namespace bench {

struct SceneSetup {
  void (*install)(eng::World&) = nullptr;   // the mini-game's install()
  int scene = shell::scene::mainMenu;       // its build index
  int settleFrames = 3;                     // frames played once its scene is up
  std::function<void(eng::World&)> inMenu;  // saved values set before the button is pressed
};

inline std::unique_ptr<shell::Game> gameInScene(const SceneSetup& setup) {
  shell::Game::Options options;
  options.settings = platform::defaultSettings();
  options.settings.ads.fill = false;
  options.store = eng::makeMemoryStore();
  options.analyticsInMemory = true;
  auto game = std::make_unique<shell::Game>(std::move(options));
  eng::World& world = game->world();
  setup.install(world);
  game->boot();
  game->runUntil([&] { return world.activeSceneIndex() == shell::scene::mainMenu; }, 20.0f);
  game->frames(2);
  if (setup.inMenu) setup.inMenu(world);
  if (const shell::GameRow* row = shell::GameTable::of(world).findScene(setup.scene))
    if (eng::GameObject* start = world.find(row->startButton))
      if (auto* button = start->getComponent<eng::Button>()) button->click();
  game->runUntil([&] { return world.activeSceneIndex() == setup.scene; }, 5.0f);
  game->frames(setup.settleFrames);
  return game;
}

}  // namespace bench
