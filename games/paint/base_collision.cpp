/*
 * Gives tables their shared contact handling and touch ray. Entering the trigger goes through the
 * virtual OnContact, which starts the delayed set-back and announces the visit; the exit call
 * announces its end.
 */
#include "games/paint/base_collision.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_system.h"

namespace paint {

namespace {
// Far beyond any room: the touch ray has no length limit of its own.
constexpr float kRayLength = 10000.0f;
}  // namespace

void BaseCollision::onEnable() {
  // A lookup that finds nothing leaves the earlier reference in place.
  if (eng::GameObject* stick = world().findWithTag(kJoystickTag))
    dynamicJoystick = stick->getComponent<eng::Joystick>();
  if (eng::GameObject* panel = world().findAnywhere("Panel")) adPopup = panel->child(kPopupChild);
}

void BaseCollision::onTriggerEnter(eng::Collider& other) { OnContact(other.gameObject()); }

void BaseCollision::OnContact(eng::GameObject& body) {
  // Passed as a reference and resolved only after the wait, so a body gone by then is skipped.
  startRoutine(movePlayerBack(&body));
  OnGlobalCollisionEnter.raise(true);
}

void BaseCollision::OnGlobalTriggerExit() { OnGlobalCollisionEnter.raise(false); }

eng::Routine BaseCollision::movePlayerBack(eng::ObjectRef obj) {
  // The offset is added to the position after the wait: a body then at (1, 0, 4) lands at (3, 0,
  // 3).
  co_await eng::seconds(kSetBackDelay);
  // From wherever it stands now; no collision test (the room leaves space).
  if (eng::GameObject* o = obj.get()) o->transform().setPosition(o->transform().position() + kSetBack);
}

bool BaseCollision::pointerWentDown() const { return world().input().pointerPressed(); }

std::optional<eng::RaycastHit> BaseCollision::touchRay() {
  if (world().ui().pointerOverUi()) return std::nullopt;
  return world().physics().raycastFromCamera(world().input().pointerPosition(), kRayLength, kTouchLayers);
}

eng::GameObject* BaseCollision::TouchedObject() {
  // Cleared first, so a miss returns null and not the object of an earlier touch.
  touchedObject = eng::ObjectRef();
  if (auto hit = touchRay()) touchedObject = hit->gameObject;
  return touchedObject.get();
}

void BaseCollision::showJoystick(bool shown) {
  if (eng::Joystick* stick = dynamicJoystick.get()) stick->gameObject().setActive(shown);
}

}  // namespace paint
