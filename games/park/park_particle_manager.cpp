/*
 * Plays the park's two particle systems in answer to events from the machines and the video popup;
 * each key burst also starts a routine that stops it, unless the shared count shows that a newer
 * burst has begun.
 */
#include "games/park/park_particle_manager.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "games/park/machine_base.h"
#include "games/park/ride_machines.h"
#include "shell/popup_video.h"

namespace park {

void ParkParticleManager::onStart() {
  if (!keyParticle)
    if (eng::GameObject* o = world().findAnywhere(kKeyParticleName))
      keyParticle = o->getComponent<eng::ParticleSystem>();
}

void ParkParticleManager::onEnable() {
  subscriptions.push_back(join(MachineBase::OnKeyChangedInteract, [this] { OnKeyParticle(); }));
  subscriptions.push_back(join(shell::PopupVideo::OnKeyVideoWatched, [this] { OnKeyParticle(); }));
  subscriptions.push_back(join(PoolMachine::OnPoolHit, [this] { OnPoolParticle(); }));
}

void ParkParticleManager::onDisable() { subscriptions.clear(); }

void ParkParticleManager::OnKeyParticle() {
  eng::ParticleSystem* burst = keyParticle.get();
  if (!burst) return;
  burst->play();
  // With bursts at 0 s and 0.6 s, the first routine wakes at 1 s holding 1 while the count is 2,
  // and leaves; the second stops the system at 1.6 s.
  startRoutine(StopKeyBurst(++bursts));
}

eng::Routine ParkParticleManager::StopKeyBurst(uint64_t burst) {
  co_await eng::seconds(kKeyBurstSeconds);
  // A burst started meanwhile runs its own full second.
  if (burst != bursts) co_return;
  if (eng::ParticleSystem* p = keyParticle.get()) p->stop();
}

void ParkParticleManager::OnPoolParticle() {
  if (eng::ParticleSystem* splash = poolParticle.get()) splash->play();
}

}  // namespace park
