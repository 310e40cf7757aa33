// Points a child who has never had a ride in the park gently to the free
// one: a big arrow on the ground beside the character turns towards the
// free machine wherever the child walks, and a star bobs over the machine
// itself. Both hide during a ride; the first ride that ends writes
// "parkFirstRide" (1) and the guide is gone for good, on this visit and
// every later one. A scene component of the park; it ticks only while it
// guides.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace park {

class ParkGuide : public eng::Component {
 public:
  static constexpr const char* kDoneKey = "parkFirstRide";  // int: 1 once a first ride has ended

  eng::ObjectRef target;      // the free machine: its trigger's middle is pointed at
  eng::ObjectRef walker;      // the character the arrow walks beside
  eng::ObjectRef arrow;       // lies on the ground; its local +z is its point
  eng::ObjectRef marker;      // bobs over the target
  float arrowAhead = 4.0f;    // from the character towards the target, world units
  float arrowHeight = 0.3f;   // over the ground
  float markerHeight = 4.2f;  // over the target's trigger middle
  float bobHeight = 0.5f;     // up and down, world units
  float bobSeconds = 1.2f;    // one bob
  float nearEnough = 6.0f;    // the arrow hides this near the target's middle

  bool guiding() const { return guidingNow; }

 protected:
  void onStart() override;
  void onTick() override;

 private:
  void show(bool on);
  void finish();
  bool guidingNow = false;
  bool riding = false;
  float clock = 0.0f;
  eng::Subscription rides;
};

}  // namespace park
