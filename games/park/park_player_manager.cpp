/*
 * Links the character to one machine at a time: a trigger entry picks it, and tap results then
 * reach it through the stored reference, which stays set after the ride ends.
 */
#include "games/park/park_player_manager.h"

#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "games/park/machine_base.h"
#include "games/park/tap_timing.h"

namespace park {

void ParkPlayerManager::onStart() {
  subscriptions.push_back(join(TapTiming::OnTapTiming, [this](int result) {
    if (MachineBase* machine = machineBase.get()) machine->OnTapTiming(result);
  }));
  subscriptions.push_back(join(MachineBase::OnMachineCollisionEnter, [this](bool taken) { isRideRunning = taken; }));
}

void ParkPlayerManager::onDisable() { subscriptions.clear(); }

void ParkPlayerManager::reset() {
  machineBase = eng::Ref<MachineBase>();
  isRideRunning = false;
}

void ParkPlayerManager::onTriggerEnter(eng::Collider& other) {
  // Tested before machineBase changes, so taps keep going to the machine whose ride is running.
  if (isRideRunning) return;
  MachineBase* machine = other.gameObject().getComponent<MachineBase>();
  if (!machine) return;
  machineBase = machine;
  machine->CameraInteract();
}

}  // namespace park
