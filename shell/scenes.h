// Builders of the shell's scenes (boot and main menu), placeholders for the
// mini-game scenes that have no builder of their own yet, and the hooks
// through which the mini-games add their pieces to the persistent HUD.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/world.h"

namespace shell {

// The persistent HUD as the menu builds it, handed to HUD extensions.
struct Hud {
  eng::GameObject* root = nullptr;    // the persistent root
  eng::GameObject* canvas = nullptr;  // "Canvas_kv_game", carries UIManager
  eng::GameObject* panel = nullptr;   // "Panel", the HUD panel (child 0 of the canvas)
  eng::GameObject* player = nullptr;  // "kivora child_girl_boy_rr"
};

// Mini-games register builders with their world that fill their HUD objects
// (the food popup, the gift button, the repair popup, ...). They run at the
// end of every menu build, before the build's hooks, on the root being built.
class HudExtensions {
 public:
  using Builder = std::function<void(const Hud&)>;
  static HudExtensions& of(eng::World& world);
  // Adding under a name already used replaces that builder (installing a game twice is harmless).
  void add(const std::string& name, Builder builder);
  const std::vector<Builder>& all() const { return builders_; }

 private:
  std::vector<std::string> names_;
  std::vector<Builder> builders_;
};

void buildBootScene(eng::World& world);
void buildMenuScene(eng::World& world);
// A simple scene (ground, camera, light) for a mini-game that has no builder yet.
void buildPlaceholderScene(eng::World& world);

// Registers scenes 0 and 1 and a placeholder for every game of the table
// whose own builder is not installed (yet).
void registerShellScenes(eng::World& world);
// Everything the shell brings to a world: its scenes, pictures and sounds.
void installShell(eng::World& world);

// The character model (three model children: girl, boy, shadow) and its
// clothing sets and accessory holders; used by the menu builder.
eng::GameObject& buildCharacter(eng::GameObject& root);

}  // namespace shell
