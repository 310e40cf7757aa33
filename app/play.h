// The game's main job (`kivora` with no command). With a window (a frame
// sink), the game plays until the window is closed. Headless, a tour shows
// that the whole game works: boot, the menu, each mini-game opened from its
// menu button and played for a few seconds, home again; it says what happens
// on `out` and returns the exit code (0: every step went as it should).
#pragma once

#include <iosfwd>

#include "app/session.h"

namespace app {

inline constexpr float kTourSecondsPerGame = 3.0f;

// The session must be launched.
int playGame(Session& session, std::ostream& out, std::ostream& err);
// The tour of the menu and every game; with a picture folder (and a sink that
// draws), a PNG per stop goes there.
int playTour(Session& session, std::ostream& out, std::ostream& err, const std::string& pictureFolder = "");

}  // namespace app
