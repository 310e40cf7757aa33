// A run from the first touch to its offer: the track moves at the speed,
// gold is counted, an obstacle ends the run and opens the "2X" offer, and
// the answer pays the run's gold once more (video) or nothing more (close),
// exactly once, before the runner loads again for a fresh run.
#include "shell/popup_video.h"
#include "shell/ui_manager.h"
#include "tests/games/runner/runner_fixture.h"

namespace runner::testing {
namespace {

// Ten coins in the middle lane, an apple, then a block across it.
std::vector<eng::ObjectTemplate> goldThenBlock() {
  return {road({{ItemKind::Gold, 3.0f, kLaneMiddle, 10},
                {ItemKind::Food, 20.0f, kLaneMiddle},
                {ItemKind::Block, 26.0f, kLaneMiddle}}),
          road(), road(), road(), road()};
}

class RunTest : public RunnerTest {
 protected:
  // Runs into the block and lets the offer show.
  void runToOffer() {
    touch();
    ASSERT_TRUE(playUntil([&] { return movement().offerOpen(); }, 30.0));
    game->frames(2);
  }
};

TEST_F(RunTest, TheTrackMovesAtTheSpeedFromTheFirstTouchUntilTheRunEnds) {
  openRunner(goldThenBlock());
  touch();
  const float x0 = track().transform().position().x;
  play(2.0);
  EXPECT_NEAR(track().transform().position().x - x0, -2.0f * movement().forwardMovementSpeed, 0.01f);
  ASSERT_TRUE(playUntil([&] { return movement().isGameEnded; }, 30.0));
  const float stopped = track().transform().position().x;
  const int score = scores().score;
  play(3.0);
  EXPECT_EQ(track().transform().position().x, stopped);
  EXPECT_EQ(scores().score, score) << "the score stops with the track";
}

struct Answer {
  const char* how;
  bool watch;
  int goldPaidAgain;
};

class AnswerTest : public RunTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(AnswerTest, AnObstacleOpensTheOfferAndTheAnswerPaysTheRunsGoldAgainOrNothing) {
  const Answer c = GetParam();
  openRunner(goldThenBlock());
  Recorder<std::string> offers(PathMovement::OnPopUpOpened, world());
  const int before = coins();
  runToOffer();
  EXPECT_EQ(movement().collectedGold, 10) << "the apple is not gold";
  EXPECT_EQ(coins() - before, 10 + 10) << "each coin pays 1, the apple 10, as they are taken";
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_EQ(offers.value(0), "runnerGold");
  EXPECT_TRUE(shown("popupVideo"));
  EXPECT_EQ(text("multiplierText"), "2X");
  eng::GameObject* pictures = find("popupVideo")->child(0);
  for (size_t i = 0; i < pictures->childCount(); ++i) {
    if (pictures->child(i)->name() == shell::PopupVideo::kAmountName) continue;
    EXPECT_EQ(pictures->child(i)->activeSelf(), i == 1) << i;
  }
  // The offer says what the video gives: the run's coins once more.
  EXPECT_TRUE(shown(shell::PopupVideo::kAmountName));
  EXPECT_EQ(text("offerAmountText"), "10");

  answerOffer(c.watch);
  toNextRun();
  EXPECT_EQ(coins() - before, 20 + c.goldPaidAgain);
  EXPECT_EQ(text("goldText"), std::to_string(coins())) << "the coin label hears of it";
  EXPECT_FALSE(shown("popupVideo"));
  EXPECT_FALSE(movement().isGameStarted) << "a fresh run waits for its first touch";
  EXPECT_FALSE(movement().isGameEnded);
  EXPECT_EQ(movement().collectedGold, 0);
  EXPECT_FLOAT_EQ(movement().forwardMovementSpeed, 2.0f);
  EXPECT_EQ(track().transform().position(), eng::Vec3{0.0f});
  EXPECT_EQ(coins() - before, 20 + c.goldPaidAgain) << "paid once";
}

INSTANTIATE_TEST_SUITE_P(Answers, AnswerTest, ::testing::Values(Answer{"close", false, 0}, Answer{"video", true, 10}),
                         [](const auto& test) { return std::string(test.param.how); });

// A run that took no gold has nothing for a video to double: no offer
// opens, and the next run comes once the child has seen the bump.
TEST_F(RunTest, ARunWithoutGoldOpensNoOfferAndRunsAgain) {
  openRunner({road({{ItemKind::Block, 6.0f, kLaneMiddle}}), road()});
  Recorder<std::string> offers(PathMovement::OnPopUpOpened, world());
  const uint64_t loads = world().sceneLoadCount();
  touch();
  ASSERT_TRUE(playUntil([&] { return movement().isGameEnded; }, 10.0));
  const double hit = world().time().time;
  EXPECT_EQ(movement().collectedGold, 0);
  EXPECT_FALSE(movement().offerOpen());
  EXPECT_FALSE(shown("popupVideo"));
  ASSERT_TRUE(game->runUntil([&] { return world().sceneLoadCount() > loads; }, 3.0f));
  EXPECT_NEAR(world().time().time - hit, PathMovement::kNoOfferSeconds, 0.05);
  EXPECT_EQ(offers.size(), 0u);
  EXPECT_EQ(world().activeSceneIndex(), shell::scene::runner);
  game->frame();
  EXPECT_FALSE(movement().isGameStarted) << "a fresh run waits for its first touch";
}

// The home button pressed in the moment after a hit without gold wins: the
// menu loads, and the runner does not come back over it.
TEST_F(RunTest, HomeAfterAHitWithoutGoldStaysHome) {
  openRunner({road({{ItemKind::Block, 6.0f, kLaneMiddle}}), road()});
  touch();
  ASSERT_TRUE(playUntil([&] { return movement().isGameEnded; }, 10.0));
  ASSERT_TRUE(press("homeButton"));
  game->seconds(PathMovement::kNoOfferSeconds + 0.5f);
  EXPECT_EQ(world().activeSceneIndex(), shell::scene::mainMenu);
}

// A lane's coins and obstacles are met alike, at its middle and at the
// road's very edge (where the swerve stops, half a lane past the outer one).
TEST_F(RunTest, ALanesCoinsAndObstaclesAreMetAlikeAtTheRoadsEdge) {
  openRunner({road({{ItemKind::Gold, 4.0f, kLaneLeft, 3}, {ItemKind::Block, 12.0f, kLaneLeft}}), road()});
  touch();
  player().transform().setPosition({0.0f, 0.0f, control::PlayerSwerveMovement::kLaneMaxZ});
  ASSERT_TRUE(playUntil([&] { return movement().isGameEnded; }, 10.0));
  EXPECT_EQ(movement().collectedGold, 3) << "the coins of the lane whose block ends the run";
}

TEST_F(RunTest, EachRunsOfferIsAnsweredOnce) {
  openRunner(goldThenBlock());
  const int before = coins();
  const uint64_t loads = world().sceneLoadCount();
  runToOffer();
  answerOffer(true);
  toNextRun();
  // A second reward, a close after the reward: nothing more is paid or reloaded.
  shell::PopupVideo::OnRunnerGoldVideoWatched.raise();
  shell::PopupVideo::OnPopupClosed.raise();
  game->frames(3);
  EXPECT_EQ(coins() - before, 30);
  EXPECT_EQ(world().sceneLoadCount(), loads + 1);
  // And a reward that arrives before any run has ended pays nothing either.
  shell::PopupVideo::OnRunnerGoldVideoWatched.raise();
  game->frames(2);
  EXPECT_EQ(coins() - before, 30);
  EXPECT_EQ(world().sceneLoadCount(), loads + 1);
}

TEST_F(RunTest, TwoObstaclesReachedInOneStepEndTheRunOnce) {
  openRunner({road({{ItemKind::Gold, 3.0f, kLaneMiddle},
                    {ItemKind::Block, 6.0f, kLaneMiddle},
                    {ItemKind::Saw, 6.0f, kLaneMiddle}}),
              road()});
  Recorder<std::string> offers(PathMovement::OnPopUpOpened, world());
  Recorder<eng::Vec3> hits(ObstacleCollisionBase::OnObstacleCollision, world());
  touch();
  ASSERT_TRUE(playUntil([&] { return movement().isGameEnded; }, 10.0));
  game->frames(30);
  EXPECT_EQ(hits.size(), 1u);
  EXPECT_EQ(offers.size(), 1u);
}

TEST_F(RunTest, AScriptedRunGoesRoundAndRoundWithoutLosingTheCoins) {
  // Three runs in a row on the game's own track: the gentle start pays its
  // first five coins to a child who does not swerve, then the first block ends the run.
  openRunner();
  const int before = coins();
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    runToOffer();
    EXPECT_EQ(movement().collectedGold, 5);
    EXPECT_EQ(scores().score, 25);
    answerOffer(run == 1);
    toNextRun();
  }
  EXPECT_EQ(coins() - before, 5 + 10 + 5);
  EXPECT_EQ(store().getInt(ScoreManager::kHighScoreKey), 25);
}

}  // namespace
}  // namespace runner::testing
