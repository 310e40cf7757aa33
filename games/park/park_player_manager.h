// The character's side of the rides (added to the character by the park's
// set-up): when the character walks into a trigger volume whose object
// carries a MachineBase, it remembers that machine (machineBase) and calls
// its CameraInteract; other objects are ignored. Each tap result of the
// tap-timing panel (TapTiming::OnTapTiming) goes to machineBase.
//
// While a ride holds the character (between OnMachineCollisionEnter true
// and false) other machines' triggers are ignored: a ride's walk that passes
// another machine never starts a second ride or sends the tap elsewhere.
#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace park {

class MachineBase;

class ParkPlayerManager : public eng::Component {
 public:
  eng::Ref<MachineBase> machineBase;  // the machine entered last

  bool rideRunning() const { return isRideRunning; }
  // Back to the state of a new visit (a set-up that reuses this component).
  void reset();

 protected:
  void onStart() override;
  void onDisable() override;
  void onTriggerEnter(eng::Collider& other) override;

 private:
  std::vector<eng::Subscription> subscriptions;
  bool isRideRunning = false;
};

}  // namespace park
