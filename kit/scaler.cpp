/*
 * Runs scale changes as components driven by a tween, and chains them into pulses. Each Scaler
 * start ends in begin(), which records the start scale and the differences, then lets the tween
 * write the local scale until it finishes, removes the component and calls back. SwingScaler
 * writes no scale while pulsing: it starts one Scaler per leg, and that leg's callback picks the
 * next one through legEnded().
 */
#include "kit/scaler.h"

#include "engine/scene/game_object.h"
#include "kit/motion_drive.h"

namespace kit {

// ---------------------------------------------------------------- Scaler

void Scaler::begin(float toX, float toY, float toZ, float duration) {
  // The old tween must go before the start values change, or on a restart two tweens would write
  // the scale from the same fields.
  tween_.kill();
  const eng::Vec3 s = transform().localScale();
  startX = s.x;
  startY = s.y;
  startZ = s.z;
  xDiff = toX - s.x;
  yDiff = toY - s.y;
  zDiff = toZ - s.z;
  scaleTime = duration;
  currentTime = 0;
  tween_ = driveProgress(
      *this, duration,
      [this](float progress) {
        currentTime = scaleTime > 0 ? scaleTime * progress : 0;
        // The curve is read through the member on each step. With a linear curve from 1 to 2,
        // progress 0.5 gives 1 + 1 * 0.5 = 1.5.
        const float e = interpolation->apply(progress);
        transform().setLocalScale({startX + xDiff * e, startY + yDiff * e, startZ + zDiff * e});
      },
      [this] {
        currentTime = scaleTime;
        scaleTime = 0;
        // Removal is requested before the callbacks, so a callback that starts another scaling
        // finds this one already finished. The callbacks are copied to locals so that they stay
        // alive even if the members are changed while they run.
        destroy();
        ObjectAction withObject = delegateAction;
        Action plain = noParameterAction;
        if (withObject) withObject(gameObject(), parameter);
        if (plain) plain();
      });
}

void Scaler::startScale(float toX, float toY, float toZ, float duration) {
  // A reused Scaler may still hold callbacks from its previous motion; clearing them keeps those
  // from firing at the end of this one.
  delegateAction = nullptr;
  noParameterAction = nullptr;
  begin(toX, toY, toZ, duration);
}

void Scaler::startScale(float toX, float toY, float toZ, float duration, ObjectAction action, int32_t param) {
  delegateAction = std::move(action);
  noParameterAction = nullptr;
  parameter = param;
  begin(toX, toY, toZ, duration);
}

Scaler& Scaler::startScale(eng::GameObject& obj, eng::Vec3 to, float duration) {
  Scaler& s = obj.getOrAddComponent<Scaler>();
  s.interpolation = &Interpolation::linear();
  s.startScale(to.x, to.y, to.z, duration);
  return s;
}

Scaler& Scaler::startScale(eng::GameObject& obj, eng::Vec3 to, float duration, ObjectAction action, int32_t parameter) {
  return startScale(obj, to, duration, std::move(action), parameter, Interpolation::linear());
}

Scaler& Scaler::startScale(eng::GameObject& obj, eng::Vec3 to, float duration, Action action) {
  return startScale(obj, to, duration, std::move(action), Interpolation::linear());
}

Scaler& Scaler::startScale(eng::GameObject& obj, eng::Vec3 to, float duration, ObjectAction action, int32_t parameter,
                           const InterpolationMain& curve) {
  Scaler& s = obj.addComponent<Scaler>();
  s.interpolation = &curve;
  s.startScale(to.x, to.y, to.z, duration, std::move(action), parameter);
  return s;
}

Scaler& Scaler::startScale(eng::GameObject& obj, eng::Vec3 to, float duration, Action action,
                           const InterpolationMain& curve) {
  Scaler& s = obj.addComponent<Scaler>();
  s.interpolation = &curve;
  s.startScale(to.x, to.y, to.z, duration);
  // Must follow startScale(), which clears this member. The assignment is still in time, because
  // the tween calls back on a later frame at the earliest.
  s.noParameterAction = std::move(action);
  return s;
}

void Scaler::stopScale() {
  tween_.kill();
  scaleTime = 0;
  destroy();
}

void Scaler::setScale(eng::GameObject& obj, float x, float y, float z) { obj.transform().setLocalScale({x, y, z}); }

// ---------------------------------------------------------------- SwingScaler

void SwingScaler::leg(float to, const InterpolationMain& curve) {
  // The leg is a separate component and can outlast the swing, so its callback holds a weak
  // reference. isDestroyed() also covers a swing already marked for removal but not yet gone.
  const eng::Ref<SwingScaler> self(this);
  uiScaler = &Scaler::startScale(
      gameObject(), eng::Vec3{to}, duration / 2.0f,
      [self] {
        if (self && !self->isDestroyed()) self->legEnded();
      },
      curve);
}

void SwingScaler::swing(float min, float max, float time) {
  // A leg left running would compete with the new one for the scale, and its end would advance the
  // state a second time.
  if (Scaler* running = uiScaler.get()) running->stopScale();
  minScale = min;
  maxScale = max;
  duration = time;
  direction = 1;
  nextState = 1;
  leg(maxScale, Interpolation::sineOut());
}

// The direction turns at either extreme and carries on through the middle, so nextState runs 1, 0,
// -1, 0, 1. With scales 0.9 and 1.1 the targets are 1.1, 1, 0.9, 1, 1.1. A single pulse ends where
// the state would become -1, after two legs of half the duration each.
void SwingScaler::legEnded() {
  if (nextState == 1 || nextState == -1) direction = -direction;
  nextState += direction;
  if (nextState == -1 && once) {
    // Back at the middle after the growth: the one pulse is done.
    uiScaler = nullptr;
    destroy();
    Action done = onOnceFinished;
    if (done) done();
    return;
  }
  if (nextState == 0)
    leg((minScale + maxScale) / 2.0f, Interpolation::sineIn());
  else
    leg(nextState == 1 ? maxScale : minScale, Interpolation::sineOut());
}

SwingScaler& SwingScaler::swing(eng::GameObject& obj, float min, float max, float time) {
  SwingScaler& s = obj.addComponent<SwingScaler>();
  s.swing(min, max, time);
  return s;
}

SwingScaler& SwingScaler::swingOnce(eng::GameObject& obj, float scaleDiff, float time, Action onFinish) {
  SwingScaler& s = obj.addComponent<SwingScaler>();
  s.once = true;
  s.onOnceFinished = std::move(onFinish);
  // The limits lie evenly around 1, so the middle leg ends at scale 1 whatever scale the object
  // had before: a difference of 0.1 gives 0.9 and 1.1. The lower limit only serves to place that
  // middle.
  s.swing(1.0f - scaleDiff, 1.0f + scaleDiff, time);
  return s;
}

void SwingScaler::stop() {
  if (Scaler* running = uiScaler.get()) running->stopScale();
  uiScaler = nullptr;
  destroy();
}

void SwingScaler::stop(float scale) {
  stop();
  // Set after stopping, so no leg can overwrite it.
  Scaler::setScale(gameObject(), scale);
}

void SwingScaler::stop(eng::GameObject& obj, float scale) {
  // Without a swing on the object the scale is not applied either.
  if (SwingScaler* s = obj.getComponent<SwingScaler>()) s->stop(scale);
}

}  // namespace kit
