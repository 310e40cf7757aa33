// A headless game on a fresh in-memory store, with analytics in memory and the
// bundled remote configuration, for the shell's tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/render/pictures.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "shell/game.h"

namespace shell::testing {

inline platform::Settings quietSettings() {
  platform::Settings s = platform::defaultSettings();
  s.ads.fillDelaySeconds = 0.1;
  return s;
}

// Sprite names the world's images and world sprites show (inactive ones too)
// that no picture is registered for: each would show the fallback.
inline std::vector<std::string> unregisteredSprites(const eng::World& world) {
  const eng::Pictures* pictures = eng::Pictures::find(world);
  std::vector<std::string> missing;
  const auto check = [&](const std::string& sprite) {
    if (sprite.empty() || (pictures && pictures->has(sprite))) return;
    if (std::find(missing.begin(), missing.end(), sprite) == missing.end()) missing.push_back(sprite);
  };
  for (const eng::Image* image : world.findComponents<eng::Image>(true)) check(image->sprite);
  for (const eng::SpriteRenderer* sprite : world.findComponents<eng::SpriteRenderer>(true)) check(sprite->sprite);
  return missing;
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
