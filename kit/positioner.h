// Objects from templates, world positions, and world-space text labels.
//
//   eng::GameObject& coin = kit::Positioner::createFromTemplate(&row, kCoinTemplate, 2, 0, 5, 0.5f);
//   kit::MyText price = kit::Positioner::text(&stall, "12", {0, 2, 0}, {3, 1}, {0, 0, 0}, 1.0f,
//                                             eng::TextAlign::Center, eng::Color::rgb(0x333333), false);
//   price.setOutline(0.2f, eng::Color::rgb(0xffffff));
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object_template.h"
#include "engine/ui/ui.h"
#include "kit/mover.h"

namespace eng {
class GameObject;
class TextLabel;
}  // namespace eng

namespace kit {

// How a world label is dressed beyond its text and colour: alignment,
// wrapping, an outline and an underlay (a soft shadow). Kept per label (a
// change never restyles other labels of the same font); the window does not
// draw outlines, underlays or wrapping yet.
class TextStyle : public eng::Component {
 public:
  eng::TextAlign align = eng::TextAlign::Center;
  bool wrapped = false;
  bool outline = false;
  float outlineWidth = 0;
  eng::Color outlineColor;
  bool underlay = false;
  eng::Vec2 underlayOffset{0, 0};
  eng::Color underlayColor;
  float underlayDilate = 0;
  float underlaySoftness = 0;
};

// A world-space label: its object, its text component and its rectangle
// (world units). Weak references: using it after the label is gone does nothing.
struct MyText {
  eng::ObjectRef object;
  eng::Ref<eng::TextLabel> text;
  eng::Vec2 rect{0, 0};

  // Shrinks the font so the text's width fits the rectangle's.
  void checkSize();
  void setOutline(float width, eng::Color color);
  void disableOutline();
  void setUnderlaying(float offsetX, float offsetY, eng::Color color, float dilate, float softness);
  void disableUnderlaying();
  void setWrapped(bool wrapped);

 private:
  TextStyle* style() const;
};

class Positioner {
 public:
  // A new object from the template under `parent` (nullptr: a root) at the
  // world position (x, y, z), its local scale multiplied by `size`.
  static eng::GameObject& createFromTemplate(eng::GameObject* parent, const eng::ObjectTemplate& objectTemplate,
                                             float x, float y, float z, float size);
  static eng::GameObject& createFromTemplate(eng::GameObject* parent, const eng::ObjectTemplate& objectTemplate,
                                             float x, float y, float z, float sizeX, float sizeY, float sizeZ);
  // The same, and clickable (kit::Clicker) with `onClick(object, parameter)`.
  static eng::GameObject& createFromTemplate(eng::GameObject* parent, const eng::ObjectTemplate& objectTemplate,
                                             float x, float y, float z, float size, ObjectAction onClick,
                                             int32_t parameter);
  static eng::GameObject& createFromTemplate(eng::GameObject* parent, const eng::ObjectTemplate& objectTemplate,
                                             float x, float y, float z, float sizeX, float sizeY, float sizeZ,
                                             ObjectAction onClick, int32_t parameter);
  static void setPosition(eng::GameObject& obj, float x, float y, float z);

  // A world label "text" under `parent` (nullptr: a root) at a world
  // position and rotation (Euler degrees), with its rectangle `size`.
  static MyText text(eng::World& world, eng::GameObject* parent, const std::string& text, eng::Vec3 position,
                     eng::Vec2 size, eng::Vec3 rotation, float fontSize, eng::TextAlign align, eng::Color color,
                     bool wrapped);
};

}  // namespace kit
