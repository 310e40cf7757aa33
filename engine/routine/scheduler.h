// Runs the timed routines of a world in its routine phase. Owned by World;
// components reach it through startRoutine/stopRoutine.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/time.h"
#include "engine/routine/routine.h"
#include "engine/scene/handle.h"

namespace eng {

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineId start(const std::shared_ptr<LifeToken>& owner, Routine routine);
  void stop(RoutineId id);
  void stopAllOf(const LifeToken* owner);
  // Resumes every routine whose wait is over (once each per frame).
  void run();
  size_t runningCount() const;
  size_t runningCountOf(const LifeToken* owner) const;

 private:
  struct Entry {
    RoutineId id;
    std::weak_ptr<LifeToken> owner;
    const LifeToken* ownerKey;
    Routine::Handle root;
    bool dead = false;
  };
  static Routine::Handle innermost(Routine::Handle h);
  static void destroyChain(Routine::Handle root);
  void arm(WaitState& w) const;
  bool ready(const WaitState& w) const;
  void resume(Entry& e);
  void kill(Entry& e);
  bool isRunning(const Entry& e) const;

  const Time& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  RoutineId nextId_ = 1;
  std::vector<Entry*> running_;  // routines being resumed (a start inside one runs another)
};

}  // namespace eng
