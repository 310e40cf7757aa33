/*
 * Keeps a component's cached tick state in step with its flags and passes the remaining work on.
 * Enabling and disabling go through the owner's runCreateAndEnable and runDisable, destruction is
 * requested from the world, and routines run in the world's scheduler under this component's life
 * token.
 */
#include "engine/scene/component.h"

#include "engine/routine/scheduler.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace eng {

Component::~Component() { token_->alive = false; }

Transform& Component::transform() const { return owner_->transform(); }

// The defaults: nothing to do each frame, so the world stops calling them.
void Component::onTick() {
  ticksNothing_ = true;
  world_->tickLeft();
}

void Component::onLateTick() {
  lateTicksNothing_ = true;
  world_->tickLeft();
}

void Component::refreshTicking() {
  ticking_ =
      started_ && enabled_ && !destroyRequested_ && owner_ && owner_->activeInHierarchy_ && !owner_->destroyRequested_;
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Refreshed before any hook runs, so ticking_ already matches enabled_ inside onEnable or
  // onDisable.
  refreshTicking();
  if (!owner_ || isDestroyed()) return;
  if (enabled)
    owner_->runCreateAndEnable(*this);
  else
    owner_->runDisable(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy() && !isDestroyed();
}

void Component::destroy() {
  if (destroyRequested_ || !owner_) return;
  owner_->world().requestDestroy(*this);
}

RoutineId Component::startRoutine(Routine routine) {
  // Scheduler ids count from 1, so 0 means nothing started; the refused routine's frame dies with
  // the parameter.
  if (isDestroyed()) return 0;
  return world().routines().start(token_, std::move(routine));
}

void Component::stopRoutine(RoutineId id) { world().routines().stop(id); }

void Component::stopAllRoutines() { world().routines().stopAllOf(token_.get()); }

}  // namespace eng
