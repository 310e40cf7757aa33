// Two games in one process never see each other: each world has its own
// services, single instances, registries and channel listeners.
#include <gtest/gtest.h>

#include "shell/coin_manager.h"
#include "shell/scenes.h"
#include "tests/shell/harness.h"

namespace shell {
namespace {

class TwoGames : public ::testing::Test {
 protected:
  // Gives each game a memory store of its own, so no coins or first-run keys can pass from one to
  // the other through a save file.
  static std::unique_ptr<Game> make() {
    Game::Options options;
    options.settings = testing::quietSettings();
    options.store = eng::makeMemoryStore();
    options.analyticsInMemory = true;
    return std::make_unique<Game>(std::move(options));
  }
  static void toMenu(Game& game) {
    game.boot();
    ASSERT_TRUE(game.runUntil([&] { return game.world().activeSceneIndex() == 1; }, 5.0f));
    game.frames(2);
  }
  static std::string gold(Game& game) { return game.world().findAnywhere("goldText")->getComponent<eng::Text>()->text; }
};

TEST_F(TwoGames, EachHasItsOwnInstancesLabelsAndHud) {
  auto a = make();
  auto b = make();
  // Added to a's registry before either game boots, so the piece is registered by the time a's
  // menu builds its HUD.
  HudExtensions::of(a->world()).add("onlyInA", [](const Hud& hud) {
    hud.panel->world().createObject("extraPiece", hud.panel);
  });
  toMenu(*a);
  toMenu(*b);
  CoinManager* coinsA = CoinManager::Instance.in(a->world());
  CoinManager* coinsB = CoinManager::Instance.in(b->world());
  ASSERT_NE(coinsA, nullptr);
  ASSERT_NE(coinsB, nullptr);
  EXPECT_NE(coinsA, coinsB);

  // Game b was played last. The channel is reached through the class and not through a world, so a
  // is made current before SetCoin announces on it.
  a->world().makeCurrent();
  coinsA->SetCoin(50);  // announced on the class-level channel
  a->frames(1);
  b->frames(1);
  EXPECT_EQ(gold(*a), "50");
  EXPECT_EQ(gold(*b), "0") << "the other game's label heard nothing";
  EXPECT_EQ(b->world().store().getInt("coin"), 0);
  EXPECT_NE(a->world().findAnywhere("extraPiece"), nullptr);
  EXPECT_EQ(b->world().findAnywhere("extraPiece"), nullptr) << "a registry of one game only";
}

TEST_F(TwoGames, AGameLeavesNothingBehindForTheNext) {
  {
    auto first = make();
    HudExtensions::of(first->world()).add("leftover", [](const Hud& hud) {
      hud.panel->world().createObject("leftoverPiece", hud.panel);
    });
    toMenu(*first);
  }
  // The first game was destroyed at the end of the block above, so anything found from here on
  // would have outlived it in state shared by the process.
  auto next = make();
  toMenu(*next);
  EXPECT_EQ(next->world().findAnywhere("leftoverPiece"), nullptr);
  EXPECT_NE(CoinManager::Instance.in(next->world()), nullptr);
}

}  // namespace
}  // namespace shell
