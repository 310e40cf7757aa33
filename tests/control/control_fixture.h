// A booted game at the main menu whose mini-game scenes are bare test scenes
// (a camera and the set-up component under test), for the control tests.
#pragma once

#include <functional>

#include "control/character_setup.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "shell/ads_manager.h"
#include "tests/shell/harness.h"

namespace control::testing {

class ControlTest : public shell::testing::GameTest {
 protected:
  using SetupFiller = std::function<void(CharacterSetup&)>;

  void SetUp() override { toMenu(); }
  void TearDown() override { shell::AdsManager::isGamePaused = false; }

  // Replaces scene `index` by a camera and the set-up T, filled by `fill`.
  template <class T>
  void useTestScene(int index, const SetupFiller& fill = {}) {
    world().registerScene(index, [fill](eng::World& w) {
      eng::GameObject& cam = w.createObject("Main Camera");
      cam.setTag("MainCamera");
      cam.addComponent<eng::Camera>();
      auto& setup = w.createObject("characterSetup").addComponent<T>();
      if (fill) fill(setup);
    });
  }
  // Loads scene `index` at the end of the next frame and plays into it.
  void loadAndPlay(int index) {
    world().loadScene(index);
    game->frames(2);
  }
  eng::GameObject& player() { return *world().findAnywhere(kPlayerName); }
  template <class T>
  size_t countOnPlayer() {
    return player().getComponents<T>().size();
  }
};

}  // namespace control::testing
