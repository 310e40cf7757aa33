// Timed routines: C++20 coroutines owned by a component.
//
//   eng::Routine Popup::closeLater() {
//     co_await eng::seconds(0.1f);   // game time: stands still at time scale 0
//     hide();
//   }
//   startRoutine(closeLater());
//
// Contract
// - startRoutine runs the routine at once up to its first co_await.
// - co_await seconds(s): resumes in the routine phase of the first frame at
//   which at least s seconds of game (scaled) time have passed;
//   realSeconds(s) counts unscaled time; nextFrame() resumes next frame;
//   waitUntil(pred) resumes the first routine phase where pred() is true;
//   co_await someRoutine() runs it to its end first.
// - Several routines may run at once on one component, each independent.
// - When the owning component (or its object) is destroyed, its routines are
//   destroyed without running another line: locals are destroyed, so cleanup
//   that must happen belongs in a guard object's destructor.
// - Coroutine lambdas must not capture: pass what they need as parameters
//   (captures die with the lambda object, before the routine finishes).
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "portable/coroutine.h"

namespace eng {

using RoutineId = uint64_t;

struct WaitState {
  enum class Kind { None, Frame, Seconds, RealSeconds, Until, Child } kind = Kind::None;
  bool armed = false;   // the scheduler fills wakeAt / frame when it first sees the wait
  double wakeAt = 0.0;  // for Seconds / RealSeconds; absolute clock value
  float duration = 0.0f;
  uint64_t frame = 0;
  std::function<bool()> until;
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    portable::coroutine_handle<promise_type> child;   // a routine this one awaits
    portable::coroutine_handle<promise_type> parent;  // set on a child
    Routine get_return_object() { return Routine(portable::coroutine_handle<promise_type>::from_promise(*this)); }
    portable::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() const noexcept { return false; }
      // A finished child hands control straight back to the routine awaiting it.
      portable::coroutine_handle<> await_suspend(portable::coroutine_handle<promise_type> h) noexcept {
        if (auto p = h.promise().parent) return p;
        return portable::noop_coroutine();
      }
      void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = portable::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it as a child until it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  portable::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() noexcept;

 private:
  Handle handle_;
  Handle parent_;  // while awaited as a child
};

namespace detail {
struct WaitAwaitable {
  WaitState state;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(state); }
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaitable seconds(float s) {
  WaitState w;
  w.kind = WaitState::Kind::Seconds;
  w.duration = s;
  return {std::move(w)};
}
inline detail::WaitAwaitable realSeconds(float s) {
  WaitState w;
  w.kind = WaitState::Kind::RealSeconds;
  w.duration = s;
  return {std::move(w)};
}
inline detail::WaitAwaitable nextFrame() {
  WaitState w;
  w.kind = WaitState::Kind::Frame;
  return {std::move(w)};
}
inline detail::WaitAwaitable waitUntil(std::function<bool()> pred) {
  WaitState w;
  w.kind = WaitState::Kind::Until;
  w.until = std::move(pred);
  return {std::move(w)};
}

}  // namespace eng
