// The kit's input layer, fed by the engine's input exactly as real fingers
// are (eng::Input, latched at the start of each frame; the UI hit test of
// eng::UiSystem; ray casts from the main camera):
//
// - UIClick: clicks and drags on a UI element.
// - Clicker: clicks and drags on a scene object with a collider.
// - Gesture: one-finger slides and two-finger zooms anywhere.
//
//   kit::Clicker::setOnClick(crate, [] { ... });
//   kit::Gesture& g = kit::Gesture::addGesture(cameraRig);
//   g.setOnZooming([](float sinceStart, float sinceLastFrame) { ... });
//
// Distances of Clicker and Gesture are thousandths of the screen width on
// both axes (so a circle stays a circle); slides are in kit units.
//
// The three share one state per world (kit/kit_state.h): a press on a UI
// element cancels object clicks, and a pressed object suppresses slides.
// Times come from the world's real-time frame clock (never the wall clock,
// which jumps), so a click is judged the same in a test and on a device.
//
// Callbacks run in the ticks phase. They may destroy the object or add and
// remove components; a component whose object is destroyed calls nothing
// more.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "kit/mover.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace kit {

// Clicks and drags on the UI element it is on. A press belongs to the
// nearest UIClick on the topmost element under the pointer or its parents.
class UIClick : public eng::Component {
 public:
  ObjectAction delegateAction;
  ObjectAction delegateOnDragStart;
  ObjectAction delegateOnDragEnd;
  Action noParameterDelegate;
  int32_t parameter = 0;
  float startX = 0, startY = 0;            // element position when a drag began (pixels)
  float mouseClickX = 0, mouseClickY = 0;  // press position (pixels)
  bool dragging = false;
  bool dragEnabled = false;

  void addClickEvent(ObjectAction action, int32_t parameter);
  void addClickEvent(Action action);
  void addDragEvents(ObjectAction dragStartAction, ObjectAction dragEndAction, int32_t parameter);

  // Both add a UIClick if the object has none; addDragEvents also enables dragging.
  static UIClick& setDragEnabled(eng::GameObject& obj, bool enabled);
  static UIClick& addDragEvents(eng::GameObject& obj, ObjectAction dragStartAction, ObjectAction dragEndAction,
                                int32_t parameter);
  // Back to where the last drag began: at once (keeping z), or over
  // `duration` with a UIMover. Only for an object carrying a UIClick.
  static void moveBackToPositionBeforeDragging(eng::GameObject& obj);
  static void moveBackToPositionBeforeDragging(eng::GameObject& obj, float duration);

  // The pointer events, as the engine's input delivers them (called by this
  // component's tick; scripts and tests may call them directly).
  void pointerDown(eng::Vec2 pixel);
  void pointerUp(eng::Vec2 pixel);

 protected:
  void onTick() override;
  void onDisable() override;

 private:
  bool pressed_ = false;
};

// Clicks and drags on the scene object it is on (the object needs a
// collider: the press is found by a ray from the main camera).
class Clicker : public eng::Component {
 public:
  Action onClick;
  ObjectAction onClickWithObj;
  int32_t parameter = 0;
  bool thisItemClicked = false;
  bool checkThisItem = false;
  int32_t CLICK_TIMEOUT = 200;  // milliseconds: a longer press is no click (and starts a drag)
  int32_t CLICK_AREA = 20;      // thousandths of the screen width a click may wander
  float touchX = 0, touchY = 0;
  bool dragStarted = false;
  std::function<void(eng::GameObject&)> onDragStarted;
  std::function<void(eng::GameObject&)> onDragEnd;
  std::function<void(eng::GameObject&, float dx, float dy)> onDragging;
  bool itemClickEnabled = true;

  // Clicks on scene objects in this world on or off.
  static void setEnabled(eng::World& world, bool enabled);
  // An object is being pressed (slides are suppressed meanwhile).
  static bool anyItemSelected(eng::World& world);
  // A UI element is being pressed.
  static bool UIClicked(eng::World& world);
  static void setUIClicked(eng::World& world, bool clicked);
  // Real-time milliseconds of the last object press.
  static int64_t clickTime(eng::World& world);

  // Each adds a Clicker if the object has none.
  static Clicker& setOnClick(eng::GameObject& obj, Action action);
  static Clicker& setOnClick(eng::GameObject& obj, ObjectAction action, int32_t parameter);
  static Clicker& setOnDragStarted(eng::GameObject& obj, std::function<void(eng::GameObject&)> action);
  static Clicker& setOnDragging(eng::GameObject& obj, std::function<void(eng::GameObject&, float, float)> action);
  static Clicker& setOnDragEnd(eng::GameObject& obj, std::function<void(eng::GameObject&)> action);
  // Only if the object carries a Clicker.
  static void setClickTimeOut(eng::GameObject& obj, int32_t milliseconds);
  static void setItemClickEnabled(eng::GameObject& obj, bool enabled);
  // Switches off the object's colliders: no ray finds it any more.
  static void disableTouchable(eng::GameObject& obj);

 protected:
  void onTick() override;
  // A press lost with the object (hidden, destroyed, this switched off)
  // lets go of the shared held flag.
  void onDisable() override;
  void onDestroy() override;

 private:
  void clear();
};

// One-finger slides and two-finger zooms.
class Gesture : public eng::Component {
 public:
  using TwoFloats = std::function<void(float, float)>;
  TwoFloats onSliding;      // (dx, dy) from the press, kit units, dy positive downwards
  TwoFloats onSlideFinish;  // the same, on the release
  TwoFloats onZooming;      // (distance - first distance, distance - last frame's), thousandths of the width
  float startX = -1, startY = -1;
  bool sliding = false;
  bool zooming = false;
  float firstDiff = 0, prevDiff = 0;
  float firstTouchX = 0, firstTouchY = 0, secondTouchX = 0, secondTouchY = 0;

  static void setEnabled(eng::World& world, bool enabled);
  static Gesture& addGesture(eng::GameObject& parent);
  void setOnSliding(TwoFloats action) { onSliding = std::move(action); }
  void setOnSlideFinish(TwoFloats action) { onSlideFinish = std::move(action); }
  void setOnZooming(TwoFloats action) { onZooming = std::move(action); }

 protected:
  void onTick() override;

 private:
  int lastTouchCount_ = 0;
};

}  // namespace kit
