// The runner's pickups. Each answers its first contact only (a child who
// swerves out and back in while it shrinks is not paid twice) and announces
// it on its own class-level channel.
// - GoldCollision: pays 1 coin and counts towards the run's gold; spins, and
//   flies to the character while a magnet is on and it is within 4 units.
// - FoodCollision: pays 10 coins (not counted as the run's gold); pulses.
// - MagnetCollision, ShieldCollision, SpeedCollision: a power-up announced on
//   with (the character, true) and, powerDestroyTime after it has shrunk
//   away, off with (the character, false). Power-ups of one kind do not stack:
//   the first one's end turns its effect off.
// A taken pickup is put away (hidden) once it has shrunk (a power-up when its
// effect ends) and stands in its place again when its segment is laid again,
// so that a long run never runs dry and nothing is made or freed while it
// lasts. A power-up whose effect is still on when its segment comes round
// again sits that lap out.
#pragma once

#include "engine/tween/tween.h"
#include "games/runner/collision_base.h"

namespace runner {

// What the pickups share: answering once, being put away, coming back.
class PickupBase : public RunnerCollisionBase {
 public:
  bool taken() const { return isTaken; }
  void Restore() override;

 protected:
  void onCreate() override;
  // Takes the pickup (false if it was taken already).
  bool take();
  void putAway();
  virtual void restored() {}

 private:
  bool isTaken = false;
  eng::Vec3 homePosition{0.0f};
  eng::Vec3 homeScale{1.0f};
};

class GoldCollision : public PickupBase {
 public:
  static inline eng::Channel<eng::Vec3> OnGoldCollision{"GoldCollision.OnGoldCollision"};
  static constexpr int kCoins = 1;
  static constexpr float kMagnetReach = 4.0f;   // units from the character
  static constexpr float kMagnetSpeed = 10.0f;  // units per second
  static constexpr float kShrinkSeconds = 0.2f;
  static constexpr float kPutAwayDelay = 0.2f;

  bool isMagnetTrue = false;
  float goldTurnAroundSpeed = 100.0f;  // degrees per second

  void Interact() override;

 protected:
  void onEnable() override;
  void onTick() override;
  void onDisable() override;
  void restored() override { isMagnetTrue = false; }

 private:
  eng::Routine PutAwayLater();
  eng::Subscription magnet;
};

class FoodCollision : public PickupBase {
 public:
  static inline eng::Channel<eng::Vec3> OnFoodCollision{"FoodCollision.OnFoodCollision"};
  static constexpr int kCoins = 10;
  static constexpr float kPulseScale = 1.2f;
  static constexpr float kPulseSeconds = 0.5f;
  static constexpr float kShrinkSeconds = 0.3f;

  void Interact() override;

 protected:
  void onStart() override { startPulse(); }
  void restored() override { startPulse(); }

 private:
  void startPulse();
  eng::Tween pulse;
};

// What the three power-ups share; each kind names its own channel.
class PowerUpCollision : public PickupBase {
 public:
  static constexpr float kShrinkSeconds = 0.3f;

  void Interact() override;

 protected:
  virtual eng::Channel<eng::GameObject*, bool>& channel() = 0;

 private:
  eng::Routine EndLater();
};

class MagnetCollision : public PowerUpCollision {
 public:
  static inline eng::Channel<eng::GameObject*, bool> OnMagnetCollision{"MagnetCollision.OnMagnetCollision"};

 protected:
  eng::Channel<eng::GameObject*, bool>& channel() override { return OnMagnetCollision; }
};

class ShieldCollision : public PowerUpCollision {
 public:
  static inline eng::Channel<eng::GameObject*, bool> OnShieldCollision{"ShieldCollision.OnShieldCollision"};

 protected:
  eng::Channel<eng::GameObject*, bool>& channel() override { return OnShieldCollision; }
};

class SpeedCollision : public PowerUpCollision {
 public:
  static inline eng::Channel<eng::GameObject*, bool> OnSpeedCollision{"SpeedCollision.OnSpeedCollision"};

 protected:
  eng::Channel<eng::GameObject*, bool>& channel() override { return OnSpeedCollision; }
};

}  // namespace runner
