/*
 * Plays one round each time the panel is shown: enabling it subscribes, the interact event starts
 * a tween on the arrow's local x, and the tick that sees a valid press kills the tween, scores
 * that x and hides the panel. Local x is the single source of truth; the picture's position is
 * only derived from it.
 */
#include "games/park/tap_timing.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_system.h"
#include "games/park/machine_base.h"
#include "shell/ads_manager.h"

namespace park {

int TapTiming::resultAt(float x) {
  return x >= kGoodFrom && x <= kGoodTo ? MachineBase::kGoodTap : MachineBase::kMissedTap;
}

void TapTiming::onCreate() {
  if (!arrow) arrow = gameObject().child(0);
}

void TapTiming::onEnable() {
  subscription = join(MachineBase::OnTapTimingInteract, [this] { startSweep(); });
}

void TapTiming::onDisable() {
  subscription.reset();
  // A panel hidden from outside (a ride cut off) leaves no arrow sweeping.
  sweep.kill();
}

void TapTiming::startSweep() {
  eng::GameObject* a = arrow.get();
  if (!a) return;
  // Killing the old tween lets a repeated event restart the sweep from the left end, with no
  // second tween driving the same x.
  sweep.kill();
  eng::Vec3 p = a->transform().localPosition();
  p.x = kSweepFrom;
  a->transform().setLocalPosition(p);
  // A loop count of -1 never ends by itself, so the sweep has to be killed by a press, a restart
  // or onDisable.
  sweep = eng::tween::localMoveAxisTo(*a, 0, kSweepTo, kSweepSeconds).loops(-1, eng::LoopType::Yoyo);
  showArrow();
}

void TapTiming::onTick() {
  if (shell::AdsManager::isGamePaused || !world().input().pointerPressed()) return;
  // A press on a HUD button (home, sound) belongs to that button.
  if (world().ui().pointerOverUi()) return;
  eng::GameObject* a = arrow.get();
  if (!a) return;
  sweep.kill();
  const int result = resultAt(a->transform().localPosition().x);
  showArrow();
  // Listeners get the result while the panel is still active; hiding it then runs onDisable, which
  // drops the subscription.
  OnTapTiming.raise(result);
  gameObject().setActive(false);
}

void TapTiming::onLateTick() { showArrow(); }

void TapTiming::showArrow() {
  eng::GameObject* a = arrow.get();
  auto* rect = a ? a->getComponent<eng::RectTransform>() : nullptr;
  // For example, the good zone's end at 0.9 is drawn at 0.9 * 120 = 108 pixels.
  if (rect) rect->anchoredPosition.x = a->transform().localPosition().x * kPixelsPerUnit;
}

}  // namespace park
