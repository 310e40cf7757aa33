// Free-walking input of the character (construction, paint and park): reads
// the HUD's on-screen joystick (the object tagged "JoyStick") and, every
// frame the primary pointer is held, sends (horizontal, 0, vertical) on
// OnInputInteract, also (0, 0, 0) for a finger held still. Presses are
// announced on the class-level OnInputDown (true when a press begins, false
// when it ends), also while the character is taken over.
//
// Take-over: while a mini-game drives the character (a table visit, a ride, a
// heap or building contact, a popup) its channel carries true; the joystick
// is hidden and no vectors are sent until a false comes. The last value wins
// (overlapping take-overs are not counted). The games register their channels
// with their world at install time (registerTakeOverChannel); the offer
// popup's OnPopupEnter is always joined.
//
// While an advert pauses the game (AdsManager::isGamePaused) nothing is sent.
// A press still reported as down when the advert ends, whose finger was lifted
// during the advert, is closed with OnInputDown(false) on the first frame
// after it, so the walking animation never stays on for a character that
// stands still.
#pragma once

#include <vector>

#include "control/movement_input.h"
#include "engine/ui/joystick.h"

namespace control {

class JoystickInput : public IMovementInput {
 public:
  static inline eng::Channel<bool> OnInputDown{"JoystickInput.OnInputDown"};

  eng::Ref<eng::Joystick> dynamicJoystick;  // found when the component is created
  bool isGlobalCollided = false;            // true while a mini-game has taken the character over

  // A game's take-over channel (true: taken over, false: handed back). Joined
  // by every JoystickInput enabled afterwards; registering twice is harmless.
  static void registerTakeOverChannel(eng::World& world, eng::Channel<bool>* channel);
  static const std::vector<eng::Channel<bool>*>& takeOverChannels(eng::World& world);

  void OnGlobalCollisionEnter(bool isCollided);
  // Back to the free state without touching the joystick's visibility (a
  // set-up reusing this component on a reloaded scene).
  void resetState();

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onTick() override;

 private:
  std::vector<eng::Subscription> takeOverSubscriptions;
  bool pressReported = false;  // OnInputDown(true) was raised and its false not yet
  bool wasScriptHeld = false;  // the joystick was held by scripted play last frame
};

}  // namespace control
