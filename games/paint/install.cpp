/*
 * Hooks the paint game into the app's world. The scene and the HUD piece are handed over as
 * builder functions, while channels, pictures, clips and animator controllers are registered
 * directly. Objects built later refer to the clips and controllers by name, so both sides share
 * constants for them.
 */
#include "games/paint/install.h"

#include "control/joystick_input.h"
#include "engine/render/animator.h"
#include "games/paint/base_collision.h"
#include "games/paint/hand_controller.h"
#include "games/paint/paint_animation_manager.h"
#include "games/paint/paint_hud.h"
#include "games/paint/paint_scene.h"
#include "games/paint/paint_table.h"
#include "games/paint/paper_table.h"
#include "games/paint/pictures.h"
#include "games/paint/spray_table.h"
#include "games/paint/sticker_table.h"
#include "shell/popup_video.h"
#include "shell/scene_index.h"
#include "shell/scenes.h"

namespace paint {

void install(eng::World& world) {
  world.registerScene(shell::scene::paint, buildPaintScene);
  shell::PopupVideo::registerOfferChannel(world, &PaintTable::OnPopUpOpened);
  shell::PopupVideo::registerOfferChannel(world, &SprayTable::OnPopUpOpened);
  shell::PopupVideo::registerOfferChannel(world, &StickerTable::OnPopUpOpened);
  shell::PopupVideo::registerOfferChannel(world, &PaperTable::OnPopUpOpened);
  control::JoystickInput::registerTakeOverChannel(world, &BaseCollision::OnGlobalCollisionEnter);
  shell::HudExtensions::of(world).add("paint", buildPaintHud);
  registerPictures(world);
  // The scene gives PaintSoundManager clip names only; this call ties those same names to sounds.
  registerPaintSounds(world);
  eng::AnimatorControllers& controllers = eng::AnimatorControllers::of(world);
  // PaintAnimationManager sets its flag through the same kWalking constant, so the controller and
  // the component cannot disagree on the name.
  controllers.add({kCharacterController, "idle", {"idle", "walk"}, {PaintAnimationManager::kWalking}});
  // The hand rests in no state of its own; each arrival plays one.
  controllers.add({kHandController,
                   "",
                   {HandController::kDropState, HandController::kPickState, HandController::kPaintState,
                    HandController::kLittleState},
                   {}});
}

}  // namespace paint
