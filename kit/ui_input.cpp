/*
 * Turns the engine's raw pointer and touch state into clicks and drags on UI elements, picks and
 * drags of scene objects, and slides and pinches over the whole screen. Each component polls the
 * input in its own onTick, and they settle who owns a press through one SharedInput per world.
 * That struct also caches the UI hit and the camera ray by frame number, so many components share
 * one query per press. A press on the UI or on a picked object is withheld from the gestures, and
 * the flags saying so have to be released when a press ends or is dropped.
 */
#include "kit/ui_input.h"

#include <cmath>
#include <limits>

#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_system.h"
#include "kit/kit_state.h"
#include "kit/ui_motion.h"
#include "kit/ui_positioner.h"

namespace kit {

namespace {
SharedInput& shared(eng::World& world) { return KitState::of(world).input; }

int64_t nowMs(const eng::World& world) { return std::llround(world.time().unscaledTime * 1000.0); }

// Pixels to thousandths of the screen width, on both axes.
eng::Vec2 widthUnits(const eng::World& world, eng::Vec2 pixel) {
  // For a width of 720 pixels, pixel 360 becomes 500. Click areas and pinch distances therefore
  // mean the same at every resolution.
  const float w = KitUnits::of(world).W;
  return pixel * (1000.0f / w);
}

// A ray far beyond any scene: "no length limit" without overflowing the cast.
constexpr float kRayLength = 1e6f;
}  // namespace

// ---------------------------------------------------------------- UIClick

void UIClick::addClickEvent(ObjectAction action, int32_t param) {
  delegateAction = std::move(action);
  parameter = param;
}

void UIClick::addClickEvent(Action action) { noParameterDelegate = std::move(action); }

// The parameter is shared with the click callback that takes an object: whichever registration
// comes last sets it for both.
void UIClick::addDragEvents(ObjectAction start, ObjectAction end, int32_t param) {
  delegateOnDragStart = std::move(start);
  delegateOnDragEnd = std::move(end);
  parameter = param;
}

UIClick& UIClick::setDragEnabled(eng::GameObject& obj, bool enabled) {
  UIClick& c = obj.getOrAddComponent<UIClick>();
  c.dragEnabled = enabled;
  return c;
}

UIClick& UIClick::addDragEvents(eng::GameObject& obj, ObjectAction start, ObjectAction end, int32_t param) {
  UIClick& c = setDragEnabled(obj, true);
  c.addDragEvents(std::move(start), std::move(end), param);
  return c;
}

// The position is the one pointerDown recorded at the last press made with dragging enabled.
// Without a UIClick on the object nothing happens.
void UIClick::moveBackToPositionBeforeDragging(eng::GameObject& obj) {
  if (UIClick* c = obj.getComponent<UIClick>()) UIPositioner::setPixelPosition(obj, {c->startX, c->startY});
}

void UIClick::moveBackToPositionBeforeDragging(eng::GameObject& obj, float duration) {
  if (UIClick* c = obj.getComponent<UIClick>()) UIMover::startMoveNonScaled(obj, c->startX, c->startY, duration);
}

void UIClick::pointerDown(eng::Vec2 pixel) {
  pressed_ = true;
  shared(world()).UIClicked = true;
  mouseClickX = pixel.x;
  mouseClickY = pixel.y;
  // The element's position is saved beside the press point so that onTick can move it by the
  // pointer's offset, keeping the grabbed spot under the pointer.
  if (dragEnabled) {
    const eng::Vec2 p = UIPositioner::pixelPosition(gameObject());
    startX = p.x;
    startY = p.y;
    dragging = true;
    ObjectAction start = delegateOnDragStart;
    if (start) start(gameObject(), parameter);
  }
}

void UIClick::pointerUp(eng::Vec2 pixel) {
  pressed_ = false;
  shared(world()).UIClicked = false;
  dragging = false;
  // A draggable element never reports a click: even a press without movement ends in the drag-end
  // callback and returns here.
  if (dragEnabled) {
    ObjectAction end = delegateOnDragEnd;
    if (end) end(gameObject(), parameter);
    return;
  }
  // Measures travel from the press point, not from the element's centre. On a 200 by 80 pixel
  // element, moving more than 100 across or 40 up or down cancels the click.
  if (gameObject().getComponent<eng::RectTransform>()) {
    const eng::Vec2 size = UIPositioner::pixelSize(gameObject());
    if (std::abs(pixel.x - mouseClickX) > size.x / 2.0f || std::abs(pixel.y - mouseClickY) > size.y / 2.0f) return;
  }
  // Copies: a callback may replace the callbacks or destroy the element.
  ObjectAction withObject = delegateAction;
  Action plain = noParameterDelegate;
  if (withObject) withObject(gameObject(), parameter);
  // Both click callbacks run when both are set, unless the first one destroyed this element.
  if (plain && !isDestroyed()) plain();
}

void UIClick::onTick() {
  eng::World& w = world();
  const eng::Input& in = w.input();
  if (in.pointerPressed()) {
    SharedInput& s = shared(w);
    // The first UIClick to tick in the frame of a press does the hit test; the others reuse its
    // result.
    if (s.uiFrame != w.time().frameCount) {
      s.uiFrame = w.time().frameCount;
      s.uiHit = w.ui().hitTest(w, in.pointerPosition());
    }
    UIClick* owner = nullptr;
    // The press goes to the nearest active UIClick at or above the hit object, so a label inside a
    // button presses the button, and a button inside a panel wins over the panel.
    for (eng::GameObject* o = s.uiHit.get(); o && !owner; o = o->parent())
      if (UIClick* c = o->getComponent<UIClick>(); c && c->isActiveAndEnabled()) owner = c;
    if (owner == this) pointerDown(in.pointerPosition());
  }
  if (isDestroyed()) return;
  // With the element at 200, a press at 350 and the pointer now at 380, x becomes 230. This runs
  // before the release check, so the drag-end callback sees the final position.
  if (dragging) {
    const eng::Vec2 p = in.pointerPosition();
    UIPositioner::setPixelPosition(gameObject(), {startX + p.x - mouseClickX, startY + p.y - mouseClickY});
    UIPositioner::setZ(gameObject(), 0);
  }
  if (pressed_ && in.pointerReleased()) pointerUp(in.pointerPosition());
}

// An interrupted drag ends silently: the drag-end callback is not called.
void UIClick::onDisable() {
  // A press that this element can no longer finish must not hold every
  // object click off for good.
  if (pressed_) shared(world()).UIClicked = false;
  pressed_ = false;
  dragging = false;
}

// ---------------------------------------------------------------- Clicker

void Clicker::setEnabled(eng::World& world, bool enabled) { shared(world).clickEnabled = enabled; }
bool Clicker::anyItemSelected(eng::World& world) { return shared(world).anyItemSelected; }
bool Clicker::UIClicked(eng::World& world) { return shared(world).UIClicked; }
void Clicker::setUIClicked(eng::World& world, bool clicked) { shared(world).UIClicked = clicked; }
int64_t Clicker::clickTime(eng::World& world) { return shared(world).clickTime; }

Clicker& Clicker::setOnClick(eng::GameObject& obj, Action action) {
  Clicker& c = obj.getOrAddComponent<Clicker>();
  c.onClick = std::move(action);
  return c;
}

Clicker& Clicker::setOnClick(eng::GameObject& obj, ObjectAction action, int32_t param) {
  Clicker& c = obj.getOrAddComponent<Clicker>();
  c.onClickWithObj = std::move(action);
  c.parameter = param;
  return c;
}

Clicker& Clicker::setOnDragStarted(eng::GameObject& obj, std::function<void(eng::GameObject&)> action) {
  Clicker& c = obj.getOrAddComponent<Clicker>();
  c.onDragStarted = std::move(action);
  return c;
}

Clicker& Clicker::setOnDragging(eng::GameObject& obj, std::function<void(eng::GameObject&, float, float)> action) {
  Clicker& c = obj.getOrAddComponent<Clicker>();
  c.onDragging = std::move(action);
  return c;
}

Clicker& Clicker::setOnDragEnd(eng::GameObject& obj, std::function<void(eng::GameObject&)> action) {
  Clicker& c = obj.getOrAddComponent<Clicker>();
  c.onDragEnd = std::move(action);
  return c;
}

void Clicker::setClickTimeOut(eng::GameObject& obj, int32_t milliseconds) {
  if (Clicker* c = obj.getComponent<Clicker>()) c->CLICK_TIMEOUT = milliseconds;
}

void Clicker::setItemClickEnabled(eng::GameObject& obj, bool enabled) {
  if (Clicker* c = obj.getComponent<Clicker>()) c->itemClickEnabled = enabled;
}

// Picking relies on a ray against colliders, so these are switched off and the Clicker itself
// stays enabled.
void Clicker::disableTouchable(eng::GameObject& obj) {
  for (eng::Collider* c : obj.getComponents<eng::Collider>()) c->setEnabled(false);
}

// The shared flag is lowered only by the Clicker that holds the press, so an idle one cannot
// cancel another's selection.
void Clicker::clear() {
  if (thisItemClicked || checkThisItem) shared(world()).anyItemSelected = false;
  thisItemClicked = false;
  checkThisItem = false;
}

void Clicker::onDisable() {
  if (thisItemClicked || checkThisItem) clear();
  dragStarted = false;
}

void Clicker::onDestroy() { onDisable(); }

void Clicker::onTick() {
  eng::World& w = world();
  SharedInput& s = shared(w);
  const eng::Input& in = w.input();
  if (!s.clickEnabled || !itemClickEnabled) {
    // Switched off mid-press: the press is dropped, not left holding the flags.
    if (thisItemClicked || checkThisItem) clear();
    return;
  }
  // A second finger drops the press, so a pinch begun on an object does not end as a click.
  if (in.touchCount() > 1) {
    clear();
    return;
  }
  const eng::Vec2 pointer = widthUnits(w, in.pointerPosition());
  // A press that landed on the UI belongs to the UI, even if a scene object
  // lies behind it.
  if (in.pointerPressed() && !w.ui().pointerOverUi()) {
    // One ray per frame serves all Clickers. A miss is stored as null, which also spares the
    // others a new cast.
    if (s.rayFrame != w.time().frameCount) {
      s.rayFrame = w.time().frameCount;
      const auto hit = w.physics().raycastFromCamera(in.pointerPosition(), kRayLength);
      s.rayHit = hit ? hit->gameObject : nullptr;
    }
    if (s.rayHit.get() == &gameObject()) {
      thisItemClicked = checkThisItem = true;
      s.anyItemSelected = true;
      s.clickTime = nowMs(w);
      touchX = pointer.x;
      touchY = pointer.y;
    }
  }
  if (in.pointerHeld() && checkThisItem) {
    if (s.UIClicked) {
      clear();
    } else if (onDragStarted) {
      if (dragStarted) {
        const float dx = pointer.x - touchX, dy = pointer.y - touchY;
        touchX = pointer.x;
        touchY = pointer.y;
        auto drag = onDragging;
        if (drag) drag(gameObject(), dx, dy);
      } else if (nowMs(w) - s.clickTime > CLICK_TIMEOUT) {
        dragStarted = true;
        touchX = pointer.x;
        touchY = pointer.y;
        auto start = onDragStarted;
        start(gameObject());
      }
    }
  }
  if (isDestroyed()) return;
  if (in.pointerReleased()) {
    // A click needs a release sooner than the timeout and within CLICK_AREA thousandths of the
    // screen width from the press. A started drag has already outlasted the timeout, so it cannot
    // also click.
    if (thisItemClicked && nowMs(w) - s.clickTime < CLICK_TIMEOUT &&
        glm::distance(pointer, eng::Vec2{touchX, touchY}) < static_cast<float>(CLICK_AREA)) {
      Action plain = onClick;
      ObjectAction withObject = onClickWithObj;
      // Only one callback runs here, and the plain one takes precedence.
      if (plain)
        plain();
      else if (withObject)
        withObject(gameObject(), parameter);
    }
    if (dragStarted && !isDestroyed()) {
      dragStarted = false;
      auto end = onDragEnd;
      if (end) end(gameObject());
    }
    clear();
  }
}

// ---------------------------------------------------------------- Gesture

void Gesture::setEnabled(eng::World& world, bool enabled) { shared(world).gestureEnabled = enabled; }

// Adds a new component on every call, so two calls on one object give two independent gestures.
Gesture& Gesture::addGesture(eng::GameObject& parent) { return parent.addComponent<Gesture>(); }

void Gesture::onTick() {
  eng::World& w = world();
  SharedInput& s = shared(w);
  const eng::Input& in = w.input();
  const int touches = in.touchCount();
  if (!s.gestureEnabled) {
    sliding = zooming = false;
    // The count is kept current while disabled, so fingers already down when gestures are enabled
    // again do not start a pinch.
    lastTouchCount_ = touches;
    return;
  }
  const KitUnits u = KitUnits::of(w);
  const eng::Vec2 p = in.pointerPosition();
  if (in.pointerPressed()) {
    startX = u.pixelToX(p.x);
    startY = u.pixelToY(p.y);
    // A press on the UI is the UI's (a button, a dragged element), not a slide.
    sliding = !w.ui().pointerOverUi();
  }
  // A press that picked an object is no slide, even after the object lets go.
  if (s.anyItemSelected) sliding = false;
  if (sliding) {
    // The offsets are totals since the press, unlike the per-step ones of Clicker's drag.
    const float dx = u.pixelToX(p.x) - startX, dy = u.pixelToY(p.y) - startY;
    if (in.pointerReleased()) {
      TwoFloats finish = onSlideFinish;
      if (finish) finish(dx, dy);
    } else if (in.pointerHeld()) {
      TwoFloats slide = onSliding;
      if (slide) slide(dx, dy);
    }
  }
  if (in.pointerReleased()) sliding = false;
  // Only the change from fewer than two touches to two or more starts a pinch. It ends a running
  // slide without calling onSlideFinish.
  if (touches >= 2 && lastTouchCount_ < 2) {
    const eng::Vec2 a = widthUnits(w, in.touch(0).position), b = widthUnits(w, in.touch(1).position);
    firstTouchX = a.x;
    firstTouchY = a.y;
    secondTouchX = b.x;
    secondTouchY = b.y;
    firstDiff = prevDiff = glm::distance(a, b);
    sliding = false;
    zooming = true;
  }
  if (zooming) {
    if (touches < 2) {
      zooming = false;
    } else {
      const float d = glm::distance(widthUnits(w, in.touch(0).position), widthUnits(w, in.touch(1).position));
      TwoFloats zoom = onZooming;
      // Passes the change since the pinch began, then the change since the last tick: distances of
      // 300, 330 and 350 give (0, 0), (30, 30) and (50, 20).
      if (zoom) zoom(d - firstDiff, d - prevDiff);
      prevDiff = d;
    }
  }
  lastTouchCount_ = touches;
}

}  // namespace kit
