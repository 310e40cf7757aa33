// The UI of a frame, in eng::UiSystem::drawOrder, each element faded by its
// canvas groups (eng::effectiveAlpha): images (rounded rectangles, or the
// world's picture of their sprite), buttons (a raised rounded tile with
// their pictogram on a pale disc; pressed ones sink, ones that cannot be
// pressed turn pale), texts and UI particle bursts. World labels draw their
// text through it too.
//
// Lifetime: made by the renderer over its quads, picture textures and text
// cache, which outlive it; used with the GL context current.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/ui/ui.h"
#include "window/frame_stats.h"

namespace eng {
class Image;
class World;
}  // namespace eng

namespace window {

class PictureTextures;
class QuadPass;
class TextCache;

class UiPass {
 public:
  UiPass(QuadPass& quads, PictureTextures& pictures, TextCache& text)
      : quads_(quads), pictures_(pictures), text_(text) {}

  // Draws the world's UI over what is drawn (blending on, no depth test).
  // The quads must have begun in the world's UI pixels.
  void draw(eng::World& world, FrameStats& stats);

  // The picture of `sprite`, square, centred in `r` (UI pixels), tinted
  // when the picture takes its colour.
  void picture(const std::string& sprite, const eng::Rect& r, eng::Color tint, float alpha);
  // Text in a rectangle (UI pixels) at `pixelSize`, its lines broken between
  // words at the rectangle's width when `wrap`, then shrunk to fit
  // (window/text_fit.h); light text gets a soft shadow.
  void text(const std::string& s, float pixelSize, eng::Color color, eng::TextAlign align, const eng::Rect& r,
            float alpha, FrameStats& stats, bool wrap = false);

 private:
  void button(const eng::Image& image, const eng::Rect& r, float alpha, bool pressed, bool disabled);

  QuadPass& quads_;
  PictureTextures& pictures_;
  TextCache& text_;
};

}  // namespace window
