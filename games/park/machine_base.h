// A ride machine of the park: what the seven kinds (ride_machines.h) share.
//
// Locked (child 0, the lock with the price label, is shown), a machine takes
// keys from the key total one by one, ten a second, whenever the character
// walks into its trigger volume, until its price is paid; then it shows
// unlocked (every child but the lock) and puts the character just outside
// (enterAreaPosition), so that walking in again starts a ride. A child with
// fewer keys pays what it has; the next visit goes on from there.
//
// Unlocked, walking in starts a ride. The machine takes the character over
// (OnMachineCollisionEnter(true): the joystick hides), its kind walks and
// mounts it and asks for one tap on the HUD's tap-timing panel. The tap pays
// 60 coins and 3 keys when the arrow stops in the good zone, 30 and 1 when
// not; the kind plays its ride, Exit() hands the camera back, the character
// walks back to enterAreaPosition, and on the frame after it arrives the
// joystick comes back (OnMachineCollisionEnter(false)).
//
// Saved state: the paid count under the machine's own key (machineName), an
// int never above the price. Each key's move (one off "key", one onto the
// paid count) is one store transaction, and so is a tap's reward (coins and
// keys): a kill at any moment loses no key. A damaged count (negative, above
// the price, not a number) reads as nothing paid, so it never unlocks a
// machine that was not paid nor takes more keys than the price.
//
// While a ride holds the character its physics body is kinematic: the ride's
// tweens and seats move it, and neither gravity nor contacts pull it off the
// horse, the swing or the slide. The body is handed back as it was.
//
// Lifetime: a scene component on the machine object, which carries the
// trigger volume; its children are 0 the lock, then the ride's working parts.
// When the park is being left (the home button) a ride stops where it is:
// no further step runs, so nothing moves the character in the menu, and the
// tap-timing panel it showed is hidden when the machine goes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace eng {
class BoxCollider;
class Store;
}  // namespace eng

namespace park {

class MachineBase : public eng::Component {
 public:
  // (animation parameter name, value): a character flag for ParkAnimationManager.
  static inline eng::Channel<std::string, bool> OnAnimationInteract{"MachineBase.OnAnimationInteract"};
  // The tap-timing panel starts its arrow.
  static inline eng::Channel<> OnTapTimingInteract{"MachineBase.OnTapTimingInteract"};
  // A ride ended (the key burst).
  static inline eng::Channel<> OnKeyChangedInteract{"MachineBase.OnKeyChangedInteract"};
  // One key was paid to a locked machine.
  static inline eng::Channel<> OnKeyChangedSound{"MachineBase.OnKeyChangedSound"};
  static inline eng::Channel<> OnGoldSound{"MachineBase.OnGoldSound"};
  static inline eng::Channel<> OnUnlockSound{"MachineBase.OnUnlockSound"};
  static inline eng::Channel<> OnCorrectSound{"MachineBase.OnCorrectSound"};
  static inline eng::Channel<> OnWrongSound{"MachineBase.OnWrongSound"};
  // True when a ride takes the character over; false on the frame after the
  // character is back at its enter area (a take-over channel of the joystick).
  static inline eng::Channel<bool> OnMachineCollisionEnter{"MachineBase.OnMachineCollisionEnter"};

  static constexpr const char* kCameraName = "Cam";
  static constexpr const char* kTapTimingName = "tapTiming";
  static constexpr const char* kLocked = "isLocked";
  static constexpr const char* kWalking = "isWalking";
  static constexpr size_t kLockChild = 0;
  static constexpr float kKeySeconds = 0.1f;
  static constexpr float kWalkOutSeconds = 2.0f;
  static constexpr float kCameraBlendSeconds = 0.5f;
  static constexpr int kGoodTap = 1;
  static constexpr int kMissedTap = 2;
  static constexpr int32_t kTapCoins = 60;  // divided by the tap result
  static constexpr int32_t kTapKeys = 3;
  static constexpr eng::Vec3 kDefaultExitPosition{0.0f, 13.0f, -8.0f};

  // Where a ride is; Idle again on the frame after the walk back ends.
  enum class RideStep { Idle, Approach, WaitForTap, Ride, WalkOut, Ended };

  eng::ObjectRef cameraObject;                    // the camera rig "Cam", found when the scene starts
  eng::ObjectRef playerObject;                    // the character, found when the scene starts
  eng::ObjectRef tapTiming;                       // the HUD's tap-timing panel (found by name when not set)
  eng::Vec3 exitPosition = kDefaultExitPosition;  // camera follow offset after a ride
  eng::Vec3 enterCameraPosition{0.0f};            // camera follow offset during a ride
  eng::Vec3 machineEnterPosition{0.0f};           // where the character mounts
  eng::Vec3 machineEnterRotation{0.0f};           // its heading there (Euler degrees)
  eng::Vec3 machineExitPosition{0.0f};            // the end of the slide
  eng::Vec3 enterAreaPosition{0.0f};              // just outside the trigger volume
  int32_t machineCurrentKey = 0;                  // keys paid so far (saved)
  int32_t machineKeyTotal = 0;                    // the price
  std::string machineName;                        // the saved key; unique per machine
  eng::ObjectRef machineKeyText;                  // the world label "paid/total"
  bool isInputActive = false;                     // the walk back ended this frame

  // The character entered the trigger: pays keys when locked, else starts a ride.
  virtual void CameraInteract();
  // Camera back to exitPosition; the gold sound, then the key burst.
  virtual void Exit();
  // Scene start: finds the character and the rig, reads the paid count, shows the lock state.
  virtual void Initialize();
  // Starts a ride: takes the character over. Kinds walk and mount it, then ask for the tap.
  virtual void MachineInteract();
  // The tap's result (1 good, 2 missed): pays the reward. Kinds then play the ride
  // when tapAccepted() (a tap that came at no ride's tap request is ignored).
  virtual void OnTapTiming(int timingValue);

  eng::Routine ArrangeKey();
  void CallAnimationEvent(const std::string& animationName, bool isTrue);
  void CallTapTimingEvent();
  void CallKeyChangedEvent(int keyAmount);
  void CallMachineCollisionEnterEvent();

  bool isLocked() const;
  bool isPaying() const { return paying; }
  RideStep rideStep() const { return step; }
  bool tapAccepted() const { return lastTapAccepted; }

  // The paid count saved under `key` as the machine may use it: 0 when
  // missing, negative, above `total` or not a number.
  static int32_t readPaidCount(const eng::Store& store, const std::string& key, int32_t total);
  // "paid/total", e.g. "2/5".
  static std::string keyText(int32_t paid, int32_t total);

 protected:
  void onStart() override { Initialize(); }
  void onTick() override;
  void onDestroy() override;

  // --- for the kinds ---
  eng::GameObject* player() const { return playerObject.get(); }
  // Every kind's approach: "isLocked" on, a face-turn towards the enter
  // position, the walk there (walkSeconds, walkEase), the arrival flags, the
  // turn to machineEnterRotation (turnSeconds), then `mount`.
  struct Approach {
    float walkSeconds = 2.0f;
    float turnSeconds = 0.1f;
    eng::Ease walkEase = eng::kDefaultEase;
    std::vector<std::pair<const char*, bool>> arrivalFlags{{kWalking, false}};
  };
  void approach(const Approach& a, std::function<void()> mount);
  // Shows the tap-timing panel and starts its arrow.
  void requestTap();
  // `next` runs when `tween` completes, unless the park is being left.
  void then(eng::Tween tween, std::function<void()> next);
  // `next` runs `seconds` of game time later (a timed routine), unless the park is being left.
  void after(float seconds, std::function<void()> next);
  // The end of every ride, after Exit(): "isWalking" on and the 2 s walk to
  // enterAreaPosition; on arrival isInputActive, `collider` on again, the
  // body handed back, "isLocked" and "isWalking" off.
  void walkOut(eng::BoxCollider* collider);
  // Parents the character to `seat` (keeping its world pose) / back under its own parent.
  void mount(eng::GameObject& seat);
  void dismount();
  void setGravity(bool on);
  void setHeading(const eng::Vec3& eulerDegrees);
  eng::BoxCollider* playerBox() const;
  eng::BoxCollider* ownBox() const;
  // False once a scene load is pending: the park is being left this frame.
  bool stillInPark() const;

 private:
  void refreshLabel();
  void showUnlocked();
  void placePlayerOutside();
  void setFollowOffset(const eng::Vec3& offset);
  void holdBody();
  void releaseBody();
  eng::Routine Wait(float seconds, std::function<void()> next);

  RideStep step = RideStep::Idle;
  bool paying = false;
  bool lastTapAccepted = false;
  bool bodyHeld = false;
  bool bodyWasKinematic = false;
  eng::ObjectRef playerHome;  // the character's parent before it was mounted
};

}  // namespace park
