// The tap-timing bar of the rides, a panel of the persistent HUD (built by
// the park's HUD extension, hidden): a ride shows it and raises
// MachineBase::OnTapTimingInteract; the arrow (child 0) then sweeps from
// local x -2.5 to 2.5 and back, 0.75 s each way, until the first press of
// a finger or the mouse. That press stops the arrow where it is: from -0.8
// to 0.9 (both included) is the good zone, drawn green on the bar, and
// gives 1; anywhere else gives 2. The result goes out on OnTapTiming, then
// the panel hides itself.
//
// The arrow's picture follows its local x at kPixelsPerUnit pixels a unit.
// Presses while an advert pauses the game are not taps (the advert's own
// buttons take them), nor are presses on a HUD button (home, sound): they
// belong to that button. Joins OnTapTimingInteract while the panel is shown.
#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace park {

class TapTiming : public eng::Component {
 public:
  // 1: good tap, 2: missed.
  static inline eng::Channel<int> OnTapTiming{"TapTiming.OnTapTiming"};

  static constexpr float kSweepFrom = -2.5f;
  static constexpr float kSweepTo = 2.5f;
  static constexpr float kSweepSeconds = 0.75f;
  static constexpr float kGoodFrom = -0.8f;
  static constexpr float kGoodTo = 0.9f;
  static constexpr float kPixelsPerUnit = 120.0f;

  eng::ObjectRef arrow;  // child 0 of the panel when not set

  // The result of an arrow stopped at local x.
  static int resultAt(float x);
  bool sweeping() const { return sweep.active(); }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onTick() override;
  void onLateTick() override;

 private:
  void startSweep();
  void showArrow();
  eng::Subscription subscription;
  eng::Tween sweep;
};

}  // namespace park
