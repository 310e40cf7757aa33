// What the kit keeps per world rather than per process: the loaded asset
// lists of UIAssets and the input state that every Clicker, UIClick and
// Gesture of one world shares (a press on the UI cancels object clicks, a
// held object suppresses slides). Two worlds (two tests, a tool beside the
// game) never see each other's.
//
// It lives in the world's context (engine/scene/context.h), made on first
// use and gone with the world.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/handle.h"

namespace eng {
class World;
}

namespace kit {

class UIAssets;

struct SharedInput {
  bool clickEnabled = true;      // Clicker::setEnabled
  bool anyItemSelected = false;  // a Clicker object is being pressed
  int64_t clickTime = 0;         // milliseconds of the world's real-time clock at the last object press
  bool UIClicked = false;        // a UIClick element is being pressed
  bool gestureEnabled = true;    // Gesture::setEnabled
  // The object under the pointer at the last press, cast once per frame for
  // every Clicker.
  uint64_t rayFrame = UINT64_MAX;
  eng::ObjectRef rayHit;
  // The UI element under the pointer at the last press, found once per
  // frame for every UIClick.
  uint64_t uiFrame = UINT64_MAX;
  eng::ObjectRef uiHit;
};

class KitState {
 public:
  KitState();
  ~KitState();
  static KitState& of(eng::World& world);

  SharedInput input;
  std::unique_ptr<UIAssets> assets;
};

}  // namespace kit
