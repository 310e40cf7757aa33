/*
 * Plugs the construction game into the shell and the engine by registering its scene, channels,
 * HUD part, pictures, sounds and animator controller with the given world. The scene and HUD
 * builders are only handed over as functions here, while pictures and sounds are registered at
 * once.
 */
#include "games/construction/install.h"

#include "control/joystick_input.h"
#include "engine/render/animator.h"
#include "games/construction/building_manager.h"
#include "games/construction/collectible.h"
#include "games/construction/construct_animation_manager.h"
#include "games/construction/construct_hud.h"
#include "games/construction/construct_rewarded_ad_manager.h"
#include "games/construction/construction_scene.h"
#include "games/construction/food_stock.h"
#include "games/construction/pictures.h"
#include "shell/popup_video.h"
#include "shell/scene_index.h"
#include "shell/scenes.h"

namespace construction {

namespace {
constexpr const char* kController = "Animator/kv_child_animator_construct";
}

void install(eng::World& world) {
  world.registerScene(shell::scene::construction, buildConstructionScene);
  // Building hits, heap hits and the food popup can each take the character over. The channels are
  // static members, so the addresses passed here stay valid.
  control::JoystickInput::registerTakeOverChannel(world, &BuildingManager::OnBuildingHit);
  control::JoystickInput::registerTakeOverChannel(world, &CollectibleBase::OnCollectibleHit);
  control::JoystickInput::registerTakeOverChannel(world, &FoodStockManager::OnFoodPopupOpened);
  shell::PopupVideo::registerOfferChannel(world, &ConstructRewardedAdManager::OnPopupOpened);
  shell::HudExtensions::of(world).add("construction", buildConstructionHud);
  registerPictures(world);
  registerConstructionSounds(world);
  // The parameter names come from ConstructAnimationManager's own constants, which keeps the
  // controller and that class on the same spelling.
  eng::AnimatorControllers::of(world).add({kController,
                                           "idle",
                                           {"idle", "walk"},
                                           {ConstructAnimationManager::kWalking, ConstructAnimationManager::kLocked}});
}

}  // namespace construction
