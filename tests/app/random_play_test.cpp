// A child pressing anywhere, dragging, holding and switching away from the app
// must never crash the game, lose the way home or corrupt the save. Each game
// gets a few seconds of seeded random touches (the same path a device takes),
// then the home button.
#include <random>

#include "app/install_games.h"
#include "shell/scene_index.h"
#include "tests/shell/harness.h"

namespace app {
namespace {

struct GameCase {
  const char* button;
  int scene;
};

class RandomPlayTest : public shell::testing::GameTest, public ::testing::WithParamInterface<GameCase> {
 protected:
  RandomPlayTest() { installGames(world()); }
};

TEST_P(RandomPlayTest, RandomTouchesNeverBreakAGameAndHomeAlwaysWorks) {
  const GameCase c = GetParam();
  toMenu();
  world().store().setInt("coin", 100000);
  world().store().setInt("candy", 500);
  world().store().setInt("key", 500);
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(press(c.button)) << c.button;
    ASSERT_TRUE(game->runUntil([&] { return world().activeSceneIndex() == c.scene; }, 2.0f));
    std::mt19937 random(static_cast<unsigned>(c.scene * 7919 + round));
    eng::Input& input = world().input();
    for (int gesture = 0; gesture < 40; ++gesture) {
      const eng::Screen& s = world().screen();
      // Keep clear of the home button's corner: going home is the last step.
      std::uniform_real_distribution<float> x(0.0f, static_cast<float>(s.width - 1));
      std::uniform_real_distribution<float> y(0.0f, static_cast<float>(s.height - 160));
      const eng::Vec2 from{x(random), y(random)}, to{x(random), y(random)};
      const int frames = 1 + static_cast<int>(random() % 40);
      input.setPointer(true, from);
      for (int f = 0; f < frames; ++f) {
        input.movePointer(from + (to - from) * (static_cast<float>(f) / static_cast<float>(frames)));
        game->frame();
      }
      input.setPointer(false, to);
      game->frames(1 + static_cast<int>(random() % 30));
      if (random() % 10 == 0) {
        world().setAppPaused(true);
        world().setAppPaused(false);
      }
    }
    ASSERT_TRUE(press("homeButton"));
    ASSERT_TRUE(game->runUntil([&] { return world().activeSceneIndex() == shell::scene::mainMenu; }, 2.0f));
    game->frames(2);
    eng::GameObject* player = world().find("kivora child_girl_boy_rr");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->childCount(), 3u) << "the character is stripped to its model";
    EXPECT_GE(world().store().getInt("coin"), 0) << "no purchase spent money that was not there";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, RandomPlayTest,
                         ::testing::Values(GameCase{"StartButton1", shell::scene::paint},
                                           GameCase{"StartButton2", shell::scene::park},
                                           GameCase{"StartButton3", shell::scene::runner},
                                           GameCase{"StartButton4", shell::scene::puzzle},
                                           GameCase{"StartButton5", shell::scene::construction},
                                           GameCase{"decorationButton", shell::scene::decoration}));

}  // namespace
}  // namespace app
