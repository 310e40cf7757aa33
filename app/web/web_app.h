// The game in a web page: the session, the window on the page's canvas, and
// the one frame function the browser calls before each repaint
// (emscripten_set_main_loop). Nothing in it blocks: a paused game only takes
// the page's events; real time decides how many fixed 1/60 s frames each
// call plays (none on a 120 Hz screen every other call, a few to catch up
// after a slow one), and the last one is drawn.
//
// Lifetime: one WebApp, made by main() once the page's storage is ready,
// kept until the page goes (the browser never returns from it).
#pragma once

#include <memory>
#include <string>

#include "app/frame_sink.h"
#include "app/session.h"
#include "window/window.h"

namespace app::web {

class WebApp {
 public:
  // Opens the window on the canvas and launches the game on the save.
  bool start(std::string* error);
  // One call of the browser's frame callback.
  void frame();

  Session& session() { return *session_; }
  window::Window& window() { return window_; }
  // The page's own events, handed in by web/kivora.js.
  void pressBack();
  void soundStarting();
  // The game starts again on the save at the start of the next frame (a copy
  // brought back waits to take its place).
  void relaunchSoon() { relaunch_ = true; }

 private:
  class Sink final : public FrameSink {
   public:
    explicit Sink(WebApp& app) : app_(app) {}
    // Frames are drawn once per browser frame, after the last one played.
    void frame(eng::World&) override { app_.played_ = true; }
    bool screenshot(const std::string& path) override { return app_.window_.saveScreenshot(path); }

   private:
    WebApp& app_;
  };

  window::Window window_;
  Sink sink_{*this};
  std::unique_ptr<Session> session_;
  double lastSeconds_ = 0.0;
  double owed_ = 0.0;  // real seconds not played yet
  bool played_ = false;
  bool menuDrawn_ = false;
  bool relaunch_ = false;
};

}  // namespace app::web
