#include "window/window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "window/browser_limits.h"
#include "window/driver_allocations.h"
#include "window/gl.h"

namespace window {

// The engine data this file draws.
using eng::headlessScreen;
using eng::Input;
using eng::Orientation;
using eng::Screen;
using eng::Touch;
using eng::Vec2;
using eng::World;

namespace {
constexpr float kDesktopMargin = 0.92f;               // of the usable desktop a window may take
constexpr Uint32 kPausedWaitMs = kPausedEventWaitMs;  // 0 in a browser (window/browser_limits.h)
// Why the window ended, as endReason() says it.
constexpr const char* kClosedReason = "the window was closed";
constexpr const char* kQuitReason = "the game was asked to quit (a signal such as SIGTERM or Ctrl+C, or the desktop)";
constexpr const char* kDisplayLostReason = "the display went away";
// How often the display's socket is looked at, and how long the game has to
// end on its own once the display has gone.
constexpr int kDisplayWatchMs = 250;
constexpr auto kDisplayGoneGrace = std::chrono::seconds(2);
constexpr int kMinimumWidth = 320, kMinimumHeight = 180;
// A scene that fits any screen: its shorter side in pixels (as the
// orientations' screens have), its longer side at most this many times it.
constexpr int kAnyShapeShorterSide = 720;
constexpr float kAnyShapeLongest = 3.0f;
// The calm bars beside a picture that does not fill the window.
constexpr float kBarsRed = 0.11f, kBarsGreen = 0.16f, kBarsBlue = 0.24f;

bool isHeadlessDriver(const char* driver) {
  return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
         std::strcmp(driver, "evdev") == 0;
}
}  // namespace

bool hasDisplay() {
  const char* forced = std::getenv("SDL_VIDEODRIVER");
  if (forced && isHeadlessDriver(forced)) return false;
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
  if (SDL_WasInit(SDL_INIT_VIDEO)) return !isHeadlessDriver(SDL_GetCurrentVideoDriver());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const bool real = !isHeadlessDriver(SDL_GetCurrentVideoDriver());
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return real;
}

Window::Window() = default;

Window::~Window() { close(); }

bool Window::open(const std::string& title, bool offscreen) {
  close();
  const DriverAllocations driver;  // SDL's video, EGL and the GL driver start here
  error_.clear();
  offscreen_ = offscreen;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, offscreen ? "offscreen" : "");
  // Fingers and the mouse each report once: no mouse events made from touches.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  // A phone's back button is a key for the game (it goes back), never "quit the app".
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_APP_NAME, title.c_str());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = std::string("cannot start SDL video: ") + SDL_GetError();
    return false;
  }
  ownsVideo_ = true;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into its own buffers
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  const Screen first = headlessScreen(Orientation::LandscapeLeft);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
  if (!offscreen) flags |= SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
  // The one size the window opens at, landscape, shrunk where the desktop is smaller.
  float scale = 1.0f;
  SDL_Rect usable{};
  if (!offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
    scale = std::min({1.0f, usable.w * kDesktopMargin / static_cast<float>(first.width),
                      usable.h * kDesktopMargin / static_cast<float>(first.height)});
  windowWidth_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(first.width) * scale)));
  windowHeight_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(first.height) * scale)));
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth_, windowHeight_,
                             flags);
  if (!window_) {
    error_ = std::string("cannot open a window: ") + SDL_GetError();
    close();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_ || SDL_GL_MakeCurrent(window_, context_) != 0) {
    error_ = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
    close();
    return false;
  }
  SDL_GL_SetSwapInterval(offscreen ? 0 : 1);
  renderer_ = std::make_unique<Renderer>();
  std::string why;
  if (!renderer_->init(&why)) {
    error_ = "the renderer cannot start: " + why;
    close();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!offscreen && SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display)
    watchDisplay(ConnectionNumber(info.info.x11.display));
#endif
  logicalWidth_ = first.width;
  logicalHeight_ = first.height;
  fullscreen_ = false;
  layOut();
  if (!offscreen) sound_.open();
  lastCounter_ = 0;
  return true;
}

void Window::watchDisplay(int fd) {
  stopWatchingDisplay();
  watch_ = std::make_shared<DisplayWatch>();
  displayWatch_ = std::thread([watch = watch_, fd] {
    // Peek, never read: the bytes waiting are the display library's. A socket
    // that is readable with nothing to read has been closed by the server.
    while (!watch->stop) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, kDisplayWatchMs) <= 0) continue;
      char byte = 0;
      if ((p.revents & (POLLHUP | POLLERR | POLLNVAL)) || recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(kDisplayWatchMs));  // events waiting: not ours
    }
    if (watch->stop) return;
    watch->lost = true;
    // The game ends on its own unless the display library is stuck in a frame.
    std::this_thread::sleep_for(kDisplayGoneGrace);
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "the display went away and the window is stuck: the game ends");
    std::_Exit(1);
  });
}

void Window::stopWatchingDisplay() {
  if (!displayWatch_.joinable()) return;
  if (watch_ && watch_->lost) {
    // Closing a window on a lost display can get stuck too: the watcher stays
    // and ends the process if this one has not ended by then.
    displayWatch_.detach();
  } else {
    if (watch_) watch_->stop = true;
    displayWatch_.join();
  }
  watch_.reset();
}

void Window::close() {
  const DriverAllocations driver;  // and stop here
  stopWatchingDisplay();
  sound_.close();
  mixer_.reset();
  if (renderer_ && context_ && window_) SDL_GL_MakeCurrent(window_, context_);
  renderer_.reset();
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  ownsVideo_ = false;
  drawn_ = false;
  showsPaused_ = repaint_ = fullscreen_ = false;
  focusLost_ = minimized_ = background_ = false;
  mouseDown_ = false;
  primaryFinger_ = -1;
  fingers_.clear();
}

void Window::attach(World& world) {
  mixer_.reset();
  world.setRenderBackend(this);
}

void Window::detach(World& world) {
  if (world.renderBackend() == this) world.setRenderBackend(nullptr);
  mixer_.reset();
}

Screen Window::screenFor(Orientation orientation, bool anyShape) const {
  if (!anyShape || !window_) return headlessScreen(orientation);
  const float w = static_cast<float>(std::max(drawableWidth_, 1)), h = static_cast<float>(std::max(drawableHeight_, 1));
  const float shorter = static_cast<float>(kAnyShapeShorterSide);
  const auto longer = [&](float ratio) {
    return static_cast<int>(std::lround(std::clamp(shorter * ratio, shorter, shorter * kAnyShapeLongest)));
  };
  if (w >= h) return {longer(w / h), kAnyShapeShorterSide, orientation};
  return {kAnyShapeShorterSide, longer(h / w), orientation};
}

void Window::layOut() {
  if (!window_) return;
  if (offscreen_) {
    // The offscreen driver has no desktop: the window is the size it was given.
    drawableWidth_ = windowWidth_;
    drawableHeight_ = windowHeight_;
  } else {
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  }
  windowWidth_ = std::max(windowWidth_, 1);
  windowHeight_ = std::max(windowHeight_, 1);
  drawableWidth_ = std::max(drawableWidth_, 1);
  drawableHeight_ = std::max(drawableHeight_, 1);
  const float lw = static_cast<float>(std::max(logicalWidth_, 1)), lh = static_cast<float>(std::max(logicalHeight_, 1));
  const float scale = std::min(static_cast<float>(drawableWidth_) / lw, static_cast<float>(drawableHeight_) / lh);
  shown_.width = std::clamp(static_cast<int>(std::lround(lw * scale)), 1, drawableWidth_);
  shown_.height = std::clamp(static_cast<int>(std::lround(lh * scale)), 1, drawableHeight_);
  shown_.x = (drawableWidth_ - shown_.width) / 2;
  shown_.y = (drawableHeight_ - shown_.height) / 2;
  // A real window draws the world as large as it shows (sharp at any size);
  // offscreen pictures keep the world's own pixels.
  pixelWidth_ = offscreen_ ? logicalWidth_ : shown_.width;
  pixelHeight_ = offscreen_ ? logicalHeight_ : shown_.height;
}

void Window::setSize(int width, int height) {
  if (!window_ || fullscreen_) return;
  width = std::max(width, kMinimumWidth);
  height = std::max(height, kMinimumHeight);
  SDL_SetWindowSize(window_, width, height);
  if (offscreen_) {
    windowWidth_ = width;
    windowHeight_ = height;
  }
  layOut();
  repaint_ = true;
}

void Window::setFullscreen(bool on) {
  if (!window_ || on == fullscreen_) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
  fullscreen_ = on;
  layOut();
  repaint_ = true;
}

void Window::render(World& world) {
  if (!window_ || !renderer_) return;
  // A scene that fits any screen takes the window's shape, and follows it
  // as the window is resized (also where the window draws the world without
  // being its backend, as the app's frame sink does).
  if (world.fitsAnyScreen()) {
    const Screen fit = screenFor(world.screen().orientation, true);
    if (fit.width != world.screen().width || fit.height != world.screen().height) world.setScreen(fit);
  }
  const Screen& s = world.screen();
  if (s.width != logicalWidth_ || s.height != logicalHeight_) {
    logicalWidth_ = s.width;
    logicalHeight_ = s.height;
    layOut();
  }
  renderer_->draw(world, pixelWidth_, pixelHeight_);
  mixer_.update(world);
  drawn_ = true;
}

void Window::compose(unsigned framebuffer, int width, int height) const {
  // The driver builds its blit and the paused picture's shader variants the
  // first time they are used, as it does for the world's drawing.
  const DriverAllocations driver;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  glClearColor(kBarsRed, kBarsGreen, kBarsBlue, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  if (drawn_) {
    renderer_->blitTo(framebuffer, shown_);
  } else {
    glEnable(GL_SCISSOR_TEST);
    glScissor(shown_.x, shown_.y, shown_.width, shown_.height);
    glClearColor(0.62f, 0.85f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }
  if (showsPaused_) renderer_->drawPaused(framebuffer, width, height, shown_);
}

void Window::present() {
  if (!window_ || offscreen_) return;
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  if (dw != drawableWidth_ || dh != drawableHeight_) layOut();  // resized since the last event
  compose(0, drawableWidth_, drawableHeight_);
  const DriverAllocations driver;
  SDL_GL_SwapWindow(window_);
}

RgbaImage Window::shownFrame() const {
  RgbaImage out;
  if (!window_ || !renderer_) return out;
  const int w = drawableWidth_, h = drawableHeight_;
  GLuint fbo = 0, color = 0;
  glGenFramebuffers(1, &fbo);
  glGenRenderbuffers(1, &color);
  glBindRenderbuffer(GL_RENDERBUFFER, color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    compose(fbo, w, h);
    out = readFramebuffer(fbo, w, h);
  }
  glDeleteFramebuffers(1, &fbo);
  glDeleteRenderbuffers(1, &color);
  return out;
}

void Window::finish() {
  if (window_ && context_) glFinish();
}

RgbaImage Window::frame() const { return renderer_ && drawn_ ? renderer_->readPixels() : RgbaImage{}; }

bool Window::saveScreenshot(const std::string& path, std::string* error) const {
  const RgbaImage image = frame();
  if (image.empty()) {
    if (error) *error = "no frame has been drawn yet";
    return false;
  }
  return writePng(path, image, error);
}

float Window::frameSeconds() {
  const Uint64 now = SDL_GetPerformanceCounter();
  const Uint64 last = lastCounter_;
  lastCounter_ = now;
  if (last == 0 || now <= last) return 1.0f / 60.0f;
  return static_cast<float>(static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency()));
}

bool Window::pollEvents(World& world) { return takeEvents(world, false); }

bool Window::waitForEvents(World& world) { return takeEvents(world, true); }

bool Window::takeEvents(World& world, bool wait) {
  if (!window_) return false;
  bool keepRunning = true;
  SDL_Event e;
  const auto end = [&](const char* why) {
    keepRunning = false;
    if (endReason_.empty()) endReason_ = why;
  };
  const auto take = [&](const SDL_Event& ev) {
    // Closing the last window also sends a quit; the close came first and is what happened.
    if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_CLOSE)
      end(kClosedReason);
    else if (ev.type == SDL_QUIT)
      end(kQuitReason);
    else
      handle(ev, world);
  };
  if (wait && world.appPaused() && SDL_WaitEventTimeout(&e, kPausedWaitMs)) take(e);
  while (SDL_PollEvent(&e)) take(e);
  if (keepRunning && watch_ && watch_->lost) {
    SDL_Log("the display went away: the game ends");
    end(kDisplayLostReason);
  }
  if (!endReason_.empty()) keepRunning = false;
  // A running game presents every frame; a paused one only when asked (or
  // when the paused picture comes and goes).
  if (repaint_ && keepRunning && world.appPaused()) present();
  repaint_ = false;
  return keepRunning;
}

Vec2 Window::toWorld(float windowX, float windowY, const World& world) const {
  // Window coordinates (origin top-left) -> framebuffer pixels (bottom-left)
  // -> the picture's rectangle -> the world's screen. A point on a bar lies
  // outside the world's screen and touches nothing.
  const float density = static_cast<float>(drawableWidth_) / static_cast<float>(std::max(windowWidth_, 1));
  const float densityY = static_cast<float>(drawableHeight_) / static_cast<float>(std::max(windowHeight_, 1));
  const float px = windowX * density;
  const float py = static_cast<float>(drawableHeight_) - windowY * densityY;
  const float sw = static_cast<float>(world.screen().width), sh = static_cast<float>(world.screen().height);
  return {(px - static_cast<float>(shown_.x)) * sw / static_cast<float>(std::max(shown_.width, 1)),
          (py - static_cast<float>(shown_.y)) * sh / static_cast<float>(std::max(shown_.height, 1))};
}

void Window::pushTouches(World& world) {
  std::vector<Touch> touches;
  auto primary =
      std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == primaryFinger_; });
  if (primary != fingers_.end()) touches.push_back({0, primary->position});
  for (const Finger& f : fingers_)
    if (f.id != primaryFinger_) touches.push_back({static_cast<int>(touches.size()), f.position});
  world.input().setTouches(std::move(touches));
}

void Window::handle(const SDL_Event& e, World& world) {
  Input& in = world.input();
  // A press that lands on a bar beside the picture touches nothing at all.
  const auto onPicture = [&world](Vec2 p) {
    return p.x >= 0.0f && p.y >= 0.0f && p.x < static_cast<float>(world.screen().width) &&
           p.y < static_cast<float>(world.screen().height);
  };
  switch (e.type) {
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (offscreen_) {
            windowWidth_ = e.window.data1;
            windowHeight_ = e.window.data2;
          }
          layOut();
          repaint_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          repaint_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focusLost_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focusLost_ = false;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          minimized_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          minimized_ = false;
          break;
        default:
          break;
      }
      updatePause(world);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      background_ = true;
      updatePause(world);
      break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      background_ = false;
      updatePause(world);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || primaryFinger_ >= 0) break;
      if (const Vec2 p = toWorld(static_cast<float>(e.button.x), static_cast<float>(e.button.y), world);
          e.type == SDL_MOUSEBUTTONUP || onPicture(p)) {
        mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
        in.setPointer(mouseDown_, p);
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || primaryFinger_ >= 0) break;
      in.movePointer(toWorld(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), world));
      break;
    case SDL_KEYDOWN:
      // One press, one back: a key held down repeats, and a repeat is not a new press.
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) in.pressBack();
      if (e.key.keysym.sym == SDLK_F11) setFullscreen(!fullscreen_);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const long long id = static_cast<long long>(e.tfinger.fingerId);
      const Vec2 p = toWorld(e.tfinger.x * static_cast<float>(windowWidth_),
                             e.tfinger.y * static_cast<float>(windowHeight_), world);
      auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; });
      // Only fingers that landed on the picture are followed.
      if (it == fingers_.end() && (e.type == SDL_FINGERMOTION || (e.type == SDL_FINGERDOWN && !onPicture(p)))) break;
      if (e.type == SDL_FINGERUP) {
        if (it != fingers_.end()) fingers_.erase(it);
        if (id == primaryFinger_) {
          in.setPointer(false, p);
          primaryFinger_ = -1;
        }
      } else {
        if (it == fingers_.end())
          fingers_.push_back({id, p});
        else
          it->position = p;
        if (e.type == SDL_FINGERDOWN && primaryFinger_ < 0 && !mouseDown_) {
          primaryFinger_ = id;
          in.setPointer(true, p);
        } else if (id == primaryFinger_) {
          in.movePointer(p);
        }
      }
      pushTouches(world);
      break;
    }
    default:
      break;
  }
}

void Window::updatePause(World& world) {
  const bool paused = focusLost_ || minimized_ || background_;
  if (paused == world.appPaused()) return;
  if (paused) {
    // A finger or button held while the app goes away is let go.
    Input& in = world.input();
    in.setPointer(false, in.pointerPosition());
    in.setTouches({});
    mouseDown_ = false;
    primaryFinger_ = -1;
    fingers_.clear();
  }
  world.setAppPaused(paused);
  showsPaused_ = paused;
  repaint_ = true;
  if (!paused) lastCounter_ = 0;  // the time away is not a frame
}

}  // namespace window
