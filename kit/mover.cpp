/*
 * Moves and turns objects through components that record the start pose and the difference to the
 * target, then hand their callbacks to driveProgress. Each tick sets start plus difference times
 * eased progress, so rounding errors do not add up. The static overloads add a component and
 * forward to its member function, which kills any earlier tween before it starts. At the end the
 * component requests its own destruction and then calls back. Curves are held by pointer and must
 * outlive the motion.
 */
#include "kit/mover.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "kit/motion_drive.h"

namespace kit {

// ---------------------------------------------------------------- Mover

void Mover::begin(float toX, float toY, float toZ, float duration, const InterpolationMain& curve) {
  // Stopped before the fields change, because the old tween's callbacks read the same fields.
  tween_.kill();
  const eng::Vec3 p = transform().position();
  startX = p.x;
  startY = p.y;
  startZ = p.z;
  const float to[3] = {toX, toY, toZ};
  const float from[3] = {p.x, p.y, p.z};
  float diff[3];
  for (int i = 0; i < 3; ++i) {
    // An exact comparison, so callers must pass OWN_POINT itself and not a computed value. Such an
    // axis is left out of every write, not merely given a difference of 0.
    keep_[i] = to[i] == OWN_POINT;
    diff[i] = keep_[i] ? 0.0f : to[i] - from[i];
  }
  xDiff = diff[0];
  yDiff = diff[1];
  zDiff = diff[2];
  moveTime = duration;
  currentTime = 0;
  interpolation = &curve;
  tween_ = driveProgress(
      *this, duration, [this](float progress) { step(progress); }, [this] { finish(); });
}

void Mover::step(float progress) {
  currentTime = moveTime > 0 ? moveTime * progress : 0;
  const float e = interpolation->apply(progress);
  // Read afresh on each tick, so a kept axis follows whatever else moves the object. For the
  // others, start 10 and difference 20 at e = 0.5 give 20.
  eng::Vec3 p = transform().position();
  const float start[3] = {startX, startY, startZ};
  const float diff[3] = {xDiff, yDiff, zDiff};
  for (int i = 0; i < 3; ++i)
    if (!keep_[i]) p[i] = start[i] + diff[i] * e;
  transform().setPosition(p);
}

void Mover::finish() {
  // Takes the full duration before moveTime is cleared.
  currentTime = moveTime;
  moveTime = 0;
  // Requested before the callbacks, so they find this motion already ended. Members are still read
  // below, so the component must stay in memory until this function returns.
  destroy();
  // Copies: a callback may replace the callbacks it is called through.
  Action plain = onFinish;
  ObjectAction withObject = onFinishParameter;
  if (plain) plain();
  if (withObject) withObject(gameObject(), parameter);
}

void Mover::move(float toX, float toY, float toZ, float duration, Action action, const InterpolationMain& curve) {
  // Sets one kind of callback and clears the other, so a reused component does not also call the
  // one from its previous move.
  onFinish = std::move(action);
  onFinishParameter = nullptr;
  begin(toX, toY, toZ, duration, curve);
}

void Mover::move(float toX, float toY, float toZ, float duration, ObjectAction action, int32_t param,
                 const InterpolationMain& curve) {
  onFinish = nullptr;
  onFinishParameter = std::move(action);
  parameter = param;
  begin(toX, toY, toZ, duration, curve);
}

Mover& Mover::move(eng::GameObject& obj, float toX, float toY, float toZ, float duration, Action onFinish) {
  return move(obj, toX, toY, toZ, duration, std::move(onFinish), Interpolation::linear());
}

Mover& Mover::move(eng::GameObject& obj, float toX, float toY, float toZ, float duration, Action onFinish,
                   const InterpolationMain& curve) {
  Mover& m = obj.addComponent<Mover>();
  m.move(toX, toY, toZ, duration, std::move(onFinish), curve);
  return m;
}

Mover& Mover::move(eng::GameObject& obj, float toX, float toY, float toZ, float duration, ObjectAction onFinish,
                   int32_t parameter, const InterpolationMain& curve) {
  Mover& m = obj.addComponent<Mover>();
  m.move(toX, toY, toZ, duration, std::move(onFinish), parameter, curve);
  return m;
}

// Leaves the object where the last tick put it and does not call the finish callbacks.
void Mover::stopMove() {
  tween_.kill();
  moveTime = 0;
  destroy();
}

// ---------------------------------------------------------------- Rotater

namespace {
// fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here.
float wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  return d;
}
}  // namespace

// Changes both angles so that their plain difference is the shorter turn. From 350 to 10, t
// becomes 370 and the turn is +20; from 10 to 350, s becomes 370 and the turn is -20. Exactly 180
// is left as it is.
void Rotater::shortestWay(float& s, float& t) {
  s = wrap360(s);
  t = wrap360(t);
  if (t > s && t - s > 180.0f) s += 360.0f;
  if (s >= t && s - t > 180.0f) t += 360.0f;
}

void Rotater::rotate(float angleX, float angleY, float angleZ, float time, Action action,
                     const InterpolationMain& curve) {
  tween_.kill();
  const eng::Vec3 now = transform().eulerAngles();
  startAngleX = now.x;
  startAngleY = now.y;
  startAngleZ = now.z;
  targetAngleX = angleX;
  targetAngleY = angleY;
  targetAngleZ = angleZ;
  // Must run before the differences are taken, as it may shift start as well as target. Whole
  // turns are lost: from 0 to 360 both become 0, and nothing turns.
  shortestWay(startAngleX, targetAngleX);
  shortestWay(startAngleY, targetAngleY);
  shortestWay(startAngleZ, targetAngleZ);
  diffX = targetAngleX - startAngleX;
  diffY = targetAngleY - startAngleY;
  diffZ = targetAngleZ - startAngleZ;
  duration = time;
  currentTime = 0;
  onFinish = std::move(action);
  interpolation = &curve;
  tween_ = driveProgress(
      *this, duration,
      [this](float progress) {
        currentTime = duration > 0 ? duration * progress : 0;
        const float e = interpolation->apply(progress);
        transform().setEulerAngles({startAngleX + diffX * e, startAngleY + diffY * e, startAngleZ + diffZ * e});
      },
      [this] {
        currentTime = duration;
        destroy();
        // Copied so that a callback which starts another rotation here does not replace the
        // function while it runs.
        Action done = onFinish;
        if (done) done();
      });
}

Rotater& Rotater::rotate(eng::GameObject& obj, eng::Vec3 angles, float duration, Action onFinish) {
  return rotate(obj, angles, duration, std::move(onFinish), Interpolation::linear());
}

Rotater& Rotater::rotate(eng::GameObject& obj, eng::Vec3 angles, float duration, Action onFinish,
                         const InterpolationMain& curve) {
  Rotater& r = obj.addComponent<Rotater>();
  r.rotate(angles.x, angles.y, angles.z, duration, std::move(onFinish), curve);
  return r;
}

// ---------------------------------------------------------------- MoveRotate

void MoveRotate::moveRotate(eng::GameObject& obj, float toX, float toY, float toZ, float angleX, float angleY,
                            float angleZ, float duration, Action onFinish, const InterpolationMain& moveCurve,
                            const InterpolationMain& rotateCurve) {
  // The turn starts first so that it also ends first in the frame both end:
  // the finish callback sees the final pose.
  Rotater::rotate(obj, {angleX, angleY, angleZ}, duration, {}, rotateCurve);
  // Only the mover gets the callback, so it runs once for the pair.
  Mover::move(obj, toX, toY, toZ, duration, std::move(onFinish), moveCurve);
}

void MoveRotate::moveRotate(eng::GameObject& obj, float toX, float toY, float toZ, float angleX, float angleY,
                            float angleZ, float duration, Action onFinish, const InterpolationMain& curve) {
  moveRotate(obj, toX, toY, toZ, angleX, angleY, angleZ, duration, std::move(onFinish), curve, curve);
}

}  // namespace kit
