// What the window may not do when it runs in a web browser (the web build):
// the browser calls the game once per frame and shows what it drew when the
// call returns, so nothing may wait there. (The frame fence, which WebGL 2
// lets no one wait on, is left out in gl_resources.cpp.) The WebGL 2 context
// is the OpenGL ES 3 one the renderer speaks.
#pragma once

#include <cstdint>

namespace window {

#ifdef __EMSCRIPTEN__
inline constexpr bool kInBrowser = true;
#else
inline constexpr bool kInBrowser = false;
#endif
// (In a browser there is always a sound output, Web Audio, which the page
// lets out at the first touch: sound.cpp does not look for a sound server.)

// How long a paused game waits for its next event inside pollEvents (ms):
// the desktop sleeps there; a browser delivers events only between calls.
inline constexpr uint32_t kPausedEventWaitMs = kInBrowser ? 0 : 100;

}  // namespace window
