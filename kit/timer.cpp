/*
 * Implements a countdown that runs on frame time: the start functions fill in the time left, the
 * interval and a callback, and onTick counts down and acts on expiry. On expiry the next period or
 * the removal is settled first, and the callbacks come after. The member startTimer re-arms the
 * existing component rather than adding one.
 */
#include "kit/timer.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace kit {

Timer& Timer::startTimer(eng::GameObject& obj, float timerValue, float interval, ObjectAction action,
                         int32_t parameter) {
  return obj.addComponentWith<Timer>([&](Timer& t) {
    t.timerValue = timerValue;
    t.reloadValue = interval;
    t.delegateAction = std::move(action);
    t.parameter = parameter;
  });
}

Timer& Timer::startTimer(eng::GameObject& obj, float timerValue, float interval, Action action) {
  return obj.addComponentWith<Timer>([&](Timer& t) {
    t.timerValue = timerValue;
    t.reloadValue = interval;
    t.noParameterDelegate = std::move(action);
  });
}

Timer& Timer::startTimer(eng::GameObject& obj, float timerValue, float interval, TimerAction action) {
  return obj.addComponentWith<Timer>([&](Timer& t) {
    t.timerValue = timerValue;
    t.reloadValue = interval;
    t.timerAction = std::move(action);
  });
}

Timer& Timer::startTimer(float timer, float interval, ObjectAction action, int32_t param) {
  timerValue = timer;
  reloadValue = interval;
  delegateAction = std::move(action);
  parameter = param;
  return *this;
}

void Timer::reloadTimer(Timer& timer, int value) { timer.reloadValue = static_cast<float>(value); }

void Timer::reloadTimer(float value) { timerValue = value; }

void Timer::stopTimer() { destroy(); }

void Timer::onTick() {
  // At 0 or below the subtraction is skipped and the timer expires in this tick.
  if (timerValue > 0.0) {
    const double frame = world().time().deltaTime;
    timerValue -= frame;
    if (timerValue > frame * kFrameTolerance) return;
  }
  // Done before the callbacks, so a callback that sets a new countdown has the last word. With
  // 0.01 s left, a 0.016 s frame and an interval of 0.5 s, the countdown goes to -0.006 and then
  // to 0.494.
  if (reloadValue > 0.0f)
    timerValue += reloadValue;
  else
    destroy();
  // Careful: a callback may re-arm or stop this timer and replace the very
  // callback that is running, so each is called through a copy.
  if (delegateAction) {
    ObjectAction fn = delegateAction;
    fn(gameObject(), parameter);
  }
  if (noParameterDelegate) {
    Action fn = noParameterDelegate;
    fn();
  }
  if (timerAction) {
    TimerAction fn = timerAction;
    fn(*this);
  }
}

}  // namespace kit
