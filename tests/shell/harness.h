// A headless game on a fresh in-memory store, with analytics in memory and the
// bundled remote configuration, for the shell's tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "shell/game.h"

namespace shell::testing {

inline platform::Settings quietSettings() {
  platform::Settings s = platform::defaultSettings();
  s.ads.fillDelaySeconds = 0.1;
  return s;
}

class GameTest : public ::testing::Test {
 protected:
  explicit GameTest(platform::Settings settings = quietSettings()) {
    Game::Options options;
    options.settings = std::move(settings);
    options.store = eng::makeMemoryStore();
    options.analyticsInMemory = true;
    game = std::make_unique<Game>(std::move(options));
  }
  eng::World& world() { return game->world(); }
  eng::Store& store() { return world().store(); }
  eng::GameObject* find(const char* name) { return world().findAnywhere(name); }
  bool shown(const char* name) {
    eng::GameObject* o = find(name);
    return o && o->activeInHierarchy();
  }
  std::string text(const char* name) {
    eng::GameObject* o = find(name);
    auto* t = o ? o->getComponent<eng::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  bool press(const char* name) {
    eng::GameObject* o = world().find(name);
    auto* b = o ? o->getComponent<eng::Button>() : nullptr;
    return b && b->click();
  }
  // Boots and plays until the main menu is up.
  void toMenu() {
    game->boot();
    ASSERT_TRUE(game->runUntil([&] { return world().activeSceneIndex() == 1; }, 5.0f));
    game->frames(2);
  }
  std::unique_ptr<Game> game;
};

}  // namespace shell::testing
