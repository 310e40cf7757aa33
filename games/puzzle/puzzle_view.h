// The camera of the puzzle, framed for the screen's shape; it lives on the
// main camera's object for the scene's lifetime and asks the world for a
// screen of any shape, so that a wide desktop window is used whole rather
// than letterboxed.
//
// On a screen taller than wide (a phone held upright, the headless screen)
// the camera keeps the portrait view it was built with. On a wider screen it
// looks down a little less steeply through a narrower field of view (less
// perspective: the far side of the pen shrinks less), from as near as it can
// with every point of `mustSee` (the pen, the front box and its sign, the
// strip a held piece is carried along) inside the picture: a piece is then
// drawn about twice as large as in the letterboxed strip, a finger across.
// Nothing of the heap's bodies changes, only how they are seen; at these
// angles a drag still carries a piece along under the finger much as the
// portrait view does. The screen is looked at every late tick (it follows a
// window being resized); the camera moves only when the screen's shape
// changed.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace puzzle {

class PuzzleView : public eng::Component {
 public:
  // The portrait view: the point looked at, the pitch (degrees below the
  // horizon), the distance from it and the vertical field of view (degrees).
  eng::Vec3 viewCentre{0.0f, 0.0f, 0.55f};
  float pitch = 41.81f;
  float distance = 2.217f;
  float fieldOfView = 60.0f;
  // The wider view: its pitch and field of view, the world points it keeps
  // in the picture, and how far inside the picture's edges (a share of the
  // half screen).
  float widePitch = 33.0f;
  float wideFieldOfView = 30.0f;
  std::vector<eng::Vec3> mustSee;
  float margin = 0.02f;

  // Frames the camera for a screen of `width` x `height` pixels.
  void frame(int width, int height);

 protected:
  void onCreate() override;
  void onLateTick() override;

 private:
  int framedWidth = 0, framedHeight = 0;
};

}  // namespace puzzle
