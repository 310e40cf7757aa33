/*
 * Takes each pickup through the same cycle: take() claims it, a tween shrinks it, putAway() hides
 * it and Restore() brings it back. Claiming comes before any payment or announcement, so a
 * repeated contact stops at once. The kinds differ in what happens between shrinking and hiding:
 * food hides directly, gold after a short delay, and a power-up only once its effect has been
 * switched off.
 */
#include "games/runner/pickups.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "shell/coin_manager.h"

namespace runner {

namespace {
void pay(int coins) {
  if (shell::CoinManager* bank = shell::CoinManager::Instance) bank->SetCoin(coins);
}
}  // namespace

// --- what they share ---

void PickupBase::onCreate() {
  // Read at creation, before the magnet, pulse or shrink changes them. The position is local, so
  // it stays right while the track moves.
  homePosition = transform().localPosition();
  homeScale = transform().localScale();
}

bool PickupBase::take() {
  if (isTaken) return false;
  isTaken = true;
  return true;
}

void PickupBase::putAway() { gameObject().setActive(false); }

void PickupBase::Restore() {
  // Still shrinking, or a power-up whose effect is still on: it comes back next time.
  if (!isTaken || gameObject().activeSelf()) return;
  // A tween still running on the object could overwrite the scale set below.
  world().tweens().kill(gameObject());
  transform().setLocalPosition(homePosition);
  transform().setLocalScale(homeScale);
  isTaken = false;
  gameObject().setActive(true);
  // Runs last, so food starts its pulse from the home scale. Gold clears its magnet flag here, as
  // it may have missed the "off" while hidden and out of the channel.
  restored();
}

// --- gold ---

void GoldCollision::onEnable() {
  RunnerCollisionBase::onEnable();
  magnet = join(MagnetCollision::OnMagnetCollision, [this](eng::GameObject*, bool on) { isMagnetTrue = on; });
}

void GoldCollision::onDisable() {
  magnet.reset();
  RunnerCollisionBase::onDisable();
}

void GoldCollision::onTick() {
  const float dt = world().time().deltaTime;
  if (isMagnetTrue && !taken())
    if (eng::GameObject* player = playerObject.get()) {
      const eng::Vec3 here = transform().position();
      const eng::Vec3 target = player->transform().position();
      const eng::Vec3 toward = target - here;
      const float distance = glm::length(toward);
      if (distance < kMagnetReach) {
        const float step = kMagnetSpeed * dt;
        // At 10 units a second a 0.02 s frame moves it 0.2 units, so from 1 unit away it ends at
        // 0.8. Within one step it lands on the target, which prevents overshooting and also a
        // division by zero at distance 0.
        transform().setPosition(distance <= step ? target : here + toward * (step / distance));
      }
    }
  transform().setLocalRotation(transform().localRotation() *
                               glm::angleAxis(glm::radians(goldTurnAroundSpeed * dt), eng::kUp));
}

void GoldCollision::Interact() {
  if (!take()) return;
  eng::tween::scaleTo(gameObject(), 0.0f, kShrinkSeconds).onComplete(*this, [this] { startRoutine(PutAwayLater()); });
  OnGoldCollision.raise(transform().position());
  pay(kCoins);
}

eng::Routine GoldCollision::PutAwayLater() {
  co_await eng::seconds(kPutAwayDelay);
  world().tweens().kill(gameObject(), true);
  putAway();
}

// --- food ---

void FoodCollision::startPulse() {
  // The target is relative to the current scale, so this must start from the home scale; starting
  // at a pulse's peak would aim at 1.44 times the home size.
  pulse = eng::tween::scaleTo(gameObject(), transform().localScale() * kPulseScale, kPulseSeconds)
              .ease(eng::Ease::InOutSine)
              .loops(-1, eng::LoopType::Yoyo);
}

void FoodCollision::Interact() {
  if (!take()) return;
  // The endless pulse drives the same scale as the shrink and would work against it.
  pulse.kill();
  eng::tween::scaleTo(gameObject(), 0.0f, kShrinkSeconds).onComplete(*this, [this] { putAway(); });
  OnFoodCollision.raise(transform().position());
  pay(kCoins);
}

// --- power-ups ---

void PowerUpCollision::Interact() {
  if (!take()) return;
  eng::tween::scaleTo(gameObject(), 0.0f, kShrinkSeconds).onComplete(*this, [this] { startRoutine(EndLater()); });
  channel().raise(playerObject.get(), true);
}

eng::Routine PowerUpCollision::EndLater() {
  // Read now: the duration follows the latest segment laid before the shrink ended.
  co_await eng::seconds(powerDestroyTime);
  // Switched off before hiding, so a power-up that Restore finds hidden has already ended its
  // effect. At speed 2 the wait is 20 s, at the top speed of 10 it is 4 s.
  channel().raise(playerObject.get(), false);
  putAway();
}

}  // namespace runner
