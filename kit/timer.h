// A countdown component that calls back once or at a fixed interval.
//
// Start one with a class-level startTimer: it adds a new Timer to the object
// (several timers on one object are independent) and sets exactly one of the
// three callbacks. Every frame (ticks phase, scaled game time, so time scale 0
// freezes it) the countdown drops by the frame's duration; when it reaches 0
// the timer expires:
//   - with an interval (reloadValue > 0) the interval is added to what is
//     left, so the part of the frame beyond the expiry counts towards the next
//     period and a repeating schedule never drifts;
//   - without one (reloadValue <= 0) the component removes itself at the end
//     of that frame;
//   then the callbacks that are set run: delegateAction, noParameterDelegate,
//   timerAction.
// A timer expires at most once per frame: one whose interval is shorter than a
// frame falls behind and fires on every frame. A timer started with 0 fires on
// its first frame.
//
// Counting time: a timer fires on the first frame at whose end its time has
// passed. Frame lengths are floats that are rarely exact in binary (1/60 s,
// 1/30 s, 1/50 s), so summing them can fall a hair short of a duration that
// has in fact passed (0.2 s would fire on frame 13 at 60 frames per second,
// not 12). The countdown is therefore kept in double, so that its own
// rounding never adds up, and the timer counts as expired once what is left
// is no more than kFrameTolerance of the frame just counted: far below
// anything a frame can show, and above the rounding of a float frame length
// or duration. The part of a frame beyond an expiry, however small and of
// either sign, stays in the countdown, so a repeating timer keeps its
// schedule exactly. A frame of length 0 (time scale 0) never expires a timer
// that has time left.
//
// Lifetime: the timer dies with its object. The Timer& returned by the start
// operations is valid until the end of the frame in which it is removed; keep
// an eng::Ref<Timer> to hold on to one across frames.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/component.h"

namespace eng {
class GameObject;
}

namespace kit {

class Timer : public eng::Component {
 public:
  using ObjectAction = std::function<void(eng::GameObject&, int32_t)>;
  using Action = std::function<void()>;
  using TimerAction = std::function<void(Timer&)>;

  // The share of the counted frame by which an expiry may lie in the future
  // and still count as reached (see "Counting time" above).
  static constexpr double kFrameTolerance = 1e-3;

  double timerValue = 0.0;   // seconds left until the next expiry
  float reloadValue = 0.0f;  // the interval; 0 or less: fire once
  ObjectAction delegateAction;
  Action noParameterDelegate;
  TimerAction timerAction;
  int32_t parameter = 0;  // passed to delegateAction

  // Adds a timer to `obj` that calls `action(obj, parameter)`.
  static Timer& startTimer(eng::GameObject& obj, float timerValue, float interval, ObjectAction action,
                           int32_t parameter);
  // Adds a timer to `obj` that calls `action()`.
  static Timer& startTimer(eng::GameObject& obj, float timerValue, float interval, Action action);
  // Adds a timer to `obj` that calls `action(timer)`.
  static Timer& startTimer(eng::GameObject& obj, float timerValue, float interval, TimerAction action);
  // Re-arms this timer: countdown, interval, delegateAction and parameter.
  // The other two callbacks are left as they are. A timer already removed
  // (a one-shot after its expiry) stays removed.
  Timer& startTimer(float timer, float interval, ObjectAction action, int32_t parameter);

  // Sets the interval; the running countdown is not touched.
  static void reloadTimer(Timer& timer, int reloadValue);
  // Restarts the countdown at `reloadValue`; the interval is not touched.
  void reloadTimer(float reloadValue);

  // Removes this timer (at the end of the frame); it never fires again.
  void stopTimer();

 protected:
  void onTick() override;
};

}  // namespace kit
