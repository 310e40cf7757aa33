/*
 * Runs a launched session in one of two ways. With a sink it plays frame after frame until the
 * window closes; without one it falls back to the tour. The tour drives the game through
 * ScriptRunner commands, as a script would, going from the menu into a game and back for each row
 * of the GameTable, and gives up with 1 at the first step that fails.
 */
#include "app/play.h"

#include <cstdio>
#include <ostream>

#include "app/runner.h"
#include "shell/coin_manager.h"
#include "shell/game_table.h"
#include "shell/scene_index.h"

namespace app {

namespace {

constexpr double kBootSeconds = 15.0;  // above the boot timeout of the default settings
constexpr double kSceneSeconds = 5.0;

std::string wallet(const eng::Store& store) {
  return "coins " + std::to_string(store.getInt(shell::CoinManager::coin)) + ", candy " +
         std::to_string(store.getInt(shell::CoinManager::candy)) + ", keys " +
         std::to_string(store.getInt(shell::CoinManager::key));
}

}  // namespace

int playGame(Session& session, std::ostream& out, std::ostream& err) {
  if (!session.sink()) return playTour(session, out, err);
  while (!session.closed()) {
    session.frame();
    session.sink()->holdWhilePaused(session.world());
  }
  return 0;
}

int playTour(Session& session, std::ostream& out, std::ostream& err, const std::string& pictureFolder) {
  ScriptRunner runner(session, out);
  // Runs one command and puts its failure, with what was being tried, on err; false tells the
  // caller to end the tour.
  const auto step = [&](const Command& command, const std::string& what) {
    std::optional<std::string> failed = runner.execute(command);
    if (failed) err << "kivora: tour: " << what << ": " << *failed << "\n";
    return !failed;
  };
  const auto seconds = [&] {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", session.world().time().unscaledTime);
    return std::string(text);
  };

  out << "boot: scene " << session.world().activeSceneIndex() << "\n";
  if (!step(cmd::WaitScene{shell::scene::mainMenu, kBootSeconds}, "the menu")) return 1;
  out << "menu: scene " << shell::scene::mainMenu << " after " << seconds() << " s; " << wallet(session.world().store())
      << "\n";
  int picture = 0;
  // The number goes up before the shot, so a failed one leaves a gap. The first file is
  // "/01-menu.png", its slash joining it to the folder. A missed picture does not end the tour.
  const auto snap = [&](const std::string& what) {
    if (pictureFolder.empty() || !session.sink()) return;
    char name[64];
    std::snprintf(name, sizeof name, "/%02d-%s.png", ++picture, what.c_str());
    if (session.sink()->screenshot(pictureFolder + name)) out << "  picture: " << pictureFolder << name << "\n";
  };
  snap("menu");
  // Every game, in the order of the menu's buttons.
  for (const shell::GameRow& stop : shell::GameTable::of(session.world()).rows()) {
    if (!step(cmd::Press{ObjectPath::named(stop.startButton)}, stop.startButton)) return 1;
    if (!step(cmd::WaitScene{stop.scene, kSceneSeconds}, stop.name)) return 1;
    out << stop.startButton << ": scene " << stop.scene << " (" << stop.name << ")\n";
    if (!step(cmd::Wait{kTourSecondsPerGame}, stop.name)) return 1;
    snap(stop.name);
    // The next row's start button is pressed from the menu, so the tour must be back there before
    // the loop goes on.
    if (!step(cmd::Press{ObjectPath::named("homeButton")}, "homeButton")) return 1;
    if (!step(cmd::WaitScene{shell::scene::mainMenu, kSceneSeconds}, "home")) return 1;
    out << "homeButton: scene " << shell::scene::mainMenu << " after " << kTourSecondsPerGame << " s of " << stop.name
        << "; " << wallet(session.world().store()) << "\n";
  }
  out << "tour done after " << seconds() << " s\n";
  return 0;
}

}  // namespace app
