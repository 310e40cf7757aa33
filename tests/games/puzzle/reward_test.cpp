// The coin offer that ends each level: what it pays, how the saved level
// advances, and that every level end is answered exactly once, level after
// level, by the one offer manager on the character.
#include "control/character_setup.h"
#include "shell/popup_video.h"
#include "tests/games/puzzle/puzzle_fixture.h"

namespace puzzle::testing {
namespace {

class RewardTest : public PuzzleTest {
 protected:
  eng::GameObject* player() { return world().findAnywhere(control::kPlayerName); }
  size_t managersOnPlayer() { return player()->getComponents<PuzzleRewardedAdManager>().size(); }
  // Ends the level at once, as its last box would, and lets the offer show.
  void endLevel(int gold) {
    PuzzleTargetCreator::OnLevelCompletedWithGold.raise(gold);
    game->frames(2);
  }
  PuzzleEvents events;
};

struct Answer {
  const char* how;
  bool watch;
  int coins;
};

class AnswerTest : public RewardTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(AnswerTest, PaysTheLevelsCoinsAndPlaysTheNextLevel) {
  const Answer c = GetParam();
  toPuzzle();
  settle();
  const int before = coins();
  solveToOffer();
  EXPECT_EQ(coins(), before) << "nothing is paid before the answer";
  answerOffer(c.watch);
  EXPECT_EQ(coins() - before, c.coins);
  EXPECT_EQ(text("goldText"), std::to_string(coins())) << "the coin label hears of it";
  EXPECT_FALSE(shown("popupVideo"));
  EXPECT_EQ(store().getInt(kCurrentLevelKey), 8);
  toNextLevel();
  EXPECT_EQ(creator()->currentLevel, 8);
  EXPECT_EQ(creator()->totalGold, 38);
  EXPECT_EQ(box(0)->child(0)->name(), kindName(2));
  EXPECT_EQ(coins() - before, c.coins) << "paid once";
}

// The offer shows the coins the level pays on its picture; the next offer
// (of any game) starts without it.
TEST_F(RewardTest, TheOfferShowsTheLevelsCoins) {
  toPuzzle();
  settle();
  solveToOffer();
  ASSERT_TRUE(shown("popupVideo"));
  EXPECT_TRUE(shown(shell::PopupVideo::kAmountName));
  EXPECT_EQ(text("offerAmountText"), "264");
  EXPECT_TRUE(shown("offerPicture1")) << "beside the coins picture";
  answerOffer(false);
  toNextLevel();
  PuzzleRewardedAdManager::OnPopUpOpened.raise("key");
  game->frames(1);
  EXPECT_FALSE(shown(shell::PopupVideo::kAmountName)) << "another offer pays no coins";
}

INSTANTIATE_TEST_SUITE_P(Answers, AnswerTest,
                         ::testing::Values(Answer{"close", false, 264}, Answer{"video", true, 528}),
                         [](const auto& test) { return std::string(test.param.how); });

// The saved level after the end of a level (the offer raised as the level's
// last box would raise it).
struct Advance {
  int from, to;
};

class AdvanceTest : public RewardTest, public ::testing::WithParamInterface<Advance> {};

TEST_P(AdvanceTest, TheLastLevelIsFollowedByLevel18) {
  const Advance c = GetParam();
  toPuzzle(c.from);
  game->frames(2);
  endLevel(creator()->totalGold * kCoinsPerPiece);
  answerOffer(false);
  EXPECT_EQ(store().getInt(kCurrentLevelKey), c.to);
  toNextLevel();
  EXPECT_EQ(creator()->currentLevel, c.to);
}

INSTANTIATE_TEST_SUITE_P(Levels, AdvanceTest,
                         ::testing::Values(Advance{26, 27}, Advance{27, 18}, Advance{18, 19}, Advance{0, 1}));

TEST_F(RewardTest, EachLevelEndPaysOnceLevelAfterLevel) {
  toPuzzle();
  settle();
  const int before = coins();
  const bool watch[] = {false, true, false};
  const int pays[] = {264, 2 * 304, 312};  // levels 7, 8, 9
  int paid = 0;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("level " + std::to_string(7 + i));
    EXPECT_EQ(creator()->currentLevel, 7 + i);
    EXPECT_EQ(managersOnPlayer(), 1u);
    solveToOffer();
    answerOffer(watch[i]);
    paid += pays[i];
    EXPECT_EQ(coins() - before, paid);
    toNextLevel();
    EXPECT_EQ(events.offers, i + 1);
    EXPECT_EQ(coins() - before, paid);
  }
  EXPECT_EQ(creator()->currentLevel, 10);
  EXPECT_EQ(managersOnPlayer(), 1u);
}

TEST_F(RewardTest, ASecondAnswerToTheSameOfferPaysAndAdvancesNothing) {
  toPuzzle();
  game->frames(2);
  const int before = coins();
  endLevel(264);
  answerOffer(false);
  // A reward that arrives after the popup was closed, and a second close.
  shell::PopupVideo::OnPuzzleGoldVideoWatched.raise();
  shell::PopupVideo::OnPopupClosed.raise();
  game->frames(3);
  EXPECT_EQ(coins() - before, 264);
  EXPECT_EQ(store().getInt(kCurrentLevelKey), 8);
  toNextLevel();
  EXPECT_EQ(creator()->currentLevel, 8);
}

TEST_F(RewardTest, LeavingDuringTheReloadWaitStillPlaysTheNextLevelNextTime) {
  toPuzzle();
  game->frames(2);
  endLevel(264);
  answerOffer(true);
  ASSERT_TRUE(press("homeButton"));
  ASSERT_TRUE(game->runUntil([&] { return world().activeSceneIndex() == shell::scene::mainMenu; }, 2.0f));
  game->seconds(1.5f);
  EXPECT_EQ(world().activeSceneIndex(), shell::scene::mainMenu) << "the reload died with the visit";
  EXPECT_EQ(managersOnPlayer(), 0u) << "the home button strips the manager";
  ASSERT_TRUE(press("StartButton4"));
  ASSERT_TRUE(game->runUntil([&] { return world().activeSceneIndex() == shell::scene::puzzle && creator(); }, 2.0f));
  game->frames(2);
  EXPECT_EQ(creator()->currentLevel, 8);
  EXPECT_EQ(managersOnPlayer(), 1u);
  // The new manager answers the next level end, once.
  const int before = coins();
  endLevel(304);
  answerOffer(false);
  EXPECT_EQ(coins() - before, 304);
}

}  // namespace
}  // namespace puzzle::testing
