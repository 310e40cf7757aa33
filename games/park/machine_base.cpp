/*
 * Turns a trigger entry into either a payment or a ride, with step recording how far the ride has
 * come. CameraInteract picks the path: ArrangeKey loops as a timed routine, while a ride is a
 * chain of callbacks that then and after start when a tween or wait is over. Both check
 * stillInPark before each link, so the chain stops by itself when the scene is left. A ride
 * expects the order MachineInteract, approach, requestTap, OnTapTiming, Exit, walkOut; onTick then
 * closes it.
 */
#include "games/park/machine_base.h"

#include <algorithm>

#include "control/character_setup.h"
#include "engine/physics/physics.h"
#include "engine/render/virtual_camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/store/store.h"
#include "games/park/park_player_manager.h"
#include "shell/coin_manager.h"
#include "shell/ui_manager.h"

namespace park {

// ---------------------------------------------------------------- saved count

int32_t MachineBase::readPaidCount(const eng::Store& store, const std::string& key, int32_t total) {
  if (!store.hasKey(key)) return 0;
  // A string reads as 0 and a float truncates; what is left out of range
  // cannot have been written by a payment, so nothing counts as paid.
  const int32_t paid = store.getInt(key);
  // With a price of 5, a saved 5 stays 5, while 6 or -1 becomes 0.
  return paid < 0 || paid > total ? 0 : paid;
}

std::string MachineBase::keyText(int32_t paid, int32_t total) {
  return std::to_string(paid) + "/" + std::to_string(total);
}

// ---------------------------------------------------------------- set-up

void MachineBase::Initialize() {
  eng::GameObject* p = world().find(control::kPlayerName);
  if (!p) p = world().findAnywhere(control::kPlayerName);
  playerObject = p;
  cameraObject = world().findAnywhere(kCameraName);
  if (eng::GameObject* cam = cameraObject.get())
    if (auto* rig = cam->getComponent<eng::VirtualCamera>()) {
      rig->follow = p;
      rig->lookAt = p;
    }
  if (!tapTiming) tapTiming = world().findAnywhere(kTapTimingName);

  // The price is clamped first because readPaidCount compares against it. A price of 0 or less
  // becomes 0, which a paid count of 0 already meets, so such a machine opens at once.
  machineKeyTotal = std::max<int32_t>(0, machineKeyTotal);
  machineCurrentKey = readPaidCount(world().store(), machineName, machineKeyTotal);
  refreshLabel();
  if (machineCurrentKey == machineKeyTotal) showUnlocked();
}

// The lock object's own active flag is the lock state; no separate bool exists to keep in step. A
// machine without child 0 counts as unlocked.
bool MachineBase::isLocked() const {
  eng::GameObject* lock = gameObject().child(kLockChild);
  return lock && lock->activeSelf();
}

void MachineBase::refreshLabel() { shell::setText(machineKeyText.get(), keyText(machineCurrentKey, machineKeyTotal)); }

void MachineBase::showUnlocked() {
  eng::GameObject& machine = gameObject();
  // The loop also shows the lock, so hiding it must come second; the other way round isLocked
  // would stay true.
  for (eng::GameObject* c : machine.children()) c->setActive(true);
  if (eng::GameObject* lock = machine.child(kLockChild)) lock->setActive(false);
}

bool MachineBase::stillInPark() const { return !isDestroyed() && world().pendingSceneIndex() < 0; }

// ---------------------------------------------------------------- approach

void MachineBase::CameraInteract() {
  if (!stillInPark()) return;
  if (isLocked()) {
    // One payment at a time: walking out and in again while it runs adds none.
    if (!paying) startRoutine(ArrangeKey());
    return;
  }
  // Any step but Idle means a ride is under way, so a further trigger entry cannot start another
  // on top of it.
  if (step != RideStep::Idle || !player()) return;
  setFollowOffset(enterCameraPosition);
  MachineInteract();
}

eng::Routine MachineBase::ArrangeKey() {
  paying = true;
  // The destructor clears paying on each way out: the normal end, the break, the co_return, or the
  // routine being destroyed during a wait. If the flag stayed set, CameraInteract would start no
  // more payments.
  struct PaymentEnds {
    bool& flag;
    ~PaymentEnds() { flag = false; }
  } ends{paying};
  const auto keysInHand = [this] { return world().store().getInt(shell::CoinManager::key); };
  // With a price of 5, 2 already paid and 2 keys in hand, the loop runs twice and stops at 4/5.
  while (machineCurrentKey < machineKeyTotal && keysInHand() > 0) {
    co_await eng::seconds(kKeySeconds);
    if (!stillInPark()) co_return;
    shell::CoinManager* coins = shell::CoinManager::Instance;
    // Another machine's payment may have taken the last key during the wait.
    if (!coins || keysInHand() <= 0) break;
    {
      // The key leaves the total and joins the paid count together.
      eng::StoreTransaction move(world().store());
      coins->SetKey(-1);
      ++machineCurrentKey;
      world().store().setInt(machineName, machineCurrentKey);
    }
    OnKeyChangedSound.raise();
    refreshLabel();
    if (machineCurrentKey == machineKeyTotal) {
      showUnlocked();
      OnUnlockSound.raise();
      placePlayerOutside();
    }
  }
  // Reached even when the loop never ran, so a damaged count that was read as 0 is replaced in the
  // store.
  world().store().setInt(machineName, machineCurrentKey);
}

void MachineBase::placePlayerOutside() {
  eng::GameObject* p = player();
  if (!p) return;
  // A ride elsewhere holds the character (it walked on while this payment
  // ran): it ends outside this machine anyway.
  if (auto* router = p->getComponent<ParkPlayerManager>(); router && router->rideRunning()) return;
  p->transform().setPosition(enterAreaPosition);
  // Without this the body would keep the speed it entered with and slide away from the spot it was
  // just given.
  if (auto* body = p->getComponent<eng::RigidBody>()) body->setVelocity(eng::Vec3{0.0f});
}

void MachineBase::MachineInteract() {
  // The step and the body hold are in place before listeners hear that the ride has begun.
  step = RideStep::Approach;
  holdBody();
  OnMachineCollisionEnter.raise(true);
}

void MachineBase::approach(const Approach& a, std::function<void()> mountSteps) {
  eng::GameObject* p = player();
  if (!p) return;
  CallAnimationEvent(kLocked, true);
  const eng::Vec3 here = p->transform().position();
  // The target keeps the character's own height so that it turns without tilting: from (2, 1, 3)
  // towards (5, 0, 3) it looks at (5, 1, 3). When it already stands there, no direction is left to
  // look in and the turn is skipped.
  const eng::Vec3 facing{machineEnterPosition.x, here.y, machineEnterPosition.z};
  if (glm::length(facing - here) > 1e-4f) p->transform().lookAt(facing);
  // The callback copies the flags and the turn time because a is only a reference and may be gone
  // when the walk ends.
  then(eng::tween::moveTo(*p, machineEnterPosition, a.walkSeconds).ease(a.walkEase),
       [this, flags = a.arrivalFlags, turn = a.turnSeconds, mountSteps = std::move(mountSteps)] {
         for (const auto& [name, value] : flags) CallAnimationEvent(name, value);
         eng::GameObject* q = player();
         if (!q) return;
         then(eng::tween::rotateTo(*q, machineEnterRotation, turn), mountSteps);
       });
}

void MachineBase::requestTap() {
  // The step is set before the arrow starts, since OnTapTiming refuses a result in any other step.
  step = RideStep::WaitForTap;
  // The panel joins the arrow's channel when shown, so it is shown first.
  shell::setShown(tapTiming, true);
  CallTapTimingEvent();
}

// ---------------------------------------------------------------- the tap

void MachineBase::OnTapTiming(int timingValue) {
  // The answer is kept for the kinds, which ask tapAccepted afterwards; step itself has moved on
  // to Ride by then, which also makes a second tap count for nothing.
  lastTapAccepted = step == RideStep::WaitForTap && stillInPark();
  if (!lastTapAccepted) return;
  step = RideStep::Ride;
  // Only 1 and 2 are ever sent; anything else counts as missed rather than
  // dividing the reward by it.
  const int result = timingValue == kGoodTap ? kGoodTap : kMissedTap;
  if (result == kGoodTap)
    OnCorrectSound.raise();
  else
    OnWrongSound.raise();
  eng::StoreTransaction reward(world().store());
  // Whole-number division sets the rewards: a good tap gives 60 / 1 and 3 / 1, a missed one 60 / 2
  // = 30 coins and 3 / 2 = 1 key.
  if (shell::CoinManager* coins = shell::CoinManager::Instance) coins->SetCoin(kTapCoins / result);
  CallKeyChangedEvent(kTapKeys / result);
}

// ---------------------------------------------------------------- the end

void MachineBase::Exit() {
  step = RideStep::WalkOut;
  setFollowOffset(exitPosition);
  OnGoldSound.raise();
  OnKeyChangedInteract.raise();
}

void MachineBase::walkOut(eng::BoxCollider* collider) {
  eng::GameObject* p = player();
  if (!p) return;
  CallAnimationEvent(kWalking, true);
  // Held as a Ref because the collider may be destroyed during the two-second walk.
  eng::Ref<eng::BoxCollider> off = collider;
  then(eng::tween::moveTo(*p, enterAreaPosition, kWalkOutSeconds), [this, off] {
    isInputActive = true;
    // Ended, not Idle, keeps CameraInteract from starting a new ride until onTick has announced
    // the end of this one.
    step = RideStep::Ended;
    releaseBody();
    if (eng::BoxCollider* c = off.get()) c->setEnabled(true);
    CallAnimationEvent(kLocked, false);
    CallAnimationEvent(kWalking, false);
  });
}

void MachineBase::onTick() {
  if (!isInputActive) return;
  // Cleared before the event so that one arrival is announced once.
  isInputActive = false;
  CallMachineCollisionEnterEvent();
}

void MachineBase::onDestroy() {
  // A ride cut off while it waited for its tap leaves no panel on the HUD.
  if (step == RideStep::WaitForTap) shell::setShown(tapTiming, false);
}

// ---------------------------------------------------------------- events

void MachineBase::CallAnimationEvent(const std::string& animationName, bool isTrue) {
  OnAnimationInteract.raise(animationName, isTrue);
}

void MachineBase::CallTapTimingEvent() { OnTapTimingInteract.raise(); }

void MachineBase::CallKeyChangedEvent(int keyAmount) {
  if (shell::CoinManager* coins = shell::CoinManager::Instance) coins->SetKey(keyAmount);
}

void MachineBase::CallMachineCollisionEnterEvent() {
  step = RideStep::Idle;
  OnMachineCollisionEnter.raise(false);
}

// ---------------------------------------------------------------- helpers

void MachineBase::then(eng::Tween tween, std::function<void()> next) {
  tween.onComplete(*this, [this, next = std::move(next)] {
    if (stillInPark() && next) next();
  });
}

void MachineBase::after(float seconds, std::function<void()> next) { startRoutine(Wait(seconds, std::move(next))); }

// Both parameters are taken by value so that they live in the routine's frame across the wait.
eng::Routine MachineBase::Wait(float seconds, std::function<void()> next) {
  co_await eng::seconds(seconds);
  if (stillInPark() && next) next();
}

void MachineBase::mount(eng::GameObject& seat) {
  eng::GameObject* p = player();
  if (!p) return;
  // dismount relies on this parent, so each mount needs its dismount first: a second mount in a
  // row would record the seat as home.
  playerHome = p->parent();
  p->setParent(&seat, true);
}

void MachineBase::dismount() {
  eng::GameObject* p = player();
  if (!p || p->parent() == playerHome.get()) return;
  // The character lives under the persistent root; as a scene root of its
  // own it would be destroyed by the next scene load.
  p->setParent(playerHome.get(), true);
}

void MachineBase::setGravity(bool on) {
  if (eng::GameObject* p = player())
    if (auto* body = p->getComponent<eng::RigidBody>()) body->useGravity = on;
}

void MachineBase::setHeading(const eng::Vec3& eulerDegrees) {
  if (eng::GameObject* p = player()) p->transform().setEulerAngles(eulerDegrees);
}

eng::BoxCollider* MachineBase::playerBox() const {
  eng::GameObject* p = player();
  return p ? p->getComponent<eng::BoxCollider>() : nullptr;
}

eng::BoxCollider* MachineBase::ownBox() const { return gameObject().getComponent<eng::BoxCollider>(); }

void MachineBase::holdBody() {
  eng::GameObject* p = player();
  auto* body = p ? p->getComponent<eng::RigidBody>() : nullptr;
  // A second hold must change nothing, or it would save the kinematic state set by the first as
  // the original, and releaseBody would leave the body kinematic.
  if (!body || bodyHeld) return;
  bodyHeld = true;
  bodyWasKinematic = body->isKinematic;
  body->setVelocity(eng::Vec3{0.0f});
  body->isKinematic = true;
}

void MachineBase::releaseBody() {
  eng::GameObject* p = player();
  auto* body = p ? p->getComponent<eng::RigidBody>() : nullptr;
  if (!body || !bodyHeld) return;
  bodyHeld = false;
  body->isKinematic = bodyWasKinematic;
}

void MachineBase::setFollowOffset(const eng::Vec3& offset) {
  eng::GameObject* cam = cameraObject.get();
  auto* rig = cam ? cam->getComponent<eng::VirtualCamera>() : nullptr;
  if (!rig) return;
  // The rig glides to its new offset instead of jumping.
  world().tweens().kill(*cam);
  // Read after the old blend is stopped, so a blend cut short continues from where the rig is.
  // Going from a height of 13 to 20, the offset is 16.5 at t = 0.5.
  const eng::Vec3 from = rig->followOffset;
  eng::Ref<eng::VirtualCamera> ref = rig;
  eng::tween::floatTo(
      *cam, [] { return 0.0f; },
      [ref, from, offset](float t) {
        if (eng::VirtualCamera* r = ref.get()) r->followOffset = from + (offset - from) * t;
      },
      1.0f, kCameraBlendSeconds)
      .ease(eng::Ease::InOutQuad);
}

}  // namespace park
