/*
 * Turns pointer input into two axes from -1 to 1. A press inside the object's rectangle fixes
 * `origin`, later ticks convert the distance from it into axes and move the knob, and release()
 * ends the drag. While `held` has a value, onTick() copies it and ignores the pointer.
 */
#include "engine/ui/joystick.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {
float effectiveRadius(const GameObject& o, float radius) {
  // The base may be scaled (the construction HUD shrinks it).
  const GameObject* base = o.child(0);
  const float scale = base ? base->transform().localScale().x : 1.0f;
  // A radius of 90 at scale 0.5 gives 45. The floor of 1 keeps onTick() from dividing by zero.
  return std::max(1.0f, radius * scale);
}
}  // namespace

void Joystick::hold(std::optional<Vec2> axesHeld) {
  held = axesHeld;
  if (held) {
    held->x = std::clamp(held->x, -1.0f, 1.0f);
    held->y = std::clamp(held->y, -1.0f, 1.0f);
    axes = *held;
  } else {
    release();
  }
}

void Joystick::release() {
  active = false;
  axes = held.value_or(Vec2{0.0f});
  if (GameObject* base = gameObject().child(0))
    if (GameObject* knob = base->child(0))
      if (auto* rt = knob->getComponent<RectTransform>()) rt->anchoredPosition = {0, 0};
}

void Joystick::onDisable() {
  // Must come before release(), which would otherwise restore the held axes.
  held.reset();
  release();
}

void Joystick::onTick() {
  if (held) {
    axes = *held;
    return;
  }
  const Input& in = world().input();
  auto* area = gameObject().getComponent<RectTransform>();
  if (!area) return;
  // A press that landed on a HUD button belongs to the button, not to the stick.
  if (in.pointerPressed() && !world().ui().pointerOverUi() && area->screenRect().contains(in.pointerPosition())) {
    // Reached only when no UI element took the press, so the stick's own images must not take
    // presses.
    active = true;
    origin = in.pointerPosition();
    if (GameObject* base = gameObject().child(0))
      if (auto* rt = base->getComponent<RectTransform>()) {
        const Rect r = area->screenRect();
        // With both anchors at the area's lower left corner, anchoredPosition is a plain pixel
        // offset from it, which puts the base's pivot under the finger.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = {origin.x - r.x, origin.y - r.y};
      }
  }
  if (!active) return;
  if (!in.pointerHeld()) {
    release();
    return;
  }
  const float r = effectiveRadius(gameObject(), radius);
  Vec2 offset = in.pointerPosition() - origin;
  if (glm::length(offset) > r) offset = glm::normalize(offset) * r;
  axes = offset / r;
  if (GameObject* base = gameObject().child(0))
    if (GameObject* knob = base->child(0))
      if (auto* rt = knob->getComponent<RectTransform>()) rt->anchoredPosition = offset;
}

}  // namespace eng
