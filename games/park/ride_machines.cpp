/*
 * Scripts each ride as a chain of tweens, waits and callbacks on top of MachineBase.
 * MachineInteract runs the base step, brings the character to the machine and ends in requestTap;
 * OnTapTiming checks tapAccepted, plays the ride and closes with setHeading, Exit and walkOut.
 * Later stages look the player or the seat up again instead of keeping a pointer across a wait.
 * Animation flags set in one stage are cleared in a later one, so a new stage has to keep that
 * order.
 */
#include "games/park/ride_machines.h"

#include "engine/physics/physics.h"
#include "engine/render/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"

namespace park {

namespace {
using eng::Ease;
using eng::GameObject;
using eng::Vec3;
namespace tween = eng::tween;

// Turn settings handed to approach: the slide, swing and train use the slow one, the other rides
// the quick one.
constexpr float kTurnQuick = 0.1f;
constexpr float kTurnSlow = 0.3f;
}  // namespace

// ---------------------------------------------------------------- basketball

void BasketballMachine::Initialize() {
  MachineBase::Initialize();
  GameObject* hand = world().findAnywhere(kRightHandName);
  GameObject* p = player();
  if (!hand && p) {
    // Our character model has no bones: the hand is a point beside it,
    // which the home button's strip of the character takes away again.
    hand = &world().createObject(kRightHandName, p);
    hand->transform().setLocalPosition(kRightHandPlace);
  }
  // Stays null when there is neither a hand object nor a player; MachineInteract then leaves the
  // ball where it is.
  playerRightHand = hand;
}

void BasketballMachine::MachineInteract() {
  MachineBase::MachineInteract();
  approach({2.0f, kTurnQuick}, [this] {
    CallAnimationEvent("isBasketDrible", true);
    if (GameObject* b = ball.get(); b && playerRightHand) {
      b->setParent(playerRightHand.get(), true);
      // Set after the reparenting, because the offset is measured from the hand.
      b->transform().setLocalPosition(kBallInHand);
    }
    after(0.5f, [this] { requestTap(); });
  });
}

void BasketballMachine::OnTapTiming(int timingValue) {
  MachineBase::OnTapTiming(timingValue);
  // The base handler has to run first, as tapAccepted is asked about the tap it has just handled.
  // A tap that was not accepted ends here, before any sound, flag or movement. The other rides
  // keep the same order.
  if (!tapAccepted()) return;
  // Any value other than kGoodTap counts as a miss, so the ball comes down at x 52 instead of 55.
  startRoutine(Throw(timingValue == kGoodTap ? kGoodTarget : kMissedTarget));
  CallAnimationEvent("isBasketDrible", false);
  CallAnimationEvent("isBasketThrow", true);
  OnBasketballSound.raise();
}

// The waits are matched to the flight: the ball leaves the hand at 0.5 s and lands 1.2 s later, at
// 1.7 s, while the character turns away at 0.5 + 1.3 = 1.8 s. Lengthening the jump without the
// second wait would put the ball back on the toy in mid-flight.
eng::Routine BasketballMachine::Throw(Vec3 target) {
  co_await eng::seconds(0.5f);
  // Asked again after each wait, since the answer may have changed while the coroutine was
  // suspended.
  if (!stillInPark()) co_return;
  if (GameObject* b = ball.get()) {
    // Released from the hand before the jump, so the character's movement does not carry the ball
    // along its arc.
    b->setParent(nullptr, true);
    tween::jumpTo(*b, target, 7.0f, 1, 1.2f).ease(Ease::Linear);
  }
  co_await eng::seconds(1.3f);
  if (!stillInPark()) co_return;
  eng::BoxCollider* box = playerBox();
  // The character's box goes off before the walk out, and the same pointer is passed to walkOut,
  // which brings it back on arrival.
  if (box) box->setEnabled(false);
  setHeading({0.0f, -155.0f, 0.0f});
  Exit();
  if (GameObject* b = ball.get(); b && basketballToy) {
    b->setParent(basketballToy.get(), true);
    b->transform().setLocalPosition(kBallOnToy);
  }
  CallAnimationEvent("isBasketThrow", false);
  walkOut(box);
}

// ---------------------------------------------------------------- horse

void HorseMachine::MachineInteract() {
  MachineBase::MachineInteract();
  approach({2.0f, kTurnQuick}, [this] {
    CallAnimationEvent("isMounting", true);
    // Both children are checked: without a horse or saddle the character is not mounted, but the
    // tap is still requested.
    if (GameObject* horse = gameObject().child(kHorseChild))
      if (GameObject* saddle = horse->child(kSaddleChild)) mount(*saddle);
    after(1.0f, [this] { requestTap(); });
  });
}

void HorseMachine::OnTapTiming(int timingValue) {
  MachineBase::OnTapTiming(timingValue);
  if (!tapAccepted()) return;
  CallAnimationEvent("isMounting", false);
  CallAnimationEvent("isMountingYell", true);
  OnHorseSound.raise();
  if (GameObject* horse = gameObject().child(kHorseChild))
    if (auto* animator = horse->getComponent<eng::Animator>()) animator->play(kHorseState);
  after(1.2f, [this] {
    // Leaves the saddle first, so that the heading and the walk out act on a character no longer
    // carried by the horse.
    dismount();
    eng::BoxCollider* box = playerBox();
    if (box) box->setEnabled(false);
    setHeading({0.0f, -115.0f, 0.0f});
    Exit();
    CallAnimationEvent("isMountingYell", false);
    walkOut(box);
  });
}

// ---------------------------------------------------------------- pool

void PoolMachine::MachineInteract() {
  MachineBase::MachineInteract();
  // The pool's own trigger stays off until the character is out again.
  if (eng::BoxCollider* own = ownBox()) own->setEnabled(false);
  // The walk goes on along the board, so "isWalking" is kept on arrival.
  approach({2.0f, kTurnQuick, Ease::Linear, {}}, [this] {
    GameObject* p = player();
    if (!p) return;
    // The board is walked in two linear moves; the second covers 3 units, x -52 to -55, in 0.6 s,
    // and only its end stops the walking animation and asks for the tap.
    then(tween::moveTo(*p, kBoardStart, 0.6f).ease(Ease::Linear), [this] {
      GameObject* q = player();
      if (!q) return;
      then(tween::moveTo(*q, kBoardEnd, 0.6f).ease(Ease::Linear), [this] {
        CallAnimationEvent(kWalking, false);
        requestTap();
      });
    });
  });
}

void PoolMachine::OnTapTiming(int timingValue) {
  MachineBase::OnTapTiming(timingValue);
  if (!tapAccepted()) return;
  CallAnimationEvent("isBackFlip", true);
  // The nested stages add up to the ride's length: 0.7 s wait, 1 s jump, 1.2 s swim, 0.1 s turn
  // and 1 s out, 4 s in all. Each starts only when the one before has finished.
  after(0.7f, [this] {
    GameObject* p = player();
    if (!p) return;
    then(tween::jumpTo(*p, kLanding, 2.0f, 1, 1.0f).ease(Ease::Linear), [this] {
      OnPoolHit.raise();
      CallAnimationEvent("isBackFlip", false);
      CallAnimationEvent("isSwim", true);
      after(1.2f, [this] {
        GameObject* swimmer = player();
        if (!swimmer) return;
        then(tween::rotateTo(*swimmer, {0.0f, 180.0f, 0.0f}, 0.1f), [this] {
          CallAnimationEvent("isSwim", false);
          CallAnimationEvent(kWalking, true);
          GameObject* q = player();
          if (!q) return;
          then(tween::moveTo(*q, kSwimOut, 1.0f).ease(Ease::InQuad), [this] {
            setHeading({0.0f, 140.0f, 0.0f});
            Exit();
            // Passes the pool's own box, not the character's, because that is the one
            // MachineInteract switched off.
            walkOut(ownBox());
          });
        });
      });
    });
  });
}

// ---------------------------------------------------------------- slide

void SlideMachine::MachineInteract() {
  MachineBase::MachineInteract();
  if (eng::BoxCollider* own = ownBox()) own->setEnabled(false);
  // The flags listed here are applied on arrival: walking stops and climbing starts before the
  // upward move begins.
  approach({2.5f, kTurnSlow, Ease::Linear, {{kWalking, false}, {"isClimbing", true}}}, [this] {
    GameObject* p = player();
    if (!p) return;
    then(tween::moveTo(*p, kClimbTop, 2.0f), [this] {
      GameObject* q = player();
      if (!q) return;
      then(tween::moveTo(*q, kSlideStart, 0.5f), [this] {
        // Sitting goes on before climbing goes off, so there is no point between the two calls
        // with neither flag set.
        CallAnimationEvent("isSitting", true);
        CallAnimationEvent("isClimbing", false);
        requestTap();
      });
    });
  });
}

void SlideMachine::OnTapTiming(int timingValue) {
  MachineBase::OnTapTiming(timingValue);
  if (!tapAccepted()) return;
  OnSlideSound.raise();
  GameObject* p = player();
  if (!p) return;
  // The slide down is a single move to machineExitPosition, so the end of the ride is set per
  // machine and not by a constant here.
  then(tween::moveTo(*p, machineExitPosition, 1.0f), [this] {
    setHeading({0.0f, 115.0f, 0.0f});
    Exit();
    CallAnimationEvent("isSitting", false);
    walkOut(ownBox());
  });
}

// ---------------------------------------------------------------- swing

GameObject* SwingMachine::seat() const {
  // Looked up on each call and null when the frame or the seat is missing, so callers must check
  // the result.
  GameObject* frame = gameObject().child(kFrameChild);
  return frame ? frame->child(kSeatChild) : nullptr;
}

void SwingMachine::MachineInteract() {
  MachineBase::MachineInteract();
  approach({2.0f, kTurnSlow}, [this] {
    CallAnimationEvent("isSwingUp", true);
    if (GameObject* s = seat()) mount(*s);
    requestTap();
  });
}

void SwingMachine::OnTapTiming(int timingValue) {
  MachineBase::OnTapTiming(timingValue);
  if (!tapAccepted()) return;
  OnSwingSound.raise();
  setGravity(false);
  CallAnimationEvent("isSwingUp", false);
  CallAnimationEvent("isSwingSit", true);
  GameObject* s = seat();
  if (!s) return;
  // Three local turns make one swing: 0 to -30 degrees in 0.7 s, across 60 degrees to +30 in 1.2
  // s, and back to 0 in 0.7 s, 2.6 s together. Ending at 0 leaves the seat at rest for the next
  // ride.
  then(tween::localRotateTo(*s, {0.0f, -30.0f, 0.0f}, 0.7f).ease(Ease::OutQuad), [this] {
    GameObject* back = seat();
    if (!back) return;
    then(tween::localRotateTo(*back, {0.0f, 30.0f, 0.0f}, 1.2f).ease(Ease::OutQuad), [this] {
      GameObject* forth = seat();
      if (!forth) return;
      then(tween::localRotateTo(*forth, {0.0f, 0.0f, 0.0f}, 0.7f).ease(Ease::OutQuad), [this] {
        dismount();
        // Gravity returns only after the character has left the seat.
        setGravity(true);
        eng::BoxCollider* box = playerBox();
        if (box) box->setEnabled(false);
        setHeading({0.0f, 220.0f, 0.0f});
        Exit();
        CallAnimationEvent("isSwingSit", false);
        walkOut(box);
      });
    });
  });
}

// ---------------------------------------------------------------- train

void TrainMachine::MachineInteract() {
  MachineBase::MachineInteract();
  approach({1.5f, kTurnSlow}, [this] {
    // Gravity and the character's box go off already on arrival, so they are also off while the
    // tap is awaited.
    setGravity(false);
    if (eng::BoxCollider* box = playerBox()) box->setEnabled(false);
    CallAnimationEvent("isTrainUp", true);
    requestTap();
  });
}

void TrainMachine::OnTapTiming(int timingValue) {
  MachineBase::OnTapTiming(timingValue);
  if (!tapAccepted()) return;
  OnTrainSound.raise();
  CallAnimationEvent("isTrainUp", false);
  CallAnimationEvent("isTrainYell", true);
  GameObject* train = gameObject().child(kTrainChild);
  if (!train) return;
  // Mounted only now, after the tap, so that the turntable's rotation carries the character round
  // with it.
  mount(*train);
  // A relative full turn: the train runs its circle once and stops where it began.
  then(tween::rotateBy(*train, {0.0f, 360.0f, 0.0f}, 4.0f).ease(Ease::OutQuad), [this] {
    dismount();
    setGravity(true);
    setHeading({0.0f, 180.0f, 0.0f});
    Exit();
    CallAnimationEvent("isTrainYell", false);
    // The box collider switched off when mounting comes back on arrival.
    walkOut(playerBox());
  });
}

// ---------------------------------------------------------------- trampoline

void TrampolineMachine::MachineInteract() {
  MachineBase::MachineInteract();
  approach({1.5f, kTurnQuick}, [this] { requestTap(); });
}

void TrampolineMachine::OnTapTiming(int timingValue) {
  MachineBase::OnTapTiming(timingValue);
  if (!tapAccepted()) return;
  OnJumpSound.raise();
  // The bounce is the "isJump" animation; the character stays where it is.
  CallAnimationEvent("isJump", true);
  // Nothing is mounted or moved here, so this wait alone sets the ride's length; it has to cover
  // the jump animation, which is cleared at its end.
  after(1.8f, [this] {
    eng::BoxCollider* box = playerBox();
    if (box) box->setEnabled(false);
    setHeading({0.0f, 120.0f, 0.0f});
    Exit();
    CallAnimationEvent("isJump", false);
    walkOut(box);
  });
}

}  // namespace park
