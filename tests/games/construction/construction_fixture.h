// The construction scene, played headless from the main menu: the game is
// installed, the menu is up, and the fifth game button has opened scene 6.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "control/character_setup.h"
#include "control/joystick_input.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "engine/ui/joystick.h"
#include "games/construction/building_manager.h"
#include "games/construction/install.h"
#include "shell/ads_manager.h"
#include "shell/coin_manager.h"
#include "tests/shell/harness.h"

namespace construction::testing {

class ConstructionTest : public shell::testing::GameTest {
 protected:
  void SetUp() override {
    install(world());
    toMenu();
  }
  void TearDown() override { shell::AdsManager::isGamePaused = false; }

  // Opens the construction scene from the menu and plays into it.
  void openScene() {
    ASSERT_TRUE(press("StartButton5"));
    game->frames(3);
    ASSERT_EQ(world().activeSceneIndex(), 6);
  }
  // Home, then the construction scene again (a new visit).
  void reopenScene() {
    ASSERT_TRUE(press("homeButton"));
    game->frames(3);
    openScene();
  }

  shell::CoinManager& coins() { return *shell::CoinManager::Instance; }
  eng::GameObject& player() { return *world().findAnywhere(control::kPlayerName); }
  eng::GameObject& object(const std::string& name) {
    eng::GameObject* o = world().findAnywhere(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  BuildingManager& site(int index) {
    return *object("buildingSite" + std::to_string(index)).getComponent<BuildingManager>();
  }
  eng::GameObject& part(int siteIndex, const char* path) {
    return *object("buildingSite" + std::to_string(siteIndex)).findChild(path);
  }
  std::string counter(int siteIndex, const char* name) {
    eng::GameObject* o = object("buildingSite" + std::to_string(siteIndex)).findDescendant(name);
    auto* label = o ? o->getComponent<eng::TextLabel>() : nullptr;
    return label ? label->text : "<none>";
  }

  // Sets what the character carries.
  void carry(int wood, int stone, int iron) {
    coins().SetWood(wood - coins().GetWood());
    coins().SetStone(stone - coins().GetStone());
    coins().SetIron(iron - coins().GetIron());
  }

  // Puts the character somewhere at once (its body follows at the next step).
  void teleport(eng::Vec3 position) {
    player().transform().setPosition(position);
    if (auto* body = player().getComponent<eng::RigidBody>()) body->setVelocity(eng::Vec3{0.0f});
  }
  // A spot on open grass, touching nothing.
  void stepAway() {
    teleport({-80.0f, 0.1f, -40.0f});
    game->frames(2);
  }
  // Puts the character into an object's trigger volume, coming from open
  // grass so that it is a new entry, and plays the frames of the contact.
  void touch(const std::string& name, eng::Vec3 offset = {0.0f, 0.1f, 0.0f}) {
    stepAway();
    teleport(object(name).transform().position() + offset);
    game->frames(2);
  }
  // In front of a site's building, inside its trigger volume.
  static constexpr eng::Vec3 kSiteFront{0.0f, 0.1f, -10.0f};
  void touchSite(int siteIndex) { touch("buildingSite" + std::to_string(siteIndex), kSiteFront); }
  // Touches a site and plays until its visit has ended.
  void visit(int siteIndex) {
    touchSite(siteIndex);
    ASSERT_TRUE(game->runUntil([&] { return !site(siteIndex).visitRunning(); }, 15.0f));
    game->frames(1);
  }

  // Plays until `seconds` of game time have passed (a full-screen advert
  // may stop game time for a while; it is sat out).
  void playGameSeconds(double seconds) {
    const double until = world().time().time + seconds;
    const int limit = static_cast<int>((seconds + 60.0) / shell::Game::kFrameSeconds);
    for (int i = 0; i < limit && world().time().time + 1e-6 < until; ++i) game->frame();
  }
  double gameTime() const { return const_cast<ConstructionTest*>(this)->world().time().time; }

  eng::Joystick& joystick() { return *world().findAnywhere("joystick")->getComponent<eng::Joystick>(); }
  control::JoystickInput& input() { return *player().getComponent<control::JoystickInput>(); }
};

// Records every raise of a channel with the game time it came at.
template <class T>
struct Recorder {
  struct Entry {
    T value;
    double time;
  };
  std::vector<Entry> entries;
  eng::Subscription subscription;
  Recorder(eng::Channel<T>& channel, eng::World& world) {
    subscription = channel.join([this, &world](T v) { entries.push_back({v, world.time().time}); });
  }
  std::vector<T> values() const {
    std::vector<T> out;
    for (const auto& e : entries) out.push_back(e.value);
    return out;
  }
};

}  // namespace construction::testing
