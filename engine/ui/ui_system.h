// Routes the primary pointer to UI buttons, once per frame in the input phase.
// The topmost raycast target under a press is found; the press belongs to the
// nearest Button on it or its ancestors; releasing over that same button clicks
// it. Game code asks pointerOverUi() to ignore presses that landed on the UI.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/handle.h"

namespace eng {

class World;
class GameObject;
class Button;

class UiSystem {
 public:
  void processPointer(World& world);
  // The topmost UI object taking presses at a pixel (nullptr: none).
  GameObject* hitTest(World& world, Vec2 pixel) const;
  // The press in progress started on a UI element.
  bool pointerOverUi() const { return pressOnUi_; }
  // UI objects in drawing order (back to front) for the renderer.
  std::vector<GameObject*> drawOrder(World& world) const;

 private:
  ObjectRef pressed_;
  bool pressOnUi_ = false;
};

}  // namespace eng
