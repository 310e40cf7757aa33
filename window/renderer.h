// Draws a world with OpenGL ES 3.0 from the engine's data, and nothing else:
// it never changes game state.
//
// What a frame shows, back to front:
//   1. the main camera's background and the 3D objects: primitive meshes
//      (see primitives.h for their sizes) with lit flat-colour materials;
//      a renderer with n materials is split into n equal bands from bottom to
//      top (material 0 lowest); a material with the float "_Manualfill" (0..1)
//      shows its colour up to that fraction of the height of everything that
//      shares the material, and a pale ghost above; colours with alpha below
//      1 are drawn see-through after the solid ones. World sprites
//      (SpriteRenderer), world labels (TextLabel) and particle bursts
//      (ParticleSystem: a burst of coloured dots while it plays);
//   2. the UI in UiSystem::drawOrder, each element faded by its CanvasGroups
//      (effectiveAlpha): images (rounded rectangles; a sprite name draws the
//      world's picture of that name, engine/render/pictures.h), buttons (a
//      raised rounded tile with their picture; pressed ones sink,
//      non-interactable ones turn pale), texts.
// Animator data shows on the animated object: walking or running flags bob
// it, other flags make it hop, a newly played state gives a hop (a twirl for
// clothes changes) and an idle object breathes.
//
// Lifetime: create and use it with its GL context current; it draws into a
// framebuffer of its own, so the last frame can be read back at any time.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "window/gl.h"
#include "window/png.h"
#include "window/primitives.h"
#include "window/text_cache.h"

namespace eng {
class World;
class GameObject;
class Camera;
class Animator;
}  // namespace eng

namespace window {

// What the last frame drew (tests and benchmarks read it).
struct FrameStats {
  int meshes = 0;  // mesh draws (bands count separately)
  int sprites = 0;
  int labels = 0;     // world text labels
  int particles = 0;  // dots of particle bursts
  int uiImages = 0;
  int uiTexts = 0;
};

// A rectangle of a framebuffer in its pixels, origin bottom-left.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Compiles the shaders and builds the meshes; false with a message when
  // the context cannot run them.
  bool init(std::string* error);
  bool ready() const { return ready_; }

  // Draws the world at the given pixel size (the world's screen is scaled
  // to it) into the renderer's own framebuffer.
  void draw(eng::World& world, int pixelWidth, int pixelHeight);
  // Copies the last frame into `to` of a framebuffer (the window), scaled.
  void blitTo(GLuint framebuffer, const PixelRect& to) const;
  // The calm "paused" picture over `area` of a framebuffer of the given size:
  // what is there dimmed, and a round pause sign in its middle.
  void drawPaused(GLuint framebuffer, int width, int height, const PixelRect& area);
  // The last frame, rows from the top.
  RgbaImage readPixels() const;
  int frameWidth() const { return width_; }
  int frameHeight() const { return height_; }
  const FrameStats& stats() const { return stats_; }
  // The font the texts use ("" when none: texts are then not drawn).
  const std::string& fontFile() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool ready_ = false;
  int width_ = 0, height_ = 0;
  FrameStats stats_;
};

// The extra motion the renderer gives an animated object this frame, in the
// object's own space (`height`: the object's own height in that space).
eng::Mat4 animationPose(const eng::Animator& animator, float height);

// The pixels of a framebuffer, top row first and opaque (a frame on screen
// is); empty when the size is not positive.
RgbaImage readFramebuffer(GLuint framebuffer, int width, int height);

}  // namespace window
