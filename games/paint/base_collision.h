// The table base of the craft room: what the paint, spray and sticker tables
// and the paper table share. A visit starts when a body (the character)
// enters the table's trigger volume: the table's own checks pass, then the
// base contact handler sets the character back a little 0.7 s later (so it
// already stands outside the volume when the visit ends) and raises
// OnGlobalCollisionEnter(true), which hides the joystick and the photo
// button. The table's exit raises it false again (OnGlobalTriggerExit).
//
// The touch ray: from the main camera through the pointer, against every
// layer but kIgnoreRaycastLayer (where the scene keeps the tables' trigger
// volumes, so a tap reaches the pot behind a volume). A press that lands on
// the HUD (a button, the offer popup) belongs to the HUD and hits nothing
// here, so pressing the popup's close button never also picks the pot behind
// it.
//
// Lifetime: a scene component; its routines and channel listeners end with it.
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "engine/ui/joystick.h"

namespace paint {

class BaseCollision : public eng::Component {
 public:
  // true when a visit starts, false when it ends.
  static inline eng::Channel<bool> OnGlobalCollisionEnter{"BaseCollision.OnGlobalCollisionEnter"};

  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr unsigned kTouchLayers = eng::kAllLayers & ~(1u << kIgnoreRaycastLayer);
  static constexpr float kSetBackDelay = 0.7f;
  static constexpr eng::Vec3 kSetBack{2.0f, 0.0f, -1.0f};
  static constexpr const char* kJoystickTag = "JoyStick";
  static constexpr size_t kPopupChild = 8;  // of "Panel"

  eng::ObjectRef touchedObject;             // what the last touch ray hit
  eng::Ref<eng::Joystick> dynamicJoystick;  // found by its tag when enabled
  eng::ObjectRef adPopup;                   // the offer popup, child 8 of "Panel", found when enabled
  bool isPopUp = false;                     // an unlock popup opened by this table is showing

  // Run when a body enters the trigger volume. Tables check first, then call
  // this base version: the set-back in 0.7 s and OnGlobalCollisionEnter(true).
  virtual void OnContact(eng::GameObject& body);
  virtual void OnGlobalTriggerExit();
  // The table's tap handling, every frame.
  virtual void Act() = 0;
  // The touch ray on this frame's pointer: the object hit first, or nullptr.
  virtual eng::GameObject* TouchedObject();

 protected:
  void onEnable() override;
  void onTriggerEnter(eng::Collider& other) override;

  // The touch ray with its hit (point included); nothing when it misses or
  // the press is the HUD's.
  std::optional<eng::RaycastHit> touchRay();
  // Whether the primary pointer went down on this frame.
  bool pointerWentDown() const;
  void showJoystick(bool shown);
  eng::Routine movePlayerBack(eng::ObjectRef obj);
};

}  // namespace paint
