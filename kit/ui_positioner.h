// Screen layout in kit units: thousandths of the screen, so one layout fits
// every screen size.
//
// x and widths are thousandths of the screen width W (pixels) from the left
// edge; y and heights thousandths of the screen height H from the top edge.
// An element (width, height, left, top) has the pixel size
// (W·width/1000, H·height/1000) and its centre at
//   (W·left/1000 + W·width/2000, H·(1000 - top - height)/1000 + H·height/2000)
// in the engine's pixels (origin bottom-left, y up).
//
//   GameObject& canvas = eng::ui::canvas(world, "kitCanvas");
//   kit::UIPositioner::Image(canvas, "icon/star", 200, 100, 100, 50);  // 200 x 200 px on 1000 x 2000
//   kit::UIPositioner::Label(canvas, "", "Hello", 800, 100, 100, 400, 60, eng::TextAlign::Center, white);
//
// An element is an object with a RectTransform under a canvas; the kit keeps
// its pivot at its centre and its "pixel position" is that centre on screen,
// whatever its parent. Every operation reads the screen of the element's
// world at the time of the call (the orientation may change between scenes),
// so nothing is cached. Conversions without an element use the current world
// (eng::World::current()).
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/ui/ui.h"
#include "kit/mover.h"

namespace eng {
class AudioSource;
class GameObject;
class World;
}  // namespace eng

namespace kit {

// The kit-unit rule for one screen size.
struct KitUnits {
  float W = 1;  // screen width, pixels
  float H = 1;  // screen height, pixels

  static KitUnits of(const eng::World& world);

  float scaledX(float x) const { return W * x / 1000.0f; }
  float scaledY(float y) const { return H * y / 1000.0f; }
  float pixelToX(float px) const { return px * 1000.0f / W; }
  float pixelToY(float py) const { return (H - py) * 1000.0f / H; }  // from the top
  float screenPixelToY(float py) const { return py * 1000.0f / H; }  // from the bottom
  eng::Vec2 size(float width, float height) const { return {scaledX(width), scaledY(height)}; }
  eng::Vec2 centre(float width, float height, float left, float top) const {
    return {W * left / 1000.0f + W * width / 2000.0f, H * (1000.0f - top - height) / 1000.0f + H * height / 2000.0f};
  }
  // Centre of an element of pixel size `sizePx` whose top-left corner is at kit (x, y).
  eng::Vec2 centreOfTopLeft(float x, float y, eng::Vec2 sizePx) const {
    return {W * x / 1000.0f + sizePx.x / 2.0f, H * (1000.0f - y) / 1000.0f - sizePx.y / 2.0f};
  }
};

// The font a kit label asked for (the window draws every text in its one
// font for now; this keeps the choice with the label).
class UIFont : public eng::Component {
 public:
  std::string name;
  std::string path;  // empty when the font was not among the loaded assets
};

// Best fit of a kit label: the largest font size up to maxSize (at least
// minSize) at which the text fits the label's width. Refitted by
// UIPositioner::setText.
class UIBestFit : public eng::Component {
 public:
  float maxSize = 32;
  float minSize = 1;
};

class UIPositioner {
 public:
  // World units of the camera's view when sizing world sprites: 20 high and
  // 20·W/H wide, for the screen of the moment.
  static constexpr float cameraSizeY = 20.0f;
  static float cameraSizeX(const eng::World& world);

  // --- conversions (current world) ---
  static float getScaledX(float x);
  static float getScaledY(float y);
  static float getScaledYX();  // H / W
  static float getPixelToX(float px);
  static float getPixelToY(float py);
  static float getScreenPixelToY(float py);

  // --- pixel placement of an element (its centre; a plain object's x and y) ---
  static eng::Vec2 pixelPosition(const eng::GameObject& obj);
  static void setPixelPosition(eng::GameObject& obj, eng::Vec2 pixel);
  static eng::Vec2 pixelSize(const eng::GameObject& obj);

  // --- making elements; each returns the new object ---
  static eng::GameObject& Image(eng::GameObject& canvas, const std::string& sprite, float width, float height,
                                float left, float top);
  static eng::GameObject& Image(eng::GameObject& canvas, const std::string& sprite, float width, float height,
                                float left, float top, ObjectAction onClick, int32_t parameter);
  static eng::GameObject& Image(eng::GameObject& canvas, const std::string& sprite, float width, float height,
                                float left, float top, Action onClick);
  // The same without a parent (a root object, drawn once put under a canvas).
  static eng::GameObject& ImageOnly(eng::World& world, const std::string& sprite, float width, float height, float left,
                                    float top);
  // A text element; font size H·fontHeight/1000 truncated to whole pixels.
  static eng::GameObject& Label(eng::GameObject& canvas, const std::string& fontName, const std::string& text,
                                float width, float height, float left, float top, float fontHeight,
                                eng::TextAlign align, eng::Color color);
  // With best fit (largest H·fontHeight/1000, smallest 1) and, when a
  // callback is given, clickable.
  static eng::GameObject& Label(eng::GameObject& canvas, const std::string& fontName, const std::string& text,
                                float width, float height, float left, float top, float fontHeight,
                                eng::TextAlign align, eng::Color color, bool bestFit, ObjectAction onClick = {},
                                int32_t parameter = 0);
  // A world sprite at the origin spanning cameraSizeX·width/1000 by
  // cameraSizeY·height/1000 world units; left and top are not used.
  static eng::GameObject& Sprite(eng::GameObject& canvas, const std::string& sprite, float width, float height,
                                 float left, float top);
  // A sprite on the canvas at the kit-unit centre, sized by its scale:
  // (W·width/1000) / (sprite width / 100) by (H·height/1000) / (sprite height
  // / 100), z scale 0. A sprite of unknown size counts as 100 x 100 pixels.
  static eng::GameObject& SpriteNew(eng::GameObject& canvas, const std::string& sprite, float width, float height,
                                    float left, float top);
  // A horizontal three-part image (name + "_l", name, name + "_r") under a new
  // container: the caps as high as the element and as wide as their sprites'
  // shapes ask, the middle filling the rest; sizes and positions in even
  // whole pixels. Returns the right cap.
  static eng::GameObject& ImageNonScaled(eng::GameObject& canvas, const std::string& name, float width, float height,
                                         float left, float top);
  // An audio source with the clip of that name (none when it is not among
  // the loaded sounds), not playing.
  static eng::AudioSource& Sound(eng::GameObject& obj, const std::string& soundName, float volume, bool loop);

  // --- changing elements ---
  // Top-left corner at kit (x, y).
  static void setPosition(eng::GameObject& obj, float x, float y);
  static float getX(const eng::GameObject& obj);
  static float getY(const eng::GameObject& obj);
  // By (W·x/1000, -H·y/1000) pixels: kit y grows downwards.
  static void shiftPosition(eng::GameObject& obj, float x, float y);
  static void setPositionNonScaled(eng::GameObject& obj, float px, float py);
  // The kit-unit rule applied to an existing element: position and size.
  static void Position(eng::GameObject& obj, float width, float height, float left, float top);
  static void setPositionLabel(eng::GameObject& obj, float width, float height, float left, float top) {
    Position(obj, width, height, left, top);
  }
  static void setPositionRect(eng::GameObject& obj, float width, float height, float left, float top) {
    Position(obj, width, height, left, top);
  }
  // The rule's position, and a scale that makes the element's own rectangle
  // cover the rule's size.
  static void PositionScaled(eng::GameObject& obj, float width, float height, float left, float top);
  static void setSize(eng::GameObject& obj, float width, float height);
  // Position = own pixel position - the parent's, z = 0.
  static void relativeImage(eng::GameObject& obj);
  static void setZ(eng::GameObject& obj, float z);
  static void playPartical(eng::GameObject& obj, float z);
  // Whether the element takes presses (an invisible image is added if it has none).
  static void setTouchable(eng::GameObject& obj, bool enabled);
  static void setImageVisible(eng::GameObject& obj, bool visible);
  static void setText(eng::GameObject& obj, const std::string& text);
  static void setAlignment(eng::GameObject& obj, eng::TextAlign align);
  static void setImage(eng::GameObject& obj, const std::string& sprite);
  static void setImageColor(eng::GameObject& obj, eng::Color color);
  static void setTextColor(eng::GameObject& obj, eng::Color color);
  // The text's preferred size in kit units (0 for an object without text).
  static float getTextWidth(const eng::GameObject& obj);
  static float getTextHeight(const eng::GameObject& obj);
};

}  // namespace kit
