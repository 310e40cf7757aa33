// What the window may not do when it runs in a web browser (the web build):
// the browser calls the game once per frame and shows what it drew when the
// call returns, so nothing may wait there. These are the window's only
// differences between the desktop and the browser; the WebGL 2 context is
// the OpenGL ES 3 one the renderer speaks.
#pragma once

#include <cstdint>

namespace window {

#ifdef __EMSCRIPTEN__
inline constexpr bool kInBrowser = true;
#else
inline constexpr bool kInBrowser = false;
#endif

// How long a paused game waits for its next event inside pollEvents (ms):
// the desktop sleeps there; a browser delivers events only between calls.
inline constexpr uint32_t kPausedEventWaitMs = kInBrowser ? 0 : 100;

// The longest wait for the previous frame's fence (ns): WebGL 2 allows none
// (its longest client wait is 0), and the browser hands each frame to the
// GPU by itself when the frame callback returns.
inline constexpr uint64_t kLongestFrameWaitNanoseconds = kInBrowser ? 0 : 1'000'000'000;

}  // namespace window
