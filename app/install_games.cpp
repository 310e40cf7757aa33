#include "app/install_games.h"

// The games compiled in, in install order (app/CMakeLists.txt writes the
// list from KIVORA_GAMES): each game's install.h and KIVORA_INSTALLED_GAMES.
#include "installed_games.h"

namespace app {

namespace {
struct InstalledGame {
  const char* name;
  void (*install)(eng::World&);
};

const std::vector<InstalledGame>& installed() {
#define KIVORA_INSTALLED_GAME(name) InstalledGame{#name, &::name::install},
  static const std::vector<InstalledGame> games = {KIVORA_INSTALLED_GAMES(KIVORA_INSTALLED_GAME)};
#undef KIVORA_INSTALLED_GAME
  return games;
}
}  // namespace

void installGames(eng::World& world) {
  for (const InstalledGame& game : installed()) game.install(world);
}

std::vector<std::string> installedGames() {
  std::vector<std::string> names;
  for (const InstalledGame& game : installed()) names.emplace_back(game.name);
  return names;
}

}  // namespace app
