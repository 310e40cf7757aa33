// A floating on-screen joystick. Its object's rectangle is the area where a
// finger may land; the base (first child) jumps to where the finger lands and
// the knob (first child of the base) follows the finger within `radius`
// pixels. horizontal() and vertical() are the knob's offset over the radius,
// each from -1 to 1, and 0 when no finger is down. Scripted play can hold it
// at given axes with hold().
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace eng {

class Joystick : public Component {
 public:
  float radius = 90.0f;  // pixels at scale 1

  float horizontal() const { return axes.x; }
  float vertical() const { return axes.y; }
  bool isHeld() const { return active || held.has_value(); }
  // Whether scripted play holds the axes (no finger on the screen).
  bool isScripted() const { return held.has_value(); }
  // Holds the axes as if a finger kept them there (scripted play); nullopt lets go.
  void hold(std::optional<Vec2> axesHeld);

 protected:
  void onTick() override;
  void onDisable() override;

 private:
  void release();
  Vec2 axes{0.0f};
  Vec2 origin{0.0f};
  bool active = false;
  std::optional<Vec2> held;
};

}  // namespace eng
