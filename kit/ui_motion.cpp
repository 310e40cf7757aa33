/*
 * Moves, shakes, sways, turns and fades UI elements, each motion being a component added to the
 * element by a static starter. UIMover and UIRotater run an engine tween through driveProgress,
 * which feeds them a progress value and then an end step. UIShaker and UISwinger own no tween:
 * they chain UIMover legs, each leg's callback starting the next, and stop the current leg when
 * they are destroyed. Amplitudes and targets given in kit units are turned into pixels once, at
 * the start. UIFader only supplies the canvas group that the shared alpha fade writes to.
 */
#include "kit/ui_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/ui.h"
#include "kit/motion_drive.h"
#include "kit/ui_positioner.h"

namespace kit {

namespace {
// An element without a parent gets (0, 0) on every call, so the parent terms in UIMover cancel
// out.
eng::Vec2 parentPixel(const eng::GameObject& obj) {
  const eng::GameObject* p = obj.parent();
  return p ? UIPositioner::pixelPosition(*p) : eng::Vec2{0, 0};
}
}  // namespace

// ---------------------------------------------------------------- UIMover

void UIMover::startMove(float toX, float toY, float duration) { startMove(toX, toY, duration, {}, 0); }

// Can be called again on a running mover: the old tween is killed first, so its end step never
// runs and the new path begins wherever the element is now.
void UIMover::startMove(float toX, float toY, float duration, ObjectAction action, int32_t param) {
  tween_.kill();
  const eng::Vec2 p = UIPositioner::pixelPosition(gameObject());
  const eng::Vec2 parent = parentPixel(gameObject());
  startX = p.x;
  startY = p.y;
  // The target is fixed relative to the parent's position at the start. With x going from 200 to
  // 300 while the parent moves from 100 to 130, halfway on a linear curve with the parent at 130
  // gives 200 + 50 + 30 = 280, and the end is 330.
  xDiff = toX - p.x;
  yDiff = toY - p.y;
  parentStartX = parent.x;
  parentStartY = parent.y;
  moveTime = duration;
  currentTime = 0;
  deletageAction = std::move(action);
  parameter = param;
  tween_ = driveProgress(
      *this, duration,
      [this](float progress) {
        currentTime = moveTime > 0 ? moveTime * progress : 0;
        const float e = interpolation->apply(progress);
        // A moving parent carries the element along.
        const eng::Vec2 parentNow = parentPixel(gameObject());
        UIPositioner::setPixelPosition(gameObject(), {startX + xDiff * e + parentNow.x - parentStartX,
                                                      startY + yDiff * e + parentNow.y - parentStartY});
      },
      [this] {
        currentTime = moveTime;
        moveTime = 0;
        // Removal is requested before the callback, so the callback can start a new motion on the
        // object. The action is copied because a callback that restarts this mover would replace
        // the member while it runs. gameObject() and parameter are still read after destroy(), so
        // the component must outlive that call.
        destroy();
        ObjectAction done = deletageAction;
        if (done) done(gameObject(), parameter);
      });
}

UIMover& UIMover::startMoveNonScaled(eng::GameObject& obj, float toX, float toY, float duration) {
  return startMoveNonScaled(obj, toX, toY, duration, {}, 0, Interpolation::linear());
}

UIMover& UIMover::startMoveNonScaled(eng::GameObject& obj, float toX, float toY, float duration, ObjectAction action,
                                     int32_t param) {
  return startMoveNonScaled(obj, toX, toY, duration, std::move(action), param, Interpolation::linear());
}

UIMover& UIMover::startMoveNonScaled(eng::GameObject& obj, float toX, float toY, float duration, ObjectAction action,
                                     int32_t param, const InterpolationMain& curve) {
  UIMover& m = obj.addComponent<UIMover>();
  // Set before the start, because each progress step reads the curve through this pointer.
  m.interpolation = &curve;
  m.startMove(toX, toY, duration, std::move(action), param);
  return m;
}

UIMover& UIMover::startMove(eng::GameObject& obj, float toX, float toY, float duration, ObjectAction action,
                            int32_t param) {
  return startMove(obj, toX, toY, duration, std::move(action), param, Interpolation::linear());
}

UIMover& UIMover::startMove(eng::GameObject& obj, float toX, float toY, float duration, ObjectAction action,
                            int32_t param, const InterpolationMain& curve) {
  // The mover works with centres, so the corner is converted using the element's present size; a
  // later resize is not followed. On a 1000 x 2000 screen a 200 x 100 pixel element sent to kit
  // (100, 300) gets the centre (200, 1350).
  const eng::Vec2 to = KitUnits::of(obj.world()).centreOfTopLeft(toX, toY, UIPositioner::pixelSize(obj));
  return startMoveNonScaled(obj, to.x, to.y, duration, std::move(action), param, curve);
}

UIMover& UIMover::startMoveBy(eng::GameObject& obj, float byX, float byY, float duration, ObjectAction action,
                              int32_t param) {
  const KitUnits u = KitUnits::of(obj.world());
  // The y step changes sign because pixels grow upwards: 50 kit units down on a screen 2000 high
  // is -100 pixels.
  const eng::Vec2 to = UIPositioner::pixelPosition(obj) + eng::Vec2{u.scaledX(byX), -u.scaledY(byY)};
  return startMoveNonScaled(obj, to.x, to.y, duration, std::move(action), param);
}

void UIMover::stopMove() {
  tween_.kill();
  moveTime = 0;
  destroy();
}

// ---------------------------------------------------------------- UIShaker

UIShaker& UIShaker::shake(eng::GameObject& obj, float shakeX, float shakeY, float duration, int32_t times,
                          ObjectAction action, int32_t param) {
  return shake(obj, shakeX, shakeY, duration, times, std::move(action), param, Interpolation::linear());
}

UIShaker& UIShaker::shake(eng::GameObject& obj, float shakeX, float shakeY, float duration, int32_t times,
                          ObjectAction action, int32_t param, const InterpolationMain& curve) {
  UIShaker& s = obj.addComponent<UIShaker>();
  const KitUnits u = KitUnits::of(obj.world());
  const eng::Vec2 p = UIPositioner::pixelPosition(obj);
  s.startX = p.x;
  s.startY = p.y;
  s.shakeX = u.scaledX(shakeX);
  s.shakeY = u.scaledY(shakeY);
  s.duration = duration;
  // With 0 there would be a single leg, from home to home.
  s.times = std::max(times, 1);
  s.delegateAction = std::move(action);
  s.parameter = param;
  s.interpolation = &curve;
  s.direction = -1;
  s.next();
  return s;
}

// Runs once to start and then once at the end of each leg. For times = 3 and duration 0.1 the
// targets are -s, +s, -s and home, lasting 0.05 + 0.1 + 0.1 + 0.05 = 0.3.
void UIShaker::next() {
  // Legs: the first and the last half long, T - 1 full ones between.
  const int legs = times + 1;
  if (legsDone_ == legs) {
    destroy();
    ObjectAction done = delegateAction;
    if (done) done(gameObject(), parameter);
    return;
  }
  const bool last = legsDone_ == legs - 1;
  const bool half = legsDone_ == 0 || last;
  // The last leg goes home whichever way the alternation points.
  const float sign = last ? 0.0f : static_cast<float>(direction);
  direction = -direction;
  ++legsDone_;
  // The leg is a separate component, so its callback checks that the shaker still exists and is
  // not already marked destroyed before going on.
  const eng::Ref<UIShaker> self(this);
  leg = &UIMover::startMoveNonScaled(
      gameObject(), startX + sign * shakeX, startY + sign * shakeY, half ? duration / 2.0f : duration,
      [self](eng::GameObject&, int32_t) {
        if (self && !self->isDestroyed()) self->next();
      },
      0, *interpolation);
}

// Without this the leg would carry on to its own target after the shaker is gone. The element
// stays where the leg had brought it.
void UIShaker::onDestroy() {
  if (UIMover* m = leg.get()) m->stopMove();
}

// ---------------------------------------------------------------- UISwinger

UISwinger& UISwinger::swing(eng::GameObject& obj, float shakeX, float shakeY, float duration) {
  UISwinger& s = obj.addComponent<UISwinger>();
  const KitUnits u = KitUnits::of(obj.world());
  const eng::Vec2 p = UIPositioner::pixelPosition(obj);
  s.startX = p.x;
  s.startY = p.y;
  s.shakeX = u.scaledX(shakeX);
  s.shakeY = u.scaledY(shakeY);
  s.duration = duration;
  s.direction = 1;
  // The first leg heads for the +1 side, the state legEnded() expects to find when it ends.
  s.nextState = 1;
  const eng::Ref<UISwinger> self(&s);
  s.leg = &UIMover::startMoveNonScaled(
      obj, s.startX + s.shakeX, s.startY + s.shakeY, duration,
      [self](eng::GameObject&, int32_t) {
        if (self && !self->isDestroyed()) self->legEnded();
      },
      0, Interpolation::sineOut());
  return s;
}

// On entry nextState is the point just reached: 1, 0 or -1 times the amplitude. The direction
// flips only at the two extremes, so the states run 1, 0, -1, 0, 1 and so on.
void UISwinger::legEnded() {
  if (nextState == 1 || nextState == -1) direction = -direction;
  nextState += direction;
  const float sign = static_cast<float>(nextState);
  const eng::Ref<UISwinger> self(this);
  // Sine in speeds up towards home and sine out slows down towards an extreme, so the sway does
  // not halt as it passes the middle.
  leg = &UIMover::startMoveNonScaled(
      gameObject(), startX + sign * shakeX, startY + sign * shakeY, duration / 2.0f,
      [self](eng::GameObject&, int32_t) {
        if (self && !self->isDestroyed()) self->legEnded();
      },
      0, nextState == 0 ? static_cast<const InterpolationMain&>(Interpolation::sineIn()) : Interpolation::sineOut());
}

// The leg is stopped by onDestroy(), and the element is left where it is, not brought home.
void UISwinger::stop() { destroy(); }

void UISwinger::onDestroy() {
  if (UIMover* m = leg.get()) m->stopMove();
}

// ---------------------------------------------------------------- UIRotater

void UIRotater::setAngle(float degrees) {
  // Wobble legs start from this stored value, not from the transform, so a negative angle stays
  // negative.
  currentAngle = degrees;
  transform().setLocalEulerAngles({0, 0, degrees});
}

UIRotater& UIRotater::rotate(eng::GameObject& obj, int32_t times, float angle, float duration) {
  UIRotater& r = obj.addComponent<UIRotater>();
  r.times = times;
  // The sign is dropped because direction alone chooses the side.
  r.angle = std::abs(angle);
  r.duration = duration;
  r.once = false;
  // Without a RectTransform no motion starts, and the reference returned is to a component already
  // destroyed.
  if (!obj.getComponent<eng::RectTransform>()) {
    r.destroy();
    return r;
  }
  r.direction = -1;
  r.setAngle(0);
  r.wobbleLeg();
  return r;
}

// For times = 2, angle 10 and duration 0.5 the legs are 0 to -10 (0.5), -10 to 10 (1), 10 to -10
// (1), -10 to 10 (1) and 10 to 0 (0.5). With times 0 or less the first leg is already the one
// home.
void UIRotater::wobbleLeg() {
  // From where it is to the next turning point (or home), at angle/duration
  // degrees per second.
  const bool home = swings_ >= times;
  targetAngle = home ? 0.0f : static_cast<float>(direction) * angle;
  const float from = currentAngle;
  // The time follows the distance, which keeps the speed even; an angle of 0 would divide by zero,
  // so its legs take no time.
  const float legTime = angle > 0 ? duration * std::abs(targetAngle - from) / angle : 0.0f;
  tween_ = driveProgress(
      *this, legTime, [this, from](float p) { setAngle(from + (targetAngle - from) * p); },
      [this, home] {
        if (home) {
          setAngle(0);
          destroy();
          return;
        }
        // A swing counts only when the positive side is reached, so the leg home always starts
        // there if times is at least 1.
        if (direction > 0) ++swings_;
        direction = -direction;
        wobbleLeg();
      });
}

UIRotater& UIRotater::rotate(eng::GameObject& obj, float angle, float duration) {
  UIRotater& r = obj.addComponent<UIRotater>();
  r.angle = angle;
  r.duration = duration;
  r.once = true;
  if (!obj.getComponent<eng::RectTransform>()) {
    r.destroy();
    return r;
  }
  const float from = obj.transform().localEulerAngles().z;
  r.currentAngle = from;
  // Not wrapped at 360: a turn of 20 from 350 aims at 370, so it goes on forwards. A negative
  // angle turns the other way.
  r.targetAngle = from + angle;
  // The lambdas hold the component by reference; onDestroy() kills the tween, which keeps them
  // from running after it is gone.
  r.tween_ = driveProgress(
      r, duration, [&r, from](float p) { r.setAngle(from + (r.targetAngle - from) * p); },
      [&r] {
        r.setAngle(r.targetAngle);
        r.destroy();
      });
  return r;
}

// ---------------------------------------------------------------- UIFader

void UIFader::prepareFade() { group = &gameObject().getOrAddComponent<eng::CanvasGroup>(); }

void UIFader::setAlpha(float alpha) {
  // Finds or adds the group when prepareFade() has not run or the earlier group is gone.
  if (!group) group = &gameObject().getOrAddComponent<eng::CanvasGroup>();
  if (eng::CanvasGroup* g = group.get()) g->alpha = alpha;
}

// The second argument is the direction of the fade: 1 for in, -1 for out.
UIFader& UIFader::fadeIn(eng::GameObject& obj, float duration) { return add<UIFader>(obj, 1, duration); }
UIFader& UIFader::fadeOut(eng::GameObject& obj, float duration) { return add<UIFader>(obj, -1, duration); }
UIFader& UIFader::fadeIn(eng::GameObject& obj, float duration, ObjectAction action, int32_t param) {
  return add<UIFader>(obj, 1, duration, std::move(action), param);
}
UIFader& UIFader::fadeOut(eng::GameObject& obj, float duration, ObjectAction action, int32_t param) {
  return add<UIFader>(obj, -1, duration, std::move(action), param);
}
UIFader& UIFader::fadeIn(eng::GameObject& obj, float duration, Action action) {
  // The empty ObjectAction and the 0 only fill the places before the plain Action.
  return add<UIFader>(obj, 1, duration, ObjectAction{}, 0, std::move(action));
}
UIFader& UIFader::fadeOut(eng::GameObject& obj, float duration, Action action) {
  return add<UIFader>(obj, -1, duration, ObjectAction{}, 0, std::move(action));
}

void UIFader::setAlpha(eng::GameObject& obj, float alpha) { obj.getOrAddComponent<eng::CanvasGroup>().alpha = alpha; }

// True for a fade in either direction, since it only looks for an attached UIFader.
bool UIFader::isFading(const eng::GameObject& obj) { return obj.getComponent<UIFader>() != nullptr; }

}  // namespace kit
