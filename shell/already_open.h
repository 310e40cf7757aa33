// What a game shows instead of playing when its save is already open in
// another game (a second window; in a browser, a second tab: every build
// shows the same picture). A child who cannot read sees a lit window with
// the game in it and a second, greyed one crossed out: the game is over
// there. One line below says it in words for a grown-up.
//
// It is a canvas of its own ("alreadyOpen", drawn over anything else) built
// into any world: the app builds it into a world made just for it (no save
// is opened) and hands that world's frames to its window until the window is
// closed or the picture has been shown long enough. The picture is
// registered into the world's pictures by the build itself.
#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "platform/texts.h"

namespace shell {

// How long a window shows the picture before the game ends by itself.
inline constexpr float kAlreadyOpenSeconds = 6.0f;
inline constexpr const char* kAlreadyOpenText = platform::trNoop("Kivora Kids is already open in another window.");

// Builds the canvas (and a camera to clear the screen) into `world`; `words`
// is the grown-up's line in English (a browser says "another tab"), shown in
// the parent's language.
eng::GameObject& buildAlreadyOpenPicture(eng::World& world, const char* words = kAlreadyOpenText);

}  // namespace shell
