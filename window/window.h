// The game in a window: an SDL2 window with an OpenGL ES 3.0 context that is
// the world's render backend, turns SDL's mouse, finger and app events into
// the world's input and pause state, keeps a real frame clock, plays the
// scenes' sounds and saves screenshots.
//
// Without a display (hasDisplay() false) open it offscreen: SDL's offscreen
// video driver with EGL and Mesa's software renderer draws the same pictures.
//
// A session, with a shell::Game as `game`:
//   window::Window window;
//   if (!window.open("Kivora Kids", !window::hasDisplay())) { report window.error(); }
//   window.attach(game.world());   // before game.boot(): the screen follows the window
//   game.boot();
//   while (window.pollEvents(game.world())) {
//     if (!game.world().appPaused()) game.frame(window.frameSeconds());
//     window.present();
//   }
//   window.detach(game.world());                 // before the world goes
// Screenshots: window.saveScreenshot(path) writes the last drawn frame (a
// frame is drawn inside game.frame(), in the world's render phase).
//
// One steady window: it opens landscape (1280 x 720, shrunk to fit a smaller
// desktop) and keeps its size and place whatever the world's orientation; the
// player may resize it, and F11 switches fullscreen on and off. The world's
// picture is scaled to fit and centred, with calm bars beside a portrait
// scene (letterboxed), and pointer positions are mapped through the same
// rectangle, so a click lands on what is drawn under it at any size (and a
// press on a bar touches nothing). The
// world keeps its pixel sizes (1280 x 720 or 720 x 1280).
//
// Escape (and a phone's back button) is the world input's back key.
//
// The window is repainted when the desktop asks (exposed), also while the
// app is paused; a paused app shows its last frame dimmed under a round
// pause sign.
//
// Lifetime: one Window at a time (SDL's video subsystem is per process); it
// must not outlive an attached world without detach().
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/world.h"
#include "window/png.h"
#include "window/renderer.h"
#include "window/sound.h"

struct SDL_Window;
union SDL_Event;

namespace window {

// True when a real display can show a window (X11 or Wayland answers).
bool hasDisplay();

class Window final : public eng::RenderBackend {
 public:
  Window();
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window (landscape until a world says otherwise) and its GL
  // context. Offscreen uses SDL's offscreen driver. False, with error(),
  // when SDL, the context or the shaders fail.
  bool open(const std::string& title, bool offscreen = false);
  void close();
  bool isOpen() const { return window_ != nullptr; }
  bool offscreen() const { return offscreen_; }
  const std::string& error() const { return error_; }

  // Makes this window the world's render backend (the world's screen takes
  // the window's shape).
  void attach(eng::World& world);
  void detach(eng::World& world);

  // Handles what SDL has queued: pointer and fingers into world.input(), app
  // pause and resume into world.setAppPaused(). False once the window has
  // ended (closed, quit, its display gone: endReason() says which). Never
  // waits, so a frame played while the app is paused (scripted play) goes on.
  bool pollEvents(eng::World& world);
  // As pollEvents, but while the app is paused it first waits briefly for an
  // event instead of spinning: real play's loop while it plays no frames.
  bool waitForEvents(eng::World& world);
  // Why the window ended, in a few words; "" while it has not.
  const std::string& endReason() const { return endReason_; }
  // Real seconds since the previous call (1/60 on the first); the world
  // clamps long frames itself.
  float frameSeconds();
  // Shows the last drawn frame.
  void present();
  // Waits until the last frame is really drawn (drawing runs behind the
  // calls that ask for it; benchmarks time frames with this).
  void finish();

  // The last drawn frame (rows from the top) and a PNG of it.
  RgbaImage frame() const;
  bool saveScreenshot(const std::string& path, std::string* error = nullptr) const;

  Renderer& renderer() { return *renderer_; }
  Mixer& mixer() { return mixer_; }
  bool soundOn() const { return sound_.isOpen(); }

  // RenderBackend: draws the world and plays its sounds (called by World::step).
  void render(eng::World& world) override;
  // The orientation's pixel sizes, letterboxed; a scene that fits any
  // screen gets the window's own shape instead, its shorter side 720 pixels
  // (a portrait puzzle uses the whole of a wide window).
  eng::Screen screenFor(eng::Orientation orientation, bool anyShape) const override;

  // What the window shows now (rows from the top, at its framebuffer's
  // size): the last frame letterboxed, with the paused picture while paused.
  RgbaImage shownFrame() const;

  // Pixel size the world is drawn at (offscreen: the world's own size).
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  // The window's size in screen coordinates and where the world's picture
  // shows in it (framebuffer pixels, origin bottom-left).
  int windowWidth() const { return windowWidth_; }
  int windowHeight() const { return windowHeight_; }
  PixelRect pictureRect() const { return shown_; }

  // Resizes the window (as the player's dragging does).
  void setSize(int width, int height);
  void setFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  // The paused picture is on show (the app is paused by the window).
  bool showsPaused() const { return showsPaused_; }

 private:
  void layOut();
  void compose(unsigned framebuffer, int width, int height) const;
  void handle(const SDL_Event& e, eng::World& world);
  bool takeEvents(eng::World& world, bool wait);
  void updatePause(eng::World& world);
  eng::Vec2 toWorld(float windowX, float windowY, const eng::World& world) const;
  void pushTouches(eng::World& world);

  // The desktop's connection can go away (the display server stopped). A
  // watcher notices it on the display's socket: the game then ends as a closed
  // window does, and if the display library is left stuck inside a frame the
  // watcher ends the process (every write is already in the save file).
  void watchDisplay(int fd);
  void stopWatchingDisplay();
  struct DisplayWatch {
    std::atomic<bool> lost{false}, stop{false};
  };
  std::shared_ptr<DisplayWatch> watch_;  // shared with the watcher, which may outlive the window
  std::thread displayWatch_;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool offscreen_ = false;
  bool ownsVideo_ = false;
  std::string error_;
  std::unique_ptr<Renderer> renderer_;
  Mixer mixer_;
  SoundDevice sound_{mixer_};

  int logicalWidth_ = 0, logicalHeight_ = 0;    // the world's screen the window fits
  int windowWidth_ = 0, windowHeight_ = 0;      // window size in screen coordinates
  int drawableWidth_ = 0, drawableHeight_ = 0;  // its framebuffer's size in pixels
  int pixelWidth_ = 0, pixelHeight_ = 0;        // the size the world is drawn at
  PixelRect shown_;                             // where the picture shows in the framebuffer
  bool drawn_ = false;
  bool fullscreen_ = false;
  bool showsPaused_ = false;
  bool repaint_ = false;   // the desktop asked for the window again
  std::string endReason_;  // why the window ended; "" while it runs

  // Pause reasons; the app is paused while any holds.
  bool focusLost_ = false, minimized_ = false, background_ = false;

  // Pointer: the mouse, or the first finger down while no finger leads.
  bool mouseDown_ = false;
  long long primaryFinger_ = -1;
  struct Finger {
    long long id;
    eng::Vec2 position;
  };
  std::vector<Finger> fingers_;
  unsigned long long lastCounter_ = 0;
};

}  // namespace window
