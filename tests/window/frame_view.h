// Reading drawn frames in the UI's pixel coordinates (origin bottom-left),
// and fixtures that draw into an offscreen window: a whole headless game, or
// a small world built by the test.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/render/camera.h"
#include "shell/pictures.h"
#include "tests/shell/harness.h"
#include "window/window.h"

namespace window::testing {
using eng::Camera;
using eng::Color;
using eng::GameObject;
using eng::makeMemoryStore;
using eng::Rect;
using eng::RectTransform;
using eng::Vec2;
using eng::Vec3;
using eng::World;

struct Rgb {
  int r = 0, g = 0, b = 0;
  friend std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << ")";
  }
};

inline Rgb rgbOf(Color c) {
  return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
          static_cast<int>(std::lround(c.b * 255))};
}

inline int distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// Same hue and saturation as `base` at some brightness: a lit surface of that colour.
inline bool shadeOf(Rgb p, Rgb base) {
  const double lp = std::sqrt(double(p.r * p.r + p.g * p.g + p.b * p.b));
  const double lb = std::sqrt(double(base.r * base.r + base.g * base.g + base.b * base.b));
  if (lp < 1 || lb < 1) return false;
  const double cosine = (p.r * base.r + p.g * base.g + p.b * base.b) / (lp * lb);
  return cosine > 0.995 && lp > 0.5 * lb;
}

// Saturation as max - min of the channels.
inline int chroma(Rgb p) { return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}); }

inline Rgb pixel(const RgbaImage& image, Vec2 ui) {
  const int x = static_cast<int>(ui.x), y = image.height - 1 - static_cast<int>(ui.y);
  const uint8_t* p = image.at(x, y);
  return p ? Rgb{p[0], p[1], p[2]} : Rgb{-999, -999, -999};
}

// Pixels of a rectangle within `tolerance` of a colour.
inline int count(const RgbaImage& image, const Rect& r, Rgb colour, int tolerance) {
  int n = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
      if (distance(pixel(image, {x + 0.5f, y + 0.5f}), colour) <= tolerance) ++n;
  return n;
}

inline double share(const RgbaImage& image, const Rect& r, Rgb colour, int tolerance) {
  const double area = std::floor(r.width) * std::floor(r.height);
  return area > 0 ? count(image, r, colour, tolerance) / area : 0.0;
}

// Saves a frame under $KIVORA_TEST_PICTURES (a folder) so people can look at it.
inline void keep(const Window& window, const std::string& name) {
  if (const char* dir = std::getenv("KIVORA_TEST_PICTURES"))
    window.saveScreenshot(std::string(dir) + "/" + name + ".png");
}

// Saves what the window shows (letterboxed, paused picture and all) the same way.
inline void keepShown(const Window& window, const std::string& name) {
  if (const char* dir = std::getenv("KIVORA_TEST_PICTURES"))
    writePng(std::string(dir) + "/" + name + ".png", window.shownFrame());
}

// The whole headless game, drawn offscreen.
class WindowGameTest : public shell::testing::GameTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.open("Kivora Kids test", true)) << window.error();
    window.attach(world());
  }
  void TearDown() override { window.detach(world()); }

  const RgbaImage& shot(const std::string& name) {
    frame = window.frame();
    keep(window, name);
    return frame;
  }
  Rgb at(Vec2 ui) const { return pixel(frame, ui); }
  Rect rectOf(const char* name) {
    GameObject* o = find(name);
    auto* rt = o ? o->getComponent<RectTransform>() : nullptr;
    return rt ? rt->screenRect() : Rect{};
  }

  Window window;
  RgbaImage frame;
};

// A small world made by the test: a camera at (0, 0, -10) looking along +z
// at a plain background.
class WindowSceneTest : public ::testing::Test {
 protected:
  static constexpr unsigned kBackground = 0x202020;
  void SetUp() override {
    ASSERT_TRUE(window.open("Kivora Kids test", true)) << window.error();
    shell::registerShellPictures(world);  // the game's pictures, as a running game has them
    window.attach(world);
    GameObject& cam = world.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    camera = &cam.addComponent<Camera>();
    camera->background = Color::rgb(kBackground);
  }
  void TearDown() override { window.detach(world); }

  const RgbaImage& draw(const std::string& name) {
    world.step(1.0f / 60.0f);
    frame = window.frame();
    keep(window, name);
    return frame;
  }
  // Where a world point shows on screen.
  Vec2 onScreen(Vec3 p) const {
    const auto s = camera->worldToScreenPoint(p);
    return s ? Vec2{s->x, s->y} : Vec2{-1, -1};
  }
  Rgb at(Vec3 worldPoint) const { return pixel(frame, onScreen(worldPoint)); }

  World world{makeMemoryStore()};
  Window window;
  Camera* camera = nullptr;
  RgbaImage frame;
};

}  // namespace window::testing
