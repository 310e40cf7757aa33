// The paint scene on a fresh headless game: the game installed, the menu up,
// the first game button pressed. The character walks into a table by being
// put just inside its trigger volume from open floor (a new entry, as a walk
// makes it); taps go the real path, a press and a release at the pixel
// where the main camera shows the object.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/character_setup.h"
#include "control/joystick_input.h"
#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "games/paint/hand_controller.h"
#include "games/paint/install.h"
#include "games/paint/paint_table.h"
#include "games/paint/paper_table.h"
#include "games/paint/spray_table.h"
#include "games/paint/sticker_table.h"
#include "games/paint/table_selection_data.h"
#include "shell/ads_manager.h"
#include "shell/coin_manager.h"
#include "shell/scene_index.h"
#include "tests/shell/harness.h"

namespace paint::testing {

// Records every raise of a channel with the game time it came at.
template <class... Args>
struct Recorder {
  std::vector<double> times;
  eng::Subscription subscription;
  Recorder(eng::Channel<Args...>& channel, eng::World& world) {
    subscription = channel.join([this, &world](Args...) { times.push_back(world.time().time); });
  }
  size_t count() const { return times.size(); }
};

class PaintTest : public shell::testing::GameTest {
 protected:
  void SetUp() override {
    install(world());
    toMenu();
  }
  void TearDown() override { shell::AdsManager::isGamePaused = false; }

  // From the menu into the paint scene, until its components have started.
  void openScene() {
    ASSERT_TRUE(press("StartButton1"));
    ASSERT_TRUE(game->runUntil([&] { return world().activeSceneIndex() == shell::scene::paint; }, 2.0f));
    game->frames(2);
    ASSERT_NE(paintTable(), nullptr);
  }
  // A new game on a new save, installed and not yet booted.
  void freshGame() {
    shell::Game::Options options;
    options.settings = shell::testing::quietSettings();
    options.store = eng::makeMemoryStore();
    options.analyticsInMemory = true;
    game.reset();
    game = std::make_unique<shell::Game>(std::move(options));
    install(world());
  }
  void goHome() {
    ASSERT_TRUE(press("homeButton"));
    ASSERT_TRUE(game->runUntil([&] { return world().activeSceneIndex() == shell::scene::mainMenu; }, 2.0f));
    game->frames(2);
  }

  eng::GameObject& object(const std::string& name) {
    eng::GameObject* o = world().findAnywhere(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  template <class T>
  T* component(const char* objectName) {
    eng::GameObject* o = world().findAnywhere(objectName);
    return o ? o->getComponent<T>() : nullptr;
  }
  PaintTable* paintTable() { return component<PaintTable>("paintTable"); }
  SprayTable* sprayTable() { return component<SprayTable>("sprayTable"); }
  StickerTable* stickerTable() { return component<StickerTable>("stickerTable"); }
  HandController& hand() { return *component<HandController>("handObject"); }
  eng::GameObject& handModel() { return *object("handObject").child(0); }
  template <class Kind>
  Kind& paperKind() {
    return *component<Kind>("paperTable");
  }
  eng::GameObject& pot(int i) { return *object("paintTable").child(static_cast<size_t>(i)); }
  eng::GameObject& can(int i) { return *object("sprayTable").child(static_cast<size_t>(i)); }
  eng::GameObject& sticker(int i) { return *object("stickers").child(static_cast<size_t>(i)); }
  eng::GameObject& areaLock() { return *object("sprayTable").child(8); }
  bool locked(eng::GameObject& item) { return item.child(1)->activeSelf(); }
  bool carrying() { return TableSelectionData::of(world()).isPlayerFull; }
  shell::CoinManager& coins() { return *shell::CoinManager::Instance; }
  eng::GameObject& player() { return *world().findAnywhere(control::kPlayerName); }
  eng::Vec3 playerAt() { return player().transform().position(); }
  eng::Vec3 cameraAt() { return world().mainCamera()->transform().position(); }
  bool joystickShown() { return shown("joystick"); }
  std::string label() {
    auto* text = object("sprayKeyText").getComponent<eng::TextLabel>();
    return text ? text->text : "<none>";
  }
  eng::GameObject& popup() { return *object("Panel").child(8); }

  // Puts the character somewhere at once; its body follows at the next step.
  void teleport(eng::Vec3 position) {
    player().transform().setPosition(position);
    if (auto* body = player().getComponent<eng::RigidBody>()) body->setVelocity(eng::Vec3{0.0f});
  }
  // Open floor in the middle of the room, touching no table.
  static constexpr eng::Vec3 kOpenFloor{-3.0f, 0.04f, 3.0f};
  void stepAway() {
    teleport(kOpenFloor);
    game->frames(2);
  }
  // Just inside a table's trigger volume, from the side a child comes from.
  eng::Vec3 entry(const std::string& table) {
    eng::GameObject& t = object(table);
    const eng::Vec3 centre = t.transform().position() + t.getComponent<eng::BoxCollider>()->center;
    const eng::Vec3 fromOpenSide = table == "paperTable" ? eng::Vec3{0.4f, 0.0f, 0.0f} : eng::Vec3{0.0f, 0.0f, -0.3f};
    return {centre.x + fromOpenSide.x, 0.04f, centre.z + fromOpenSide.z};
  }
  // Walks into a table from open floor and plays the frame of the contact.
  void walkInto(const std::string& table) {
    stepAway();
    teleport(entry(table));
    game->frames(2);
  }
  // Walks into a table and waits until the camera has glided to its view.
  void visit(const std::string& table) {
    walkInto(table);
    game->seconds(1.1f);
  }

  eng::Vec2 screenOf(eng::Vec3 p) {
    auto s = world().mainCamera()->worldToScreenPoint(p);
    return s ? eng::Vec2{s->x, s->y} : eng::Vec2{-1.0f};
  }
  // A finger down and up at a screen point (two frames).
  void tapAt(eng::Vec2 pixel) {
    world().input().setPointer(true, pixel);
    game->frame();
    world().input().setPointer(false, pixel);
    game->frame();
  }
  void tapOn(eng::GameObject& o) { tapAt(screenOf(o.transform().position())); }
  // The point on the paper's face that a tap at `pixel` reaches.
  eng::Vec3 paperPointAt(eng::Vec2 pixel) {
    auto hit = world().physics().raycastFromCamera(pixel, 1000.0f, BaseCollision::kTouchLayers);
    EXPECT_TRUE(hit && hit->gameObject == &object("paper"));
    return hit ? hit->point : eng::Vec3{0.0f};
  }
  // The screen point of a spot on the paper, `along` the paper (z) and `up` (y) from its centre.
  eng::Vec2 onPaper(float along = 0.0f, float up = 0.0f) {
    return screenOf(object("paper").transform().position() + eng::Vec3{0.08f, up, along});
  }

  // A pick at a table, played until the character carries it.
  void pick(const std::string& table, eng::GameObject& item) {
    visit(table);
    tapOn(item);
    ASSERT_TRUE(game->runUntil([&] { return carrying(); }, 4.0f)) << table;
    game->frames(1);
  }
  void pickPaint(int potIndex = 0) { pick("paintTable", pot(potIndex)); }
  // Carries the pick to the paper and puts it on at a spot; the visit ends.
  void workOnPaper(float along = 0.0f, float up = 0.0f) {
    visit("paperTable");
    tapAt(onPaper(along, up));
    game->seconds(2.2f);
  }
  void pressPhoto() { ASSERT_TRUE(press("takePhotoButton")); }
  // Answers the open offer: the video to its reward, or the close button.
  void answerOffer(bool watch) {
    if (watch) {
      ASSERT_TRUE(press("videoButton"));
      game->frames(3);
      game->ads().endAdvertWithReward();
    } else {
      ASSERT_TRUE(press("closeButton"));
    }
    game->frames(3);
  }
};

}  // namespace paint::testing
