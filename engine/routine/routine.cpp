#include "engine/routine/routine.h"

#include "engine/core/assert.h"

namespace eng {

void Routine::promise_type::unhandled_exception() {
  KV_ASSERT(false, "a routine threw; game code reports failures with safe values, not exceptions");
}

portable::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  // The child is owned by the parent's promise from now on: the scheduler
  // resumes the innermost child and destroys the chain together.
  Handle child = release();
  parent_ = parent;
  child.promise().parent = parent;
  parent.promise().child = child;
  parent.promise().wait = WaitState{};
  parent.promise().wait.kind = WaitState::Kind::Child;
  return child;  // the child starts at once
}

void Routine::await_resume() noexcept {
  if (!parent_) return;
  auto& promise = parent_.promise();
  if (promise.child) promise.child.destroy();
  promise.child = {};
  promise.wait = WaitState{};
}

}  // namespace eng
