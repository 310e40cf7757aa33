// Flat quads: rounded rectangles in one colour, pictures (pictograms and
// text pictures) tinted, and whole buttons in one pass. One program each, so
// a text or a pictogram never pays for a button's layers (a software
// renderer runs every line of a shader for every pixel a quad covers). The
// UI, the world's tiles and labels, particle dots and the paused picture
// all draw through it.
//
// Colours handed in are premultiplied (color_ops.h); blending is the
// caller's (one, one minus source alpha). Lifetime: init() and every draw
// with the renderer's GL context current.
#pragma once

#include <array>
#include <string>

#include "engine/core/math.h"
#include "window/gl.h"

namespace window {

enum class QuadProgram {
  Round,    // a rounded rectangle in one colour, soft edged
  Picture,  // a texture, tinted
  Button,   // shadow, raised edge, face, shine and the plate behind a pictogram
};
inline constexpr size_t kQuadPrograms = 3;

// The parts of a button, in pixels from the centre of the quad drawn
// (centre x, y and half width, height), and their colours (premultiplied).
struct ButtonParts {
  eng::Rect quad;  // UI pixels: the button and its shadow's spread
  eng::Vec4 shadow, base, face, shine;
  eng::Vec3 plate;   // centre and radius; radius 0: no plate
  float radius = 0;  // of the corners
  eng::Color faceColor, lipColor, shadowColor, shineColor, plateColor;
};

class QuadPass {
 public:
  QuadPass() = default;
  ~QuadPass();
  QuadPass(const QuadPass&) = delete;
  QuadPass& operator=(const QuadPass&) = delete;

  bool init(std::string* error);
  // Starts drawing in a space: `projection` maps UI pixels (origin
  // bottom-left) to the target, `rasterScale` is target pixels per UI pixel.
  void begin(const eng::Mat4& projection, float rasterScale);
  // Picks up again after another pass has drawn with its own program and vertices.
  void resume();
  float rasterScale() const { return rasterScale_; }

  // A rectangle in UI pixels, corners of `radius`; `softness` (UI pixels)
  // of the edge, grown outwards, or a pixel's width when not positive.
  void rect(const eng::Rect& r, float radius, eng::Color premul, float softness = -1);
  // A texture over a rectangle in UI pixels, tinted.
  void picture(const eng::Rect& r, GLuint texture, eng::Color premul);
  // A rounded rectangle of `size` (its own pixels) through any matrix (a
  // world sprite's tile), corners in those pixels.
  void tile(const eng::Mat4& mvp, eng::Vec2 size, float radius, float softness, eng::Color premul);
  void button(const ButtonParts& parts);

 private:
  struct Program {
    GLuint id = 0;
    // Uniforms a program lacks are at -1 (GL ignores them).
    GLint mvp, size, radius, softness, color, texture;
    GLint shadow, base, face, shine, plate, lipColor, shadowColor, shineColor, plateColor;
  };
  const Program& use(QuadProgram kind);
  eng::Mat4 over(const eng::Rect& r) const;
  void draw(const Program& p, const eng::Mat4& mvp, eng::Vec2 size, float radius, float softness, eng::Color premul);

  std::array<Program, kQuadPrograms> programs_{};
  const Program* current_ = nullptr;
  GLuint vao_ = 0, vbo_ = 0;  // the unit square's corners
  eng::Mat4 projection_{1.0f};
  float rasterScale_ = 1.0f;
};

}  // namespace window
