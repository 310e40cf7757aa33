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

// --- gold ---

void GoldCollision::onStart() {
  magnet = join(MagnetCollision::OnMagnetCollision, [this](eng::GameObject*, bool on) { isMagnetTrue = on; });
}

void GoldCollision::onDisable() {
  magnet.reset();
  RunnerCollisionBase::onDisable();
}

void GoldCollision::onTick() {
  const float dt = world().time().deltaTime;
  if (isMagnetTrue && !isTaken)
    if (eng::GameObject* player = playerObject.get()) {
      const eng::Vec3 here = transform().position();
      const eng::Vec3 target = player->transform().position();
      const eng::Vec3 toward = target - here;
      const float distance = glm::length(toward);
      if (distance < kMagnetReach) {
        const float step = kMagnetSpeed * dt;
        transform().setPosition(distance <= step ? target : here + toward * (step / distance));
      }
    }
  transform().setLocalRotation(transform().localRotation() *
                               glm::angleAxis(glm::radians(goldTurnAroundSpeed * dt), eng::kUp));
}

void GoldCollision::Interact() {
  if (isTaken) return;
  isTaken = true;
  eng::tween::scaleTo(gameObject(), 0.0f, kShrinkSeconds).onComplete(*this, [this] { startRoutine(DestroyLater()); });
  OnGoldCollision.raise(transform().position());
  pay(kCoins);
}

eng::Routine GoldCollision::DestroyLater() {
  co_await eng::seconds(kDestroyDelay);
  world().tweens().kill(gameObject(), true);
  gameObject().destroy();
}

// --- food ---

void FoodCollision::onStart() {
  pulse = eng::tween::scaleTo(gameObject(), transform().localScale() * kPulseScale, kPulseSeconds)
              .ease(eng::Ease::InOutSine)
              .loops(-1, eng::LoopType::Yoyo);
}

void FoodCollision::Interact() {
  if (isTaken) return;
  isTaken = true;
  pulse.kill();
  eng::tween::scaleTo(gameObject(), 0.0f, kShrinkSeconds).onComplete(*this, [this] { gameObject().destroy(); });
  OnFoodCollision.raise(transform().position());
  pay(kCoins);
}

// --- power-ups ---

void PowerUpCollision::Interact() {
  if (isTaken) return;
  isTaken = true;
  eng::tween::scaleTo(gameObject(), 0.0f, kShrinkSeconds).onComplete(*this, [this] { startRoutine(EndLater()); });
  channel().raise(playerObject.get(), true);
}

eng::Routine PowerUpCollision::EndLater() {
  // Read now: the duration follows the latest segment laid before the shrink ended.
  co_await eng::seconds(powerDestroyTime);
  channel().raise(playerObject.get(), false);
  gameObject().destroy();
}

}  // namespace runner
