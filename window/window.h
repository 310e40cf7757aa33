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
// Orientation: the window takes the world's screen shape (1280 x 720
// landscape, 720 x 1280 portrait); where the desktop is smaller, the window is
// shrunk and the picture scaled, while the world keeps its pixel sizes.
//
// Lifetime: one Window at a time (SDL's video subsystem is per process); it
// must not outlive an attached world without detach().
#pragma once

#include <memory>
#include <string>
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
  // pause and resume into world.setAppPaused(). False once the player closed
  // the window. While the app is paused it waits briefly for events instead
  // of spinning.
  bool pollEvents(eng::World& world);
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
  eng::Screen screenFor(eng::Orientation orientation) const override;

  // Pixel size the window shows the world at (the framebuffer).
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }

 private:
  void fitTo(const eng::Screen& screen);
  void handle(const SDL_Event& e, eng::World& world);
  void updatePause(eng::World& world);
  eng::Vec2 toWorld(float windowX, float windowY, const eng::World& world) const;
  void pushTouches(eng::World& world);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool offscreen_ = false;
  bool ownsVideo_ = false;
  std::string error_;
  std::unique_ptr<Renderer> renderer_;
  Mixer mixer_;
  SoundDevice sound_{mixer_};

  int logicalWidth_ = 0, logicalHeight_ = 0;  // the world's screen the window fits
  int windowWidth_ = 0, windowHeight_ = 0;    // window size in screen coordinates
  int pixelWidth_ = 0, pixelHeight_ = 0;      // framebuffer size
  bool drawn_ = false;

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
