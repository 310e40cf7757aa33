// The decoration scene on a fresh headless game: the game installed, the menu
// up, the decoration button pressed. Taps go through the real path: a press
// and a release at the pixel where an item place appears on screen.
#pragma once

#include <string>

#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "games/decoration/decoration_manager.h"
#include "games/decoration/install.h"
#include "shell/coin_manager.h"
#include "tests/shell/harness.h"

namespace decoration::testing {

class DecorationTest : public shell::testing::GameTest {
 protected:
  static constexpr int kPrice = 50;  // the price on the buy button

  void SetUp() override {
    install(world());
    toMenu();
  }

  // From the menu into the decoration scene, until its components started.
  void openScene() {
    ASSERT_TRUE(press("decorationButton"));
    ASSERT_TRUE(game->runUntil([&] { return world().activeSceneIndex() == 7; }, 2.0f));
    game->frames(2);
    ASSERT_NE(manager(), nullptr);
  }
  void goHome() {
    ASSERT_TRUE(press("homeButton"));
    ASSERT_TRUE(game->runUntil([&] { return world().activeSceneIndex() == 1; }, 2.0f));
    game->frames(2);
  }

  DecorationManager* manager() { return world().findComponent<DecorationManager>(true); }
  eng::GameObject& room(int r) { return *manager()->rooms[static_cast<size_t>(r)].get(); }
  // Item place `item` (1 to 5) of room `r`.
  eng::GameObject& place(int r, int item) {
    eng::GameObject* group = room(r).findChild(std::to_string(r));
    return *group->child(static_cast<size_t>(item - 1));
  }
  eng::GameObject& finishedItem(int r, int item) { return *place(r, item).child(0); }
  eng::GameObject& marker(int r, int item) { return *place(r, item).child(1)->child(0); }
  eng::ParticleSystem& effect(int r, int item, size_t index) {
    return *place(r, item).child(1)->child(index)->getComponent<eng::ParticleSystem>();
  }
  bool tappable(int r, int item) { return place(r, item).getComponent<eng::BoxCollider>()->enabled(); }
  bool popupShown() { return shown("Popup_repair"); }
  // The item pictures the popup shows, by flag position.
  std::string iconsShown() {
    std::string out;
    for (int i = 0; i < 15; ++i)
      if (shown(("itemIcon" + std::to_string(i)).c_str())) out += (out.empty() ? "" : ",") + std::to_string(i);
    return out;
  }
  bool locked(int roomButton) {
    eng::GameObject* panel = find("roomSelectPanel");
    return panel->child(static_cast<size_t>(roomButton))->child(1)->activeSelf();
  }
  eng::AudioSource& sound() { return *manager()->gameObject().getComponent<eng::AudioSource>(); }

  eng::Vec2 screenPointOf(eng::GameObject& o) {
    auto p = world().mainCamera()->worldToScreenPoint(o.transform().position());
    return p ? eng::Vec2{p->x, p->y} : eng::Vec2{-1, -1};
  }
  // A finger down and up at a pixel, one frame each.
  void tapAt(eng::Vec2 pixel) {
    world().input().setPointer(true, pixel);
    game->frame();
    world().input().setPointer(false, pixel);
    game->frame();
  }
  void tap(int r, int item) { tapAt(screenPointOf(place(r, item))); }
  void giveCoins(int coins) { shell::CoinManager::Instance->SetCoin(coins - shell::CoinManager::Instance->GetCoin()); }
  int coins() { return store().getInt("coin"); }
  // Taps the place, buys it and waits for the purchase to be shown in full.
  void buy(int r, int item) {
    tap(r, item);
    ASSERT_TRUE(popupShown()) << "room " << r << " item " << item;
    ASSERT_TRUE(press("buyButton"));
    game->seconds(1.6f);
  }
  int designEvents(const char* name) {
    int n = 0;
    for (const auto& e : game->analytics().events())
      if (e.type == platform::AnalyticsEventType::Design && e.name == name && e.value == 1.0f) ++n;
    return n;
  }
};

}  // namespace decoration::testing
