/*
 * Puts an SDL window behind the FrameSink interface, so the code that plays frames never touches
 * the window itself. Each played frame is drawn, shown, has its events polled and then waits out
 * its remaining time; a failed poll sets closed_, which is never cleared. Without
 * KIVORA_HAS_WINDOW the same four functions still link, as stubs that report no window.
 */
#include "app/window_sink.h"

#ifdef KIVORA_HAS_WINDOW

#include <SDL2/SDL.h>

#include "window/link_opener.h"
#include "window/png.h"
#include "window/window.h"

namespace app {

namespace {
constexpr float kFrameSeconds = 1.0f / 60.0f;

class WindowSink final : public FrameSink {
 public:
  bool open(bool offscreen, std::string* error) {
    if (window_.open("Kivora Kids", offscreen)) return true;
    if (error) *error = window_.error();
    return false;
  }

  void frame(eng::World& world) override {
    window_.render(world);
    window_.present();
    if (!window_.pollEvents(world)) closed_ = true;
    keepRealTime();
  }

  void holdWhilePaused(eng::World& world) override {
    // closed_ is tested first, so closing the window ends the hold even if the world stays paused.
    while (!closed_ && world.appPaused())
      if (!window_.waitForEvents(world)) closed_ = true;
  }

  bool screenshot(const std::string& path) override { return window_.saveScreenshot(path); }
  bool closed() const override { return closed_; }
  std::string closedReason() const override {
    return window_.endReason().empty() ? FrameSink::closedReason() : window_.endReason();
  }

 private:
  // The session plays fixed frames of 1/60 s; a window shows them at that
  // pace (where vsync has not already waited).
  void keepRealTime() {
    if (window_.offscreen()) return;
    const float spent = window_.frameSeconds();
    // Waits of 1 ms or less are skipped. After 10 ms of work about 6.67 ms remain, and the cast
    // cuts that to SDL_Delay(6).
    if (spent < kFrameSeconds - 0.001f) {
      SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000.0f));
      window_.frameSeconds();  // the wait belongs to this frame
    }
  }

  window::Window window_;
  bool closed_ = false;
};
}  // namespace

bool windowAvailable() { return window::hasDisplay(); }

std::unique_ptr<FrameSink> makeWindowSink(bool offscreen, std::string* error) {
  auto sink = std::make_unique<WindowSink>();
  // open() has already filled *error here, and the unopened sink is destroyed on return.
  if (!sink->open(offscreen, error)) return nullptr;
  return sink;
}

std::unique_ptr<platform::LinkOpener> makeWindowLinkOpener() { return window::makeSdlLinkOpener(); }

shell::PhotoWriter pngPhotoWriter() {
  return [](const std::string& path, const shell::PhotoImage& image, std::string* error) {
    // The pixels are copied because the image is const and writePng takes the window's own type.
    window::RgbaImage png;
    png.width = image.width;
    png.height = image.height;
    png.pixels = image.rgba;
    return window::writePng(path, png, error);
  };
}

}  // namespace app

#else

namespace app {

bool windowAvailable() { return false; }

std::unique_ptr<FrameSink> makeWindowSink(bool, std::string* error) {
  if (error) *error = "this kivora was built without the window (KIVORA_WINDOW=OFF)";
  return nullptr;
}

std::unique_ptr<platform::LinkOpener> makeWindowLinkOpener() { return nullptr; }

shell::PhotoWriter pngPhotoWriter() { return {}; }

}  // namespace app

#endif
