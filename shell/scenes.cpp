/*
 * Gives a world the shell's scenes, pictures and sounds, and keeps the list of HUD builders that
 * games add. installShell is the entry point: through registerShellScenes it registers the boot
 * and menu scenes, then fills the table's remaining scene numbers with a plain placeholder.
 */
#include "shell/scenes.h"

#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "shell/button_feedback.h"
#include "shell/game_table.h"
#include "shell/pictures.h"
#include "shell/scene_index.h"
#include "shell/shop_sound_manager.h"

namespace shell {

HudExtensions& HudExtensions::of(eng::World& world) { return world.context().get<HudExtensions>(); }

void HudExtensions::add(const std::string& name, Builder builder) {
  // names_ and builders_ match by index. A replaced builder keeps its place, so adding A, B and
  // then A again leaves the new A before B.
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) {
      builders_[i] = std::move(builder);
      return;
    }
  names_.push_back(name);
  builders_.push_back(std::move(builder));
}

void buildPlaceholderScene(eng::World& world) {
  eng::GameObject& cam = world.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 8, -12});
  cam.transform().setEulerAngles({30, 0, 0});
  cam.addComponent<eng::Camera>();
  world.createObject("Directional Light").transform().setEulerAngles({50, -30, 0});
  eng::GameObject& ground = world.createObject("ground");
  ground.transform().setLocalScale({30, 0.1f, 30});
  ground.addComponent<eng::MeshRenderer>().setColor(eng::Color::rgb(0xa5d6a7));
}

void installShell(eng::World& world) {
  registerShellScenes(world);
  registerShellPictures(world);
  eng::AudioClips::of(world).add(MainMenuSoundManager::kPurchaseClip, eng::Sound::Chime);
  registerFeedbackSounds(world);
}

void registerShellScenes(eng::World& world) {
  world.registerScene(scene::boot, buildBootScene);
  world.registerScene(scene::mainMenu, buildMenuScene);
  // The hasScene check keeps a builder that a game registered before this call from being replaced
  // by the placeholder.
  for (const GameRow& game : GameTable::of(world).rows())
    if (!world.hasScene(game.scene)) world.registerScene(game.scene, buildPlaceholderScene);
}

}  // namespace shell
