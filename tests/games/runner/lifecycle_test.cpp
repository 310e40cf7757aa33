// The runner visit after visit: the character keeps exactly one of each
// runner component run after run, starts every run afresh even when the
// offer was answered before its knock-back ended, and the home button takes
// everything of the runner away.
#include "control/swerve_input.h"
#include "engine/events/channel.h"
#include "games/runner/runner_animation_manager.h"
#include "games/runner/runner_player_manager.h"
#include "tests/games/runner/runner_fixture.h"

namespace runner::testing {
namespace {

class LifecycleTest : public RunnerTest {
 protected:
  template <class T>
  size_t onPlayer() {
    return player().getComponents<T>().size();
  }
  void expectOneOfEach() {
    EXPECT_EQ(onPlayer<eng::RigidBody>(), 1u);
    EXPECT_EQ(onPlayer<eng::BoxCollider>(), 1u);
    EXPECT_EQ(onPlayer<control::SwerveInput>(), 1u);
    EXPECT_EQ(onPlayer<control::PlayerSwerveMovement>(), 1u);
    EXPECT_EQ(onPlayer<RunnerPlayerManager>(), 1u);
    EXPECT_EQ(onPlayer<RunnerAnimationManager>(), 1u);
    EXPECT_EQ(onPlayer<eng::Animator>(), 1u);
  }
  static std::vector<ItemPlace> magnetThenBlock() {
    return {{ItemKind::Magnet, 3.0f, kLaneMiddle},
            {ItemKind::Gold, 5.5f, kLaneMiddle},
            {ItemKind::Block, 8.0f, kLaneMiddle}};
  }
  // Runs into the block and closes the offer `after` seconds after the hit.
  void hitAndClose(double after) {
    touch();
    ASSERT_TRUE(playUntil([&] { return movement().offerOpen(); }, 10.0));
    play(after);
    answerOffer(false);
  }
};

TEST_F(LifecycleTest, RunAfterRunTheCharacterKeepsOneOfEachAndStartsAfresh) {
  openRunner({road(magnetThenBlock()), road()});
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    expectOneOfEach();
    EXPECT_EQ(player().transform().position(), eng::Vec3{0.0f});
    EXPECT_EQ(player().childCount(), 3u);
    hitAndClose(1.0);
    toNextRun({road(magnetThenBlock()), road()});
  }
  expectOneOfEach();
  EXPECT_FLOAT_EQ(player().getComponent<control::PlayerSwerveMovement>()->sideMovementSpeed,
                  control::PlayerSwerveMovement::kDefaultSideMovementSpeed);
}

TEST_F(LifecycleTest, AnOfferAnsweredDuringTheKnockBackStillStartsTheNextRunInPlace) {
  openRunner({road(magnetThenBlock()), road()});
  hitAndClose(0.0);  // within the 0.25 s of the knock-back
  toNextRun({road(magnetThenBlock()), road()});
  play(0.5);
  EXPECT_EQ(player().transform().position(), eng::Vec3{0.0f}) << "not knocked back any further";
  EXPECT_EQ(player().childCount(), 3u) << "the last run's magnet effect is gone";
  expectOneOfEach();
  EXPECT_FALSE(animator().getBool("isDead"));
  // And the new run plays.
  touch();
  EXPECT_TRUE(animator().getBool("isWalking"));
  swerve(0.5f);
  EXPECT_NEAR(player().transform().position().z, 0.5f, 1e-3f);
}

TEST_F(LifecycleTest, TheHomeButtonTakesEveryPieceOfTheRunnerAway) {
  openRunner({road(magnetThenBlock()), road()});
  touch();
  ASSERT_TRUE(playUntil([&] { return player().childCount() == 4u; }, 5.0));  // a magnet on
  ASSERT_TRUE(press("homeButton"));
  ASSERT_TRUE(game->runUntil([&] { return world().activeSceneIndex() == shell::scene::mainMenu; }, 2.0f));
  game->frames(2);
  EXPECT_EQ(player().childCount(), 3u);
  EXPECT_EQ(player().components().size(), 1u);
  EXPECT_FALSE(shown("scoreObject"));
  // No runner component is still listening anywhere (the HUD and the offer
  // popup keep listening to the runner's score and offer channels for good).
  for (const std::string& name : eng::detail::ChannelRegistry::instance().channelsWithListeners()) {
    for (const char* owner :
         {"PathCreator.", "PlayerCreator.", "GoldCollision.", "FoodCollision.", "MagnetCollision.", "ShieldCollision.",
          "SpeedCollision.", "ObstacleCollisionBase.", "RunnerPlayerManager.", "SwerveInput."})
      EXPECT_NE(name.rfind(owner, 0), 0u) << name;
  }
  // The next visit plays from the start.
  ASSERT_TRUE(press("StartButton3"));
  ASSERT_TRUE(game->runUntil([&] { return world().activeSceneIndex() == shell::scene::runner; }, 2.0f));
  game->frames(2);
  expectOneOfEach();
  touch();
  EXPECT_TRUE(movement().isGameStarted);
}

}  // namespace
}  // namespace runner::testing
