// Draws a world with OpenGL ES 3.0 from the engine's data, and nothing else:
// it never changes game state.
//
// What a frame shows, back to front:
//   1. the main camera's background and the 3D objects: primitive meshes
//      with lit flat-colour materials (mesh_pass.h), world sprites in one
//      batch (sprite_batch.h), world labels (TextLabel) and particle bursts
//      (particle_bursts.h);
//   2. the UI (ui_pass.h).
// Animated objects move as animation_pose.h says.
//
// The parts, each in its own file: the GL resources (gl_resources.h), the
// shader text (shaders.h), what a frame shows of the world (frame_items.h),
// the mesh pass, the sprite batch, the flat quads (quad_pass.h), the
// pictures as textures (picture_textures.h), the UI pass, particle bursts
// and the frame's statistics (frame_stats.h). This file puts them in order.
//
// Lifetime: create and use it with its GL context current; it draws into a
// framebuffer of its own, so the last frame can be read back at any time.
#pragma once

#include <memory>
#include <string>

#include "window/frame_stats.h"
#include "window/gl_resources.h"
#include "window/png.h"

namespace eng {
class World;
}  // namespace eng

namespace window {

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

}  // namespace window
