// The sandbox plugs in through its row of the game table and its entry in
// the CMake list of games alone: the menu makes its button, the button opens
// its scene as the row says, its HUD piece comes and goes with it, and the
// offer popup shows and pays its offer.
#include <gtest/gtest.h>

#include "games/sandbox/install.h"
#include "shell/game_table.h"
#include "shell/popup_video.h"
#include "tests/shell/harness.h"

namespace sandbox::testing {
namespace {

class SandboxTest : public shell::testing::GameTest {
 protected:
  void SetUp() override {
    install(world());
    toMenu();
  }
  std::vector<platform::AnalyticsEvent> starts() {
    std::vector<platform::AnalyticsEvent> out;
    for (const auto& e : game->analytics().events())
      if (e.type == platform::AnalyticsEventType::ProgressionStart) out.push_back(e);
    return out;
  }
  void open() {
    ASSERT_TRUE(press(row().startButton));
    game->frames(2);
  }
};

TEST_F(SandboxTest, ItsButtonStandsInTheGameChooserAfterTheOthers) {
  eng::GameObject* chooser = find("chapterPanel");
  ASSERT_NE(chooser, nullptr);
  ASSERT_EQ(chooser->childCount(), 6u);
  EXPECT_EQ(chooser->child(5)->name(), "StartButton6");
  EXPECT_EQ(chooser->child(0)->name(), "StartButton1");
  EXPECT_TRUE(shown("StartButton6"));
}

TEST_F(SandboxTest, ItsButtonOpensItsSceneWithItsOrientationAndHud) {
  open();
  EXPECT_EQ(world().activeSceneIndex(), kScene);
  EXPECT_EQ(world().screen().orientation, eng::Orientation::Portrait);
  EXPECT_TRUE(shown("keyObject"));
  EXPECT_TRUE(shown("scoreObject"));
  EXPECT_FALSE(shown("joystick"));
  EXPECT_TRUE(shown(kBoardName));
  EXPECT_TRUE(shown("homeButton"));
  EXPECT_FALSE(shown("mainMenuPanel"));
  ASSERT_EQ(starts().size(), 1u);
  EXPECT_EQ(starts()[0].name, "Level 8");

  ASSERT_TRUE(press("homeButton"));
  game->frames(2);
  EXPECT_EQ(world().activeSceneIndex(), 1);
  EXPECT_EQ(world().screen().orientation, eng::Orientation::LandscapeLeft);
  EXPECT_FALSE(shown(kBoardName)) << "what a game shows of its own goes on the way home";
  EXPECT_FALSE(shown("keyObject"));
}

TEST_F(SandboxTest, ItsOfferShowsItsPictureAndLabelAndPaysOnItsChannel) {
  open();
  int paid = 0;
  auto subscription = OnGoldVideoWatched.join([&] { ++paid; });
  OnPopUpOpened.raise("sandboxGold");
  EXPECT_TRUE(shown("popupVideo"));
  EXPECT_TRUE(shown("offerPicture1"));
  EXPECT_EQ(text("multiplierText"), "3X");
  game->frames(2);
  ASSERT_TRUE(press("videoButton"));
  game->frames(2);
  game->ads().endAdvertWithReward();
  game->frames(2);
  EXPECT_EQ(paid, 1);
}

TEST(SandboxTable, TheGameOwnTableKeepsItsSixGamesAndInstallingTwiceAddsOneRow) {
  EXPECT_EQ(shell::builtInGames().size(), 6u);
  shell::GameTable table;
  table.add(row());
  table.add(row());
  EXPECT_EQ(table.rows().size(), 7u);
  EXPECT_EQ(table.findScene(kScene)->name, std::string("sandbox"));
  EXPECT_EQ(table.findOffer("sandboxGold")->reward, &OnGoldVideoWatched);
  EXPECT_EQ(table.findOffer("no such offer"), nullptr);
}

}  // namespace
}  // namespace sandbox::testing
