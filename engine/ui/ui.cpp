#include "engine/ui/ui.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace eng {

namespace {
// Average advance of a rounded sans font, as a fraction of the font size.
constexpr float kAverageGlyphWidth = 0.55f;

// Counts the code points of the longest line: "ab\nabcd" at size 32 gives 4 * 32 * 0.55 = 70.4.
float estimateWidth(const std::string& text, float fontSize) {
  size_t longest = 0, current = 0, glyphs = 0;
  for (unsigned char ch : text) {
    if ((ch & 0xC0) == 0x80) continue;  // UTF-8 continuation byte
    if (ch == '\n') {
      longest = std::max(longest, current);
      current = 0;
      continue;
    }
    ++current;
    ++glyphs;
  }
  (void)glyphs;
  longest = std::max(longest, current);
  return static_cast<float>(longest) * fontSize * kAverageGlyphWidth;
}
}  // namespace

Rect RectTransform::screenRect() const { return placed().rect; }

RectTransform::Placed RectTransform::placed() const {
  Placed parent{{0, 0, static_cast<float>(world().screen().width), static_cast<float>(world().screen().height)},
                {1.0f, 1.0f}};
  GameObject* p = gameObject().parent();
  if (p)
    if (auto* pr = p->getComponent<RectTransform>()) parent = pr->placed();
  const Rect& pa = parent.rect;
  const Vec2 min{pa.x + pa.width * anchorMin.x, pa.y + pa.height * anchorMin.y};
  const Vec2 max{pa.x + pa.width * anchorMax.x, pa.y + pa.height * anchorMax.y};
  // A scaled parent scales what it holds: its children's own sizes and
  // offsets are in its unscaled pixels.
  const Vec2 span = max - min + size * parent.scale;
  const Vec3 s = transform().localScale();
  // Anchor reference point, then the pivot sits at anchoredPosition from it.
  const Vec2 anchorPoint = min + (max - min) * pivot;
  const Vec2 pivotPos = anchorPoint + anchoredPosition * parent.scale;
  const Vec2 scaled{span.x * s.x, span.y * s.y};
  return {Rect{pivotPos.x - scaled.x * pivot.x, pivotPos.y - scaled.y * pivot.y, scaled.x, scaled.y},
          parent.scale * Vec2{s.x, s.y}};
}

float Text::preferredWidth() const { return estimateWidth(text, fontSize); }

float TextLabel::preferredWidth() const { return estimateWidth(text, fontSize); }

bool Button::canClick() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* g = o->getComponent<CanvasGroup>(); g && !g->interactable) return false;
  return true;
}

bool Button::click() {
  if (!canClick()) return false;
  OnClicked.raise(&gameObject());
  // Careful: a listener may add or remove listeners.
  auto listeners = listeners_;
  for (auto& fn : listeners) fn();
  return true;
}

float effectiveAlpha(const GameObject& o) {
  float a = 1.0f;
  for (const GameObject* p = &o; p; p = p->parent())
    if (auto* g = p->getComponent<CanvasGroup>()) a *= g->alpha;
  return a;
}

}  // namespace eng
