// The window `kivora` plays in: a frame sink that draws every played frame
// in an SDL window with OpenGL ES (or offscreen where there is no display),
// plays the scenes' sounds, gives the player's mouse and fingers to the game,
// holds the game while the app is paused (focus lost, minimised, in the
// background) and keeps real time at 60 frames per second.
#pragma once

#include <memory>
#include <string>

#include "app/frame_sink.h"
#include "platform/link_opener.h"
#include "shell/parents_photos.h"

namespace app {

// A display can show a window (false in this build without the window backend).
bool windowAvailable();
// Opens the window (offscreen: SDL's offscreen driver, pictures only, no
// sound, no waiting for real time). nullptr, with the reason in *error, when
// this build has no window backend or the window cannot open.
std::unique_ptr<FrameSink> makeWindowSink(bool offscreen, std::string* error = nullptr);
// Opens links for real through SDL (nullptr without the window backend: the
// game then only records them). For a session with a real window only.
std::unique_ptr<platform::LinkOpener> makeWindowLinkOpener();
// Writes the game's photos as PNG files (empty without the window backend,
// whose PNG encoder it uses: nothing is kept then).
shell::PhotoWriter pngPhotoWriter();

}  // namespace app
