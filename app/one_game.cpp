/*
 * Takes a save's lock in the constructor, lets openElsewhere() read the outcome, and has refuse()
 * report a lock held elsewhere, play the picture into a window if given, and return the exit code.
 */
#include "app/one_game.h"

#include <ostream>

#include "app/cli.h"
#include "engine/store/store.h"
#include "platform/texts.h"
#include "shell/already_open.h"
#include "shell/game.h"

namespace app {

namespace {
// The picture plays its own frames: no game and no save behind it.
void showAlreadyOpen(FrameSink& window) {
  eng::World world(eng::makeMemoryStore());
  shell::buildAlreadyOpenPicture(world);
  // The cast drops a part frame; closing the window ends the loop sooner.
  const int frames = static_cast<int>(shell::kAlreadyOpenSeconds / shell::Game::kFrameSeconds);
  for (int i = 0; i < frames && !window.closed(); ++i) {
    world.step(shell::Game::kFrameSeconds);
    window.frame(world);
  }
}
}  // namespace

OneGame::OneGame(const std::string& savePath) : savePath_(savePath) {
  if (!savePath.empty()) lock_ = platform::lockSave(savePath);
}

bool OneGame::openElsewhere() const { return lock_ && lock_->state() == platform::SaveLock::State::OpenElsewhere; }

// Call only after openElsewhere() returned true: lock_ is null for an empty path.
int OneGame::refuse(std::ostream& err, FrameSink* window) const {
  err << "kivora: "
      << platform::formatText(
             platform::tr("the game is already open on the save file %s (%s is held by another kivora); close that "
                          "one first"),
             {savePath_, lock_->where()})
      << "\n";
  if (window) showAlreadyOpen(*window);
  return kExitAlreadyOpen;
}

}  // namespace app
