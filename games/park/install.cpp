/*
 * Hands the park's builders, channels and assets to the registries of the world, the joystick and
 * the shell, which use them when the scene and the HUD need them.
 */
#include "games/park/install.h"

#include "control/joystick_input.h"
#include "games/park/machine_base.h"
#include "games/park/park_hud.h"
#include "games/park/park_rewarded_ad_manager.h"
#include "games/park/park_scene.h"
#include "games/park/pictures.h"
#include "shell/popup_video.h"
#include "shell/scene_index.h"
#include "shell/scenes.h"

namespace park {

void install(eng::World& world) {
  world.registerScene(shell::scene::park, buildParkScene);
  // The channel is a static member of MachineBase, so this one registration covers each ride
  // machine.
  control::JoystickInput::registerTakeOverChannel(world, &MachineBase::OnMachineCollisionEnter);
  shell::PopupVideo::registerOfferChannel(world, &ParkRewardedAdManager::OnPopUpOpened);
  shell::HudExtensions::of(world).add("park", buildParkHud);
  registerPictures(world);
  registerParkSounds(world);
  registerParkControllers(world);
}

}  // namespace park
