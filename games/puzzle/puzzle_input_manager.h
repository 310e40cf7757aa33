// Turns the finger into puzzle events, every frame:
// - a press that lands on the picture of a piece (tagged "item") holds the
//   piece drawn on top there, as the main camera shows it (its parts, not
//   its box collider, which stands out beyond a round piece and would take
//   presses meant for a piece showing beside or below it): it becomes
//   kinematic and OnPuzzleItemTouched is raised; a press beside a piece,
//   within a small finger's reach (`fingerReach` pixels), holds the nearest
//   piece there, since pieces are drawn smaller than a finger; a press on
//   anything else, or on the HUD, holds nothing;
// - while the finger stays down on a held piece, the frame's pointer movement
//   ("Mouse X", "Mouse Y", 0) is raised on OnPuzzleInputInteract;
// - when the finger lifts, OnPuzzleItemReleased reports the piece, where it
//   was picked up and its name, and the piece's gravity is switched on.
// While an advert pauses the game no press or drag is read; a piece that is
// held when the finger lifts is still released, so none is left hanging.
// `touchedItem` stays set after the release until the next press.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace puzzle {

class PuzzleInputManager : public eng::Component {
 public:
  static inline eng::Channel<eng::GameObject*> OnPuzzleItemTouched{"PuzzleInputManager.OnPuzzleItemTouched"};
  static inline eng::Channel<eng::Vec3> OnPuzzleInputInteract{"PuzzleInputManager.OnPuzzleInputInteract"};
  static inline eng::Channel<eng::GameObject*, eng::Vec3, std::string> OnPuzzleItemReleased{
      "PuzzleInputManager.OnPuzzleItemReleased"};

  // Half of a finger (48 pixels) on a 1280 x 720 screen, in that screen's
  // pixels: on the portrait screen, shown letterboxed at 720 / 1280, that is
  // 43 of the scene's own pixels; on a wide one filling the window, 24.
  float fingerReach = 24.0f;

  eng::ObjectRef touchedItem;
  eng::Vec3 movementVector{0.0f};
  eng::Vec3 initialPosition{0.0f};

  // True from a press that held a piece until the finger lifts.
  bool holding() const { return isHolding; }

 protected:
  void onTick() override;

 private:
  void TouchedObject();
  eng::GameObject* pieceUnderFinger(eng::Vec2 pixel);
  float reachInScenePixels() const;
  void GetSwerveInput();
  void Release();

  bool isHolding = false;
};

}  // namespace puzzle
