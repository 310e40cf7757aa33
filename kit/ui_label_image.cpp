/*
 * Builds a label and an icon under one stretched container and lays the pair out in a box, in kit
 * units. The constructor stores the box and makes both elements, then hands over to setText, which
 * measures the text and places both again on each later change. setImage and setActive act only
 * while their references still resolve.
 */
#include "kit/ui_label_image.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "kit/ui_positioner.h"

namespace kit {

UILabelImage::UILabelImage(eng::GameObject& canvas, float w, float h, float l, float t, float imageW, float fontHeight,
                           float g, const std::string& sprite, const std::string& fontName, const std::string& value,
                           int alignment, eng::Color color, bool before)
    : align(alignment), gap(g), width(w), height(h), left(l), top(t), imageWidth(imageW), imageBeforeLabel(before) {
  eng::GameObject& box = canvas.world().createObject("labelImage", &canvas);
  box.addComponent<eng::RectTransform>().stretch();
  container = &box;
  text = &UIPositioner::Label(box, fontName, value, width, height, left, top, fontHeight, eng::TextAlign::Left, color,
                              true);
  image = &UIPositioner::Image(box, sprite, imageWidth, height, left, top);
  // Must come last: it needs both references, and it replaces the provisional positions given
  // above with the aligned ones.
  setText(value);
}

void UILabelImage::setText(const std::string& value) {
  eng::GameObject* label = text.get();
  eng::GameObject* icon = image.get();
  if (!label || !icon) return;
  UIPositioner::setText(*label, value);
  float w = UIPositioner::getTextWidth(*label);
  // In a box of 300 with gap 10 and icon 60, a text of 500 is cut to 230, which leaves spare at 0.
  if (width < w + gap + imageWidth) w = width - gap - imageWidth;
  const float L = left, B = width, I = imageWidth, G = gap;
  const float spare = (B - I - G - w) / 2.0f;
  float labelLeft = L, labelWidth = w, iconLeft = L;
  eng::TextAlign labelAlign = eng::TextAlign::Left;
  switch (align) {
    case ALIGN_RIGHT:
      if (imageBeforeLabel) {
        labelLeft = L + B - w;
        iconLeft = L + B - I - G - w;
      } else {
        labelAlign = eng::TextAlign::Right;
        labelLeft = L + B - I - G - w;
        iconLeft = L + B - I;
      }
      break;
    case ALIGN_CENTER:
      if (imageBeforeLabel) {
        // With left 650, width 300, icon 60, gap 10 and text 90, spare is 70: the icon goes to 720
        // and the label to 790.
        labelLeft = L + spare + I + G;
        iconLeft = L + spare;
      } else {
        labelAlign = eng::TextAlign::Right;
        labelLeft = L + spare;
        iconLeft = L + spare + w + G;
      }
      break;
    default:  // left
      if (imageBeforeLabel) {
        labelLeft = L + I + G;
        iconLeft = L;
      } else {
        labelLeft = L;
        labelWidth = B;
        iconLeft = L + w + G;
      }
      break;
  }
  UIPositioner::setAlignment(*label, labelAlign);
  UIPositioner::setPositionLabel(*label, labelWidth, height, labelLeft, top);
  UIPositioner::Position(*icon, imageWidth, height, iconLeft, top);
}

void UILabelImage::setImage(const std::string& sprite) {
  if (eng::GameObject* icon = image.get()) UIPositioner::setImage(*icon, sprite);
}

void UILabelImage::setActive(bool active) {
  if (eng::GameObject* box = container.get()) box->setActive(active);
}

}  // namespace kit
