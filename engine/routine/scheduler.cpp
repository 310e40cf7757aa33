/*
 * Keeps suspended coroutines between frames and resumes them when their waits are over. A new
 * routine runs at once to its first wait; run then polls the innermost coroutine of each live
 * entry's await chain, which holds the pending wait. Both paths go through resume, which arms the
 * next wait or frees a finished chain. Dead entries stay listed until the end of run, so its
 * indices hold while routines start and stop others.
 */
#include "engine/routine/scheduler.h"

#include <algorithm>

namespace eng {

namespace {
// Frame times are sums of floats: a wait of exactly N frames must not slip to N+1.
constexpr double kWaitEpsilon = 1e-5;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (!e->dead) destroyChain(e->root);
}

Routine::Handle RoutineScheduler::innermost(Routine::Handle h) {
  while (h.promise().child) h = h.promise().child;
  return h;
}

// Links are gathered first because a destroyed frame's promise cannot be read. Frames go innermost
// first, so a child is gone before the parent locals it may refer to.
void RoutineScheduler::destroyChain(Routine::Handle root) {
  std::vector<Routine::Handle> chain;
  for (auto h = root; h; h = h.promise().child) chain.push_back(h);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
}

void RoutineScheduler::arm(WaitState& w) const {
  if (w.armed) return;
  w.armed = true;
  switch (w.kind) {
    case WaitState::Kind::Seconds:
      w.wakeAt = time_.time + w.duration;
      break;
    case WaitState::Kind::RealSeconds:
      w.wakeAt = time_.unscaledTime + w.duration;
      break;
    case WaitState::Kind::Frame:
      w.frame = time_.frameCount;
      break;
    default:
      break;
  }
}

bool RoutineScheduler::ready(const WaitState& w) const {
  switch (w.kind) {
    case WaitState::Kind::None:
      return true;
    case WaitState::Kind::Frame:
      return time_.frameCount > w.frame;
    case WaitState::Kind::Seconds:
      // The frame test makes seconds(0) wait for a later frame. Armed at time 10 for 0.5 seconds,
      // wakeAt is 10.5 and a clock of 10.499995 already counts as due.
      return time_.time + kWaitEpsilon >= w.wakeAt && time_.frameCount > w.frame;
    case WaitState::Kind::RealSeconds:
      return time_.unscaledTime + kWaitEpsilon >= w.wakeAt && time_.frameCount > w.frame;
    case WaitState::Kind::Until:
      return !w.until || w.until();
    case WaitState::Kind::Child:
      return false;
  }
  return false;
}

// Returns 0 when refused; ids begin at 1, so 0 names no routine. The returned id may belong to a
// routine that has already finished.
RoutineId RoutineScheduler::start(const std::shared_ptr<LifeToken>& owner, Routine routine) {
  if (!routine.valid() || !owner || !owner->alive) return 0;
  auto e = std::make_unique<Entry>();
  e->id = nextId_++;
  e->owner = owner;
  e->ownerKey = owner.get();
  e->root = routine.release();
  Entry& ref = *e;
  entries_.push_back(std::move(e));
  resume(ref);
  return ref.id;
}

void RoutineScheduler::resume(Entry& e) {
  Routine::Handle h = innermost(e.root);
  running_.push_back(&e);
  h.resume();
  running_.pop_back();
  // The code that just ran may have stopped this routine: its frames could not
  // be destroyed while they were executing, so it happens now.
  if (e.dead) {
    destroyChain(e.root);
    return;
  }
  if (e.root.done()) {
    destroyChain(e.root);
    e.dead = true;
    return;
  }
  // Looked up again because the resumed code may have entered or left a child.
  WaitState& w = innermost(e.root).promise().wait;
  w.frame = time_.frameCount;
  arm(w);
}

// A routine still on the running_ stack is only marked here; resume destroys its frames once
// control returns.
void RoutineScheduler::kill(Entry& e) {
  e.dead = true;
  if (!isRunning(e)) destroyChain(e.root);
}

bool RoutineScheduler::isRunning(const Entry& e) const {
  return std::find(running_.begin(), running_.end(), &e) != running_.end();
}

void RoutineScheduler::stop(RoutineId id) {
  for (auto& e : entries_)
    if (e->id == id && !e->dead) kill(*e);
}

void RoutineScheduler::stopAllOf(const LifeToken* owner) {
  for (auto& e : entries_)
    if (e->ownerKey == owner && !e->dead) kill(*e);
}

void RoutineScheduler::run() {
  // Careful: routines started while this runs are appended; they already ran
  // to their first wait, so only the entries present now are considered.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.dead) continue;
    auto owner = e.owner.lock();
    if (!owner || !owner->alive) {
      kill(e);
      continue;
    }
    if (ready(innermost(e.root).promise().wait)) resume(e);
  }
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead; });
}

size_t RoutineScheduler::runningCount() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; }));
}

size_t RoutineScheduler::runningCountOf(const LifeToken* owner) const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [owner](const auto& e) { return !e->dead && e->ownerKey == owner; }));
}

}  // namespace eng
