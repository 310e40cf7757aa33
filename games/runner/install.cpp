/*
 * Connects the runner to one world without building its scene yet. The scene goes in as a builder
 * function and the channels as pointers to static members, so the popup, the HUD and the swerve
 * movement can be given them before a runner object exists. The animation controller is added
 * under the name in kController, with constants owned by RunnerAnimationManager.
 */
#include "games/runner/install.h"

#include "control/player_swerve_movement.h"
#include "engine/render/animator.h"
#include "games/runner/obstacles.h"
#include "games/runner/path_movement.h"
#include "games/runner/pictures.h"
#include "games/runner/runner_animation_manager.h"
#include "games/runner/runner_scene.h"
#include "games/runner/score_manager.h"
#include "shell/popup_video.h"
#include "shell/scene_index.h"
#include "shell/ui_manager.h"

namespace runner {

namespace {
constexpr const char* kController = "Animator/kv_child_animator_runner";
}

void install(eng::World& world) {
  world.registerScene(shell::scene::runner, buildRunnerScene);
  shell::PopupVideo::registerOfferChannel(world, &PathMovement::OnPopUpOpened);
  shell::UIManager::registerScoreChannels(world, {&ScoreManager::OnScoreChanged, &ScoreManager::OnHighScoreChanged});
  control::PlayerSwerveMovement::registerObstacleChannel(world, &ObstacleCollisionBase::OnObstacleCollision);
  registerPictures(world);
  registerRunnerSounds(world);
  eng::AnimatorControllers::of(world).add(
      {kController,
       "idle",
       {"idle", "run", "dead"},
       {RunnerAnimationManager::kWalking, RunnerAnimationManager::kLocked, RunnerAnimationManager::kDead}});
}

}  // namespace runner
