/*
 * Makes and changes UI elements given in kit units, by turning those units into pixels for the
 * world's screen. KitUnits holds the screen size; pixelPosition, setPixelPosition and pixelSize
 * are the base on which placing, shifting and reading back rest. The making functions create an
 * object with a RectTransform, place it and add its image or text; Sprite is the exception, a
 * world object sized against the camera. Kit y counts downwards and pixel y upwards, so signs
 * change between the two. Setters for text, image and colour do nothing when the component is
 * absent.
 */
#include "kit/ui_positioner.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/assert.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "kit/ui_assets.h"
#include "kit/ui_input.h"

namespace kit {

namespace {
// Serves the conversions that take no world, so their result depends on which world is current.
const KitUnits units() {
  eng::World* world = eng::World::current();
  KV_ASSERT(world, "kit unit conversions need a world; make one first or use KitUnits::of(world)");
  return KitUnits::of(*world);
}

// The point of the parent's rectangle that an anchored position counts from,
// as RectTransform::screenRect works it out.
eng::Vec2 anchorPoint(const eng::RectTransform& rt) {
  const eng::World& world = rt.world();
  // A root element, or one whose parent has no RectTransform, is measured against the whole
  // screen.
  eng::Rect parent{0, 0, static_cast<float>(world.screen().width), static_cast<float>(world.screen().height)};
  if (const eng::GameObject* p = rt.gameObject().parent())
    if (const auto* pr = p->getComponent<eng::RectTransform>()) parent = pr->screenRect();
  const eng::Vec2 min{parent.x + parent.width * rt.anchorMin.x, parent.y + parent.height * rt.anchorMin.y};
  const eng::Vec2 max{parent.x + parent.width * rt.anchorMax.x, parent.y + parent.height * rt.anchorMax.y};
  // With a parent at x 100 and 400 wide, anchors 0.25 and 0.75 and pivot 0.5, the anchors lie at
  // 200 and 400 and the point at 300. When both anchors are equal the pivot drops out.
  return min + (max - min) * rt.pivot;
}

eng::GameObject& element(eng::GameObject& parent, const std::string& name, float width, float height, float left,
                         float top) {
  eng::GameObject& o = parent.world().createObject(name, &parent);
  // Must be there before Position, which sets a size only when it finds a RectTransform.
  o.addComponent<eng::RectTransform>();
  UIPositioner::Position(o, width, height, left, top);
  return o;
}

// Measures the text at maxSize on a throwaway Text, then shrinks in proportion: 120 needed in a
// width of 90 at size 40 gives 30. minSize wins over the width, so a very long text can still
// stick out. Text that measures 0 keeps maxSize, which also avoids a division by zero.
float fitFontSize(const eng::Text& text, float width, float maxSize, float minSize) {
  eng::Text probe;
  probe.text = text.text;
  probe.fontSize = maxSize;
  const float needed = probe.preferredWidth();
  if (needed <= width || needed <= 0) return maxSize;
  return std::max(minSize, std::floor(maxSize * width / needed));
}

eng::Vec2 spritePixels(eng::World& world, const std::string& sprite) {
  const SpriteAsset* s = UIAssets::of(world).getSprite(sprite);
  // An unknown sprite counts as 100 by 100 pixels, so SpriteNew has no zero to divide by.
  if (!s || s->width <= 0 || s->height <= 0) return {100.0f, 100.0f};
  return {static_cast<float>(s->width), static_cast<float>(s->height)};
}

// Rounds down to an even number, 7.9 to 6, so that half of it is a whole pixel.
float even(float pixels) { return 2.0f * std::floor(pixels / 2.0f); }
}  // namespace

KitUnits KitUnits::of(const eng::World& world) {
  // At least 1 each way, so that a screen of size 0 does not lead to a division by zero.
  return {static_cast<float>(std::max(world.screen().width, 1)),
          static_cast<float>(std::max(world.screen().height, 1))};
}

float UIPositioner::cameraSizeX(const eng::World& world) {
  const KitUnits u = KitUnits::of(world);
  // The view's height is fixed and its width follows the screen: twice as wide as high gives twice
  // cameraSizeY.
  return cameraSizeY * u.W / u.H;
}

float UIPositioner::getScaledX(float x) { return units().scaledX(x); }
float UIPositioner::getScaledY(float y) { return units().scaledY(y); }
float UIPositioner::getScaledYX() {
  const KitUnits u = units();
  return u.H / u.W;
}
float UIPositioner::getPixelToX(float px) { return units().pixelToX(px); }
float UIPositioner::getPixelToY(float py) { return units().pixelToY(py); }
float UIPositioner::getScreenPixelToY(float py) { return units().screenPixelToY(py); }

// ---------------------------------------------------------------- pixels

eng::Vec2 UIPositioner::pixelPosition(const eng::GameObject& obj) {
  if (const auto* rt = obj.getComponent<eng::RectTransform>()) {
    const eng::Rect r = rt->screenRect();
    // This is the pivot's point, not a corner; with the pivot of 0.5 that Position sets, it is the
    // centre.
    return {r.x + r.width * rt->pivot.x, r.y + r.height * rt->pivot.y};
  }
  const eng::Vec3 p = obj.transform().position();
  return {p.x, p.y};
}

// The inverse of pixelPosition: a RectTransform stores its offset from the anchor point, so that
// point is taken off. It depends on the anchors, pivot and parent as they are now, so set those
// first. Other objects are moved in the world and keep their z.
void UIPositioner::setPixelPosition(eng::GameObject& obj, eng::Vec2 pixel) {
  if (auto* rt = obj.getComponent<eng::RectTransform>()) {
    rt->anchoredPosition = pixel - anchorPoint(*rt);
    return;
  }
  const eng::Vec3 p = obj.transform().position();
  obj.transform().setPosition({pixel.x, pixel.y, p.z});
}

eng::Vec2 UIPositioner::pixelSize(const eng::GameObject& obj) {
  if (const auto* rt = obj.getComponent<eng::RectTransform>()) {
    const eng::Rect r = rt->screenRect();
    return {r.width, r.height};
  }
  return {0, 0};
}

// ---------------------------------------------------------------- making

eng::GameObject& UIPositioner::Image(eng::GameObject& canvas, const std::string& sprite, float width, float height,
                                     float left, float top) {
  eng::GameObject& o = element(canvas, sprite.empty() ? "image" : sprite, width, height, left, top);
  o.addComponent<eng::Image>().sprite = sprite;
  return o;
}

eng::GameObject& UIPositioner::Image(eng::GameObject& canvas, const std::string& sprite, float width, float height,
                                     float left, float top, ObjectAction onClick, int32_t parameter) {
  eng::GameObject& o = Image(canvas, sprite, width, height, left, top);
  o.addComponent<UIClick>().addClickEvent(std::move(onClick), parameter);
  return o;
}

eng::GameObject& UIPositioner::Image(eng::GameObject& canvas, const std::string& sprite, float width, float height,
                                     float left, float top, Action onClick) {
  eng::GameObject& o = Image(canvas, sprite, width, height, left, top);
  o.addComponent<UIClick>().addClickEvent(std::move(onClick));
  return o;
}

eng::GameObject& UIPositioner::ImageOnly(eng::World& world, const std::string& sprite, float width, float height,
                                         float left, float top) {
  // Made without a parent, so Position measures it against the screen.
  eng::GameObject& o = world.createObject(sprite.empty() ? "image" : sprite);
  o.addComponent<eng::RectTransform>();
  Position(o, width, height, left, top);
  o.addComponent<eng::Image>().sprite = sprite;
  return o;
}

eng::GameObject& UIPositioner::Label(eng::GameObject& canvas, const std::string& fontName, const std::string& text,
                                     float width, float height, float left, float top, float fontHeight,
                                     eng::TextAlign align, eng::Color color) {
  eng::GameObject& o = element(canvas, "label", width, height, left, top);
  auto& t = o.addComponent<eng::Text>();
  t.text = text;
  t.fontSize = std::trunc(KitUnits::of(canvas.world()).scaledY(fontHeight));
  t.align = align;
  t.color = color;
  auto& font = o.addComponent<UIFont>();
  font.name = fontName;
  // An unknown font leaves the path as it was; the name is kept.
  if (const FontAsset* f = UIAssets::of(canvas.world()).getFont(fontName)) font.path = f->path;
  return o;
}

eng::GameObject& UIPositioner::Label(eng::GameObject& canvas, const std::string& fontName, const std::string& text,
                                     float width, float height, float left, float top, float fontHeight,
                                     eng::TextAlign align, eng::Color color, bool bestFit, ObjectAction onClick,
                                     int32_t parameter) {
  eng::GameObject& o = Label(canvas, fontName, text, width, height, left, top, fontHeight, align, color);
  if (bestFit) {
    auto& fit = o.addComponent<UIBestFit>();
    fit.maxSize = KitUnits::of(canvas.world()).scaledY(fontHeight);
    fit.minSize = 1;
    // Sets the same text once more, now that the fit is in place, so that the first font size is
    // fitted too.
    setText(o, text);
  }
  if (onClick) o.addComponent<UIClick>().addClickEvent(std::move(onClick), parameter);
  return o;
}

eng::GameObject& UIPositioner::Sprite(eng::GameObject& canvas, const std::string& sprite, float width, float height,
                                      float /*left*/, float /*top*/) {
  eng::World& world = canvas.world();
  eng::GameObject& o = world.createObject(sprite.empty() ? "sprite" : sprite, &canvas);
  o.transform().setPosition({0, 0, 0});
  auto& r = o.addComponent<eng::SpriteRenderer>();
  r.sprite = sprite;
  const SpriteAsset* asset = UIAssets::of(world).getSprite(sprite);
  // The sprite's own world size; one unit square when its size is unknown.
  r.size = asset && asset->width > 0 && asset->height > 0
               ? eng::Vec2{asset->width / asset->pixelsPerUnit, asset->height / asset->pixelsPerUnit}
               : eng::Vec2{1.0f, 1.0f};
  const eng::Vec2 span{cameraSizeX(world) * width / 1000.0f, cameraSizeY * height / 1000.0f};
  // The scale is the wanted size over the sprite's own. With a view 16 wide, a width of 500 spans
  // 8, and a sprite 2 wide gets scale 4.
  o.transform().setLocalScale({span.x / r.size.x, span.y / r.size.y, 1.0f});
  return o;
}

eng::GameObject& UIPositioner::SpriteNew(eng::GameObject& canvas, const std::string& sprite, float width, float height,
                                         float left, float top) {
  eng::World& world = canvas.world();
  const KitUnits u = KitUnits::of(world);
  const eng::Vec2 px = spritePixels(world, sprite);
  eng::GameObject& o = world.createObject(sprite.empty() ? "sprite" : sprite, &canvas);
  auto& rt = o.addComponent<eng::RectTransform>();
  rt.anchorMin = rt.anchorMax = {0, 0};
  // The rectangle gets a hundredth of the sprite's pixels and the scale makes up the rest: 200
  // pixels give size 2, and a wanted width of 300 pixels then gives scale 150.
  rt.size = px / 100.0f;
  o.transform().setLocalScale({u.scaledX(width) / (px.x / 100.0f), u.scaledY(height) / (px.y / 100.0f), 0.0f});
  setPixelPosition(o, u.centre(width, height, left, top));
  o.addComponent<eng::Image>().sprite = sprite;
  return o;
}

// Builds a bar from a left cap, a stretched middle and a right cap. The caps take their width from
// the height and their sprite's ratio, and the middle takes what is left: at h 40, w 200 and
// ratios of 0.5 the parts are 20, 160 and 20. The right cap is what is returned, with the
// container as its parent.
eng::GameObject& UIPositioner::ImageNonScaled(eng::GameObject& canvas, const std::string& name, float width,
                                              float height, float left, float top) {
  eng::World& world = canvas.world();
  const KitUnits u = KitUnits::of(world);
  const UIAssets& assets = UIAssets::of(world);
  eng::GameObject& container = element(canvas, name, width, height, left, top);
  const float h = even(u.scaledY(height));
  const float w = even(u.scaledX(width));
  // At w 30 a cap of 20 is held to 15 and the middle shrinks to 0, so the caps cannot overlap.
  const float capL = std::min(even(h * assets.getSpriteRatio(name + "_l")), w / 2.0f);
  const float capR = std::min(even(h * assets.getSpriteRatio(name + "_r")), w / 2.0f);
  const float x0 = even(u.scaledX(left));
  const float centreY = even(u.centre(width, height, left, top).y);
  auto part = [&](const std::string& sprite, float x, float partWidth) -> eng::GameObject& {
    eng::GameObject& o = world.createObject(sprite, &container);
    auto& rt = o.addComponent<eng::RectTransform>();
    rt.size = {partWidth, h};
    // x is the part's left edge, while the position wants its centre.
    setPixelPosition(o, {x + partWidth / 2.0f, centreY});
    o.addComponent<eng::Image>().sprite = sprite;
    return o;
  };
  part(name + "_l", x0, capL);
  part(name, x0 + capL, w - capL - capR);
  return part(name + "_r", x0 + w - capR, capR);
}

eng::AudioSource& UIPositioner::Sound(eng::GameObject& obj, const std::string& soundName, float volume, bool loop) {
  auto& source = obj.addComponent<eng::AudioSource>();
  // An unknown sound leaves the clip as it was; play is not called here.
  if (const SoundAsset* clip = UIAssets::of(obj.world()).getClip(soundName)) source.clip = clip->name;
  source.volume = volume;
  source.loop = loop;
  return source;
}

// ---------------------------------------------------------------- changing

void UIPositioner::setPosition(eng::GameObject& obj, float x, float y) {
  setPixelPosition(obj, KitUnits::of(obj.world()).centreOfTopLeft(x, y, pixelSize(obj)));
}

float UIPositioner::getX(const eng::GameObject& obj) {
  const KitUnits u = KitUnits::of(obj.world());
  // The position is taken as the centre, so half the width leads back to the left edge. This holds
  // for a pivot of 0.5.
  return u.pixelToX(pixelPosition(obj).x - pixelSize(obj).x / 2.0f);
}

float UIPositioner::getY(const eng::GameObject& obj) {
  const KitUnits u = KitUnits::of(obj.world());
  // Pixel y grows upwards, so the top edge is half the height above the centre.
  return u.pixelToY(pixelPosition(obj).y + pixelSize(obj).y / 2.0f);
}

void UIPositioner::shiftPosition(eng::GameObject& obj, float x, float y) {
  const KitUnits u = KitUnits::of(obj.world());
  setPixelPosition(obj, pixelPosition(obj) + eng::Vec2{u.scaledX(x), -u.scaledY(y)});
}

void UIPositioner::setPositionNonScaled(eng::GameObject& obj, float px, float py) {
  setPixelPosition(obj, {px, py});
  // setPixelPosition does not clear z, so it is done separately.
  setZ(obj, 0);
}

void UIPositioner::Position(eng::GameObject& obj, float width, float height, float left, float top) {
  const KitUnits u = KitUnits::of(obj.world());
  if (auto* rt = obj.getComponent<eng::RectTransform>()) {
    // Anchors and pivot come before the move below, which reckons from them; the pivot is the
    // middle because u.centre gives a centre.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    const eng::Vec3 s = obj.transform().localScale();
    // The rectangle is scaled by the object's scale: the size asked for is the size seen.
    const eng::Vec2 px = u.size(width, height);
    // 100 pixels asked for at scale 2 give a size of 50. A scale of 0 cannot be divided out, so
    // the size is then used as it is.
    rt->size = {s.x != 0 ? px.x / s.x : px.x, s.y != 0 ? px.y / s.y : px.y};
  }
  setPixelPosition(obj, u.centre(width, height, left, top));
}

// Like Position, but keeps the rectangle's size and changes the scale: size 50 with 100 pixels
// asked for gives scale 2. A rectangle without a positive size gives no usable scale, so it is
// only moved.
void UIPositioner::PositionScaled(eng::GameObject& obj, float width, float height, float left, float top) {
  const KitUnits u = KitUnits::of(obj.world());
  if (auto* rt = obj.getComponent<eng::RectTransform>(); rt && rt->size.x > 0 && rt->size.y > 0) {
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    const eng::Vec2 px = u.size(width, height);
    const float z = obj.transform().localScale().z;
    obj.transform().setLocalScale({px.x / rt->size.x, px.y / rt->size.y, z});
  }
  setPixelPosition(obj, u.centre(width, height, left, top));
}

void UIPositioner::setSize(eng::GameObject& obj, float width, float height) {
  // Leaves the scale alone, so a scaled object is seen at this size times its scale.
  if (auto* rt = obj.getComponent<eng::RectTransform>()) rt->size = KitUnits::of(obj.world()).size(width, height);
}

void UIPositioner::relativeImage(eng::GameObject& obj) {
  eng::Vec2 parent{0, 0};
  if (const eng::GameObject* p = obj.parent()) parent = pixelPosition(*p);
  // An element at 300 with its parent at 100 goes to 200. The result is written back as a pixel
  // position, so a second call takes the parent off again.
  setPixelPosition(obj, pixelPosition(obj) - parent);
  setZ(obj, 0);
}

void UIPositioner::setZ(eng::GameObject& obj, float z) {
  eng::Vec3 p = obj.transform().localPosition();
  p.z = z;
  obj.transform().setLocalPosition(p);
}

void UIPositioner::playPartical(eng::GameObject& obj, float z) {
  setZ(obj, z);
  if (auto* particles = obj.getComponent<eng::ParticleSystem>()) particles->play();
}

void UIPositioner::setTouchable(eng::GameObject& obj, bool enabled) {
  auto* image = obj.getComponent<eng::Image>();
  // The raycast flag sits on an Image, so an object without one gets a fully transparent one.
  if (!image) {
    image = &obj.addComponent<eng::Image>();
    image->color = eng::Color{1, 1, 1, 0};
  }
  image->raycastTarget = enabled;
}

void UIPositioner::setImageVisible(eng::GameObject& obj, bool visible) {
  // Only the Image component is switched; the object's own active state is not touched.
  if (auto* image = obj.getComponent<eng::Image>()) image->setEnabled(visible);
}

void UIPositioner::setText(eng::GameObject& obj, const std::string& text) {
  auto* t = obj.getComponent<eng::Text>();
  if (!t) return;
  // The text goes in first because the fit measures it, against the rectangle's present width.
  // Starting from maxSize each time lets a shorter text grow again.
  t->text = text;
  if (const auto* fit = obj.getComponent<UIBestFit>())
    t->fontSize = fitFontSize(*t, pixelSize(obj).x, fit->maxSize, fit->minSize);
}

void UIPositioner::setAlignment(eng::GameObject& obj, eng::TextAlign align) {
  if (auto* t = obj.getComponent<eng::Text>()) t->align = align;
}

void UIPositioner::setImage(eng::GameObject& obj, const std::string& sprite) {
  if (auto* image = obj.getComponent<eng::Image>()) image->sprite = sprite;
}

void UIPositioner::setImageColor(eng::GameObject& obj, eng::Color color) {
  if (auto* image = obj.getComponent<eng::Image>()) image->color = color;
}

void UIPositioner::setTextColor(eng::GameObject& obj, eng::Color color) {
  if (auto* t = obj.getComponent<eng::Text>()) t->color = color;
}

float UIPositioner::getTextWidth(const eng::GameObject& obj) {
  const auto* t = obj.getComponent<eng::Text>();
  // Measured at the present font size, so call it after setText when the text is fitted.
  return t ? KitUnits::of(obj.world()).pixelToX(t->preferredWidth()) : 0.0f;
}

float UIPositioner::getTextHeight(const eng::GameObject& obj) {
  const auto* t = obj.getComponent<eng::Text>();
  if (!t || t->text.empty()) return 0.0f;
  // Counts line breaks in the text, not lines made by wrapping: two breaks at font size 30 give 3
  // lines and 90 pixels.
  const float lines = 1.0f + static_cast<float>(std::count(t->text.begin(), t->text.end(), '\n'));
  return KitUnits::of(obj.world()).screenPixelToY(t->fontSize * lines);
}

}  // namespace kit
