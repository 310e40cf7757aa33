/*
 * Draws the world's UI by walking its elements in draw order and handing quads to quads_. For each
 * visible element draw() lays down the image first (a button, a picture or a plain rectangle),
 * then the text, then a particle burst, so later parts cover earlier ones. Geometry is in UI units
 * with y upwards; rasterScale() converts to drawn pixels where a texture size must be chosen.
 * Colours are premultiplied with the element's effective alpha just before they are handed on.
 */
#include "window/ui_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_system.h"
#include "window/color_ops.h"
#include "window/particle_bursts.h"
#include "window/picture_textures.h"
#include "window/quad_pass.h"
#include "window/text_cache.h"
#include "window/text_fit.h"

namespace window {

using eng::Button;
using eng::Color;
using eng::GameObject;
using eng::Image;
using eng::Rect;
using eng::RectTransform;
using eng::TextAlign;
using eng::Vec2;
using eng::Vec3;
using eng::Vec4;

namespace {
constexpr float kButtonLipFraction = 0.07f;   // the raised edge under a button face
constexpr float kButtonMinRoundness = 0.22f;  // corner radius of buttons, fraction of the short side
constexpr float kPictogramOnButton = 0.74f;   // pictogram side, fraction of the face's short side
constexpr float kPlateOnButton = 0.86f;       // the pale disc behind a button's pictogram
constexpr float kPressedSink = 0.75f;         // of the lip
constexpr float kShadowSpread = 8.0f;         // UI pixels the button's soft shadow reaches out
constexpr float kDisabledPaleness = 0.55f;
constexpr float kDisabledPictogramAlpha = 0.6f;
constexpr float kLargePictogram = 150.0f;  // drawn pixels from which a pictogram's texture is the larger one
constexpr int kSmallPictogramSide = 128, kLargePictogramSide = 256;
constexpr float kInvisible = 0.004f;  // alpha under which an element is not drawn
constexpr float kLightText = 0.6f;    // luma from which a text has a shadow
const Color kButtonShadow = Color::rgb(0x000000, 0.2f);
const Color kButtonShine = Color::rgb(0xffffff, 0.16f);
const Color kButtonPlate = Color::rgb(0xffffff, 0.55f);
const Color kTextShadow = Color::rgb(0x000000, 0.28f);
}  // namespace

void UiPass::button(const Image& img, const Rect& r, float alpha, bool pressed, bool disabled) {
  const Color face = disabled ? pale(img.color, kDisabledPaleness) : img.color;
  const float shortSide = std::min(r.width, r.height);
  // The corner radius is at least 22% of the short side and at most half of it, where the ends
  // become round. A 200 x 100 button gets between 22 and 50.
  const float radius = std::min(std::max(img.cornerRadius, shortSide * kButtonMinRoundness), shortSide * 0.5f);
  // The clamp keeps the edge visible on small buttons and modest on big ones: height 100 gives 7,
  // height 30 gives 3 instead of 2.1, height 200 gives 12 instead of 14.
  const float lip = std::clamp(r.height * kButtonLipFraction, 3.0f, 12.0f);
  const float sink = pressed ? lip * kPressedSink : 0.0f;
  const Rect shadow{r.x + 2, r.y - lip * 0.6f, r.width - 4, r.height};
  // The face sits above the lip and keeps its height when pressed; it only moves down. With a lip
  // of 7 it sinks by 5.25, leaving 1.75 of the edge in sight.
  const Rect top{r.x, r.y + lip - sink, r.width, r.height - lip};
  const Rect shine{top.x + top.width * 0.1f, top.y + top.height * 0.58f, top.width * 0.8f, top.height * 0.34f};
  // A radius, hence the final half; it is 0 when there is no pictogram to back.
  const float plate = img.sprite.empty() ? 0.0f : std::min(top.width, top.height) * kPlateOnButton * 0.5f;

  // One quad over the button and its shadow; the parts in pixels from its centre.
  const Rect q{r.x - kShadowSpread, shadow.y - kShadowSpread, r.width + 2 * kShadowSpread,
               r.y + r.height - shadow.y + 2 * kShadowSpread};
  // This is the centre of the quad, not of the button, since the shadow reaches lower. For a 200 x
  // 100 button at y 0 the quad spans -12.2 to 108, so its centre is 47.9 rather than 50. All parts
  // must be measured from here.
  const Vec2 c = q.center();
  // Packs a rectangle as its centre's offset from c followed by half its width and half its
  // height.
  const auto part = [&](const Rect& p) {
    const Vec2 pc = p.center() - c;
    return Vec4{pc.x, pc.y, p.width * 0.5f, p.height * 0.5f};
  };
  const Vec2 plateCentre = top.center() - c;
  // The shadow's alpha is also multiplied by the face's own, so a see-through button casts a
  // fainter shadow.
  quads_.button({.quad = q,
                 .shadow = part(shadow),
                 .base = part(r),
                 .face = part(top),
                 .shine = part(shine),
                 .plate = Vec3{plateCentre.x, plateCentre.y, plate},
                 .radius = radius,
                 .faceColor = premultiplied(face, alpha),
                 .lipColor = premultiplied(scaled(face, 0.74f), alpha),
                 .shadowColor = premultiplied(kButtonShadow, alpha * face.a),
                 .shineColor = premultiplied(kButtonShine, alpha),
                 .plateColor = premultiplied(kButtonPlate, alpha)});

  if (!img.sprite.empty()) {
    // Sized and centred on the face rather than the whole button, so the pictogram sinks with it
    // when pressed. At 0.74 against the plate's 0.86, a rim of the plate stays visible around it.
    const float side = std::min(top.width, top.height) * kPictogramOnButton;
    picture(img.sprite, {top.x + (top.width - side) * 0.5f, top.y + (top.height - side) * 0.5f, side, side},
            Color::rgb(0xffffff, face.a), alpha * (disabled ? kDisabledPictogramAlpha : 1.0f));
  }
}

void UiPass::picture(const std::string& sprite, const Rect& r, Color tint, float alpha) {
  // Pictures are square: in an oblong rectangle they take the short side and are centred along the
  // long one.
  const float side = std::min(r.width, r.height);
  if (side <= 1) return;
  // The choice goes by drawn pixels: a side of 80 at scale 2 is 160 and takes the 256 texture,
  // while 70 gives 140 and takes the 128 one.
  const int texels = side * quads_.rasterScale() > kLargePictogram ? kLargePictogramSide : kSmallPictogramSide;
  const PictureTextures::Texture& p = pictures_.texture(sprite, texels);
  // A picture with its own colours takes only the alpha of the tint; its colour is replaced by
  // white, which changes nothing.
  const Color c = p.tinted ? premultiplied(tint, alpha) : premultiplied(Color{1, 1, 1, tint.a}, alpha);
  quads_.picture({r.x + (r.width - side) * 0.5f, r.y + (r.height - side) * 0.5f, side, side}, p.id, c);
}

void UiPass::text(const std::string& s, float pixelSize, Color color, TextAlign align, const Rect& r, float alpha,
                  FrameStats& stats, bool wrap) {
  if (s.empty() || pixelSize < 3 || !text_.ok()) return;
  const float scale = quads_.rasterScale();
  // These numbers must match what TextCache::render() expects: 0 left, 2 right, anything else
  // centred.
  const int alignIndex = align == TextAlign::Left ? 0 : align == TextAlign::Right ? 2 : 1;
  const int wrapWidth = wrap ? static_cast<int>(r.width * scale) : 0;
  // The text is rendered at its drawn pixel size and measured back in UI units below, so it stays
  // sharp at any raster scale.
  const TextPicture& pic = text_.get(s, static_cast<int>(std::lround(pixelSize * scale)), alignIndex, wrapWidth);
  if (!pic.texture) return;
  float w = static_cast<float>(pic.width) / scale, h = static_cast<float>(pic.height) / scale;
  // Never cut a text off: shrink it into its rectangle.
  const float fit = textFitScale(w, h, r.width, r.height);
  // Both sides shrink by the same factor. A 300 x 40 text in a 200 x 40 rectangle is drawn at 200
  // x 26.7.
  w *= fit;
  h *= fit;
  float x = r.x + (r.width - w) * 0.5f;
  if (align == TextAlign::Left) x = r.x;
  if (align == TextAlign::Right) x = r.x + r.width - w;
  // The height allowance lets a text be taller than its rectangle, and it then sticks out equally
  // above and below: 26 high in 20 starts 3 below the bottom edge.
  const float y = r.y + (r.height - h) * 0.5f;
  if (luma(color) > kLightText) {
    // A twentieth of the text's height, but at least 1.5: height 40 gives 2, height 20 gives 1.5.
    // The shadow is the same texture in a dark colour, drawn first so that the text covers it.
    const float off = std::max(1.5f, h * 0.05f);
    quads_.picture({x, y - off, w, h}, pic.texture, premultiplied(kTextShadow, alpha));
  }
  quads_.picture({x, y, w, h}, pic.texture, premultiplied(color, alpha));
  ++stats.uiTexts;
}

void UiPass::draw(eng::World& world, FrameStats& stats) {
  const eng::Input& in = world.input();
  for (GameObject* o : world.ui().drawOrder(world)) {
    const float alpha = eng::effectiveAlpha(*o);
    // Leaves out the whole element, its particles included.
    if (alpha <= kInvisible) continue;
    const auto* rt = o->getComponent<RectTransform>();
    // There is no null check here: every object in the draw order must carry a RectTransform.
    const Rect r = rt->screenRect();
    if (r.width > 0.5f && r.height > 0.5f) {
      if (auto* img = o->getComponent<Image>(); img && img->enabled()) {
        auto* b = o->getComponent<Button>();
        if (b && b->enabled()) {
          const bool usable = b->canClick();
          // Depends on where the pointer is now, not on where the press began, so a held pointer
          // sliding onto a usable button also shows it pressed.
          const bool pressed = usable && in.pointerHeld() && r.contains(in.pointerPosition());
          button(*img, r, alpha, pressed, !usable);
        } else if (!img->sprite.empty()) {
          picture(img->sprite, r, img->color, alpha);
        } else {
          quads_.rect(r, std::min(img->cornerRadius, std::min(r.width, r.height) * 0.5f),
                      premultiplied(img->color, alpha));
        }
        ++stats.uiImages;
      }
      if (auto* t = o->getComponent<eng::Text>(); t && t->enabled()) {
        // A negative scale becomes 0, and text() then draws nothing because the size is under 3.
        const float scale = std::max(0.0f, o->transform().lossyScale().y);
        text(t->text, t->fontSize * scale, t->color, t->align, r, alpha, stats, t->wrap);
      }
    }
    // Stands outside the size test, so an element with an empty rectangle can still show its
    // burst, placed at the rectangle's centre.
    if (auto* ps = o->getComponent<eng::ParticleSystem>(); ps && ps->enabled() && ps->isPlaying())
      drawBurst({Vec3{r.center(), 0.0f}, ps, burstSeed(*o, *ps)}, world.time().time, nullptr, world.screen().height,
                quads_, stats);
  }
}

}  // namespace window
