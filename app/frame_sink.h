// Where the frames the app plays go besides the world itself: a window that
// draws them and takes screenshots. Headless there is none (nullptr).
//
// The app calls frame() after every frame it plays (the tour, scripted play,
// real play),
// on the main thread, with the world of the running game; across a `restart`
// the world is a new one. The sink must not keep the world between calls.
#pragma once

#include <string>

#include "engine/scene/world.h"

namespace app {

class FrameSink {
 public:
  virtual ~FrameSink() = default;

  // The world has stepped one frame: draw it (and take the window's events).
  virtual void frame(eng::World& world) = 0;
  // Writes the last drawn frame to `path`; false when it could not.
  virtual bool screenshot(const std::string& path) = 0;
  // The player closed the window: the app stops playing.
  virtual bool closed() const { return false; }
  // Why closed() is true, in a few words ("the window was closed").
  virtual std::string closedReason() const { return "the window was closed"; }
  // Real play only, after each frame: while the app is paused (focus lost,
  // minimised) it plays no frames, so the sink waits here for the window's
  // events until the app comes back or the window closes. Scripted play
  // never calls it: its paused frames are played, as headless.
  virtual void holdWhilePaused(eng::World& /*world*/) {}
};

}  // namespace app
