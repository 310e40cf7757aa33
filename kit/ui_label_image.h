// A text label with an icon beside it (a coin and its count), laid out in kit
// units: the label takes the width its text needs (never more than the box
// leaves beside the icon) and label and icon are aligned left, right or
// centred in the box, the icon before or after the label.
//
//   kit::UILabelImage coins(canvas, 300, 80, 650, 20, 80, 60, 10, "icon/coin", "", "120",
//                           kit::UILabelImage::ALIGN_RIGHT, white, true);
//   coins.setText(125);
//
// A plain record: the objects it makes belong to the canvas and die with it;
// the record holds weak references, so using it after that does nothing.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/handle.h"

namespace eng {
class GameObject;
}

namespace kit {

class UILabelImage {
 public:
  static constexpr int ALIGN_LEFT = 0;
  static constexpr int ALIGN_RIGHT = 1;
  static constexpr int ALIGN_CENTER = 2;

  UILabelImage(eng::GameObject& canvas, float width, float height, float left, float top, float imageWidth,
               float fontHeight, float gap, const std::string& sprite, const std::string& fontName,
               const std::string& text, int align, eng::Color color, bool imageBeforeLabel);

  void setText(const std::string& text);
  void setText(int value) { setText(std::to_string(value)); }
  void setImage(const std::string& sprite);
  void setActive(bool active);

  eng::ObjectRef container;
  eng::ObjectRef text;   // the label
  eng::ObjectRef image;  // the icon
  int align = ALIGN_LEFT;
  float gap = 0, width = 0, height = 0, left = 0, top = 0, imageWidth = 0;  // kit units
  bool imageBeforeLabel = true;
};

}  // namespace kit
