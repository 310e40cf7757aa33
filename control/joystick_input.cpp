/*
 * Turns a held finger or scripted stick into one movement vector per frame, gated by the take-over
 * flag. onCreate looks up the stick, onEnable joins one handler to the popup's channel and to the
 * list kept in the world's context, and onTick polls pointer and stick. The list is read only in
 * onEnable, so a channel registered later is not heard until the component is enabled again.
 */
#include "control/joystick_input.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "shell/ads_manager.h"
#include "shell/popup_video.h"

namespace control {

namespace {
constexpr const char* kJoystickTag = "JoyStick";

struct TakeOverChannels {
  std::vector<eng::Channel<bool>*> list;
};
}  // namespace

void JoystickInput::registerTakeOverChannel(eng::World& world, eng::Channel<bool>* channel) {
  if (!channel) return;
  auto& list = world.context().get<TakeOverChannels>().list;
  if (std::find(list.begin(), list.end(), channel) == list.end()) list.push_back(channel);
}

const std::vector<eng::Channel<bool>*>& JoystickInput::takeOverChannels(eng::World& world) {
  return world.context().get<TakeOverChannels>().list;
}

void JoystickInput::onCreate() {
  if (eng::GameObject* o = world().findWithTag(kJoystickTag)) dynamicJoystick = o->getComponent<eng::Joystick>();
}

void JoystickInput::onEnable() {
  auto handler = [this](bool isCollided) { OnGlobalCollisionEnter(isCollided); };
  takeOverSubscriptions.push_back(join(shell::PopupVideo::OnPopupEnter, handler));
  // The popup's channel is joined above; skipping it here keeps the handler from running twice if
  // a game registered it too.
  for (eng::Channel<bool>* channel : takeOverChannels(world()))
    if (channel != &shell::PopupVideo::OnPopupEnter) takeOverSubscriptions.push_back(join(*channel, handler));
}

void JoystickInput::onDisable() { takeOverSubscriptions.clear(); }

void JoystickInput::OnGlobalCollisionEnter(bool isCollided) {
  // Without a stick the flag is still set, so the take-over holds either way.
  if (eng::Joystick* stick = dynamicJoystick.get()) stick->gameObject().setActive(!isCollided);
  isGlobalCollided = isCollided;
}

void JoystickInput::resetState() {
  isGlobalCollided = false;
  movementVector = eng::Vec3{0.0f};
}

void JoystickInput::onTick() {
  if (shell::AdsManager::isGamePaused) return;
  const eng::Input& in = world().input();
  eng::Joystick* stick = dynamicJoystick.get();
  // Scripted play holds the stick without a pointer; it counts as a finger.
  const bool scriptHeld = stick && stick->isScripted();
  const bool held = in.pointerHeld() || scriptHeld;
  // A script's grab or release counts as a press edge only while no pointer is held, so a script
  // taking hold under a resting finger raises no second press.
  const bool began = in.pointerPressed() || (scriptHeld && !wasScriptHeld && !in.pointerHeld());
  const bool ended = in.pointerReleased() || (!scriptHeld && wasScriptHeld && !in.pointerHeld());
  // Stored after both edges are computed, since they compare this frame with the last.
  wasScriptHeld = scriptHeld;

  if (held && !isGlobalCollided) {
    movementVector = stick ? eng::Vec3{stick->horizontal(), 0.0f, stick->vertical()} : eng::Vec3{0.0f};
    OnInputInteract.raise(movementVector);
  }
  if (began) {
    pressReported = true;
    OnInputDown.raise(true);
  }
  // A finger lifted during an advert was never reported; close the press now.
  if (ended || (pressReported && !held)) {
    pressReported = false;
    OnInputDown.raise(false);
  }
}

}  // namespace control
