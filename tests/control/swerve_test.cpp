// The runner's swerve, driven by the pointer: the horizontal pointer movement
// of a frame moves the character along z, only between the first press of
// the run and the first obstacle, and never out of the lane band.
#include <gtest/gtest.h>

#include "control/player_swerve_movement.h"
#include "control/swerve_input.h"
#include "control_fixture.h"
#include "shell/scene_index.h"

namespace control::testing {
namespace {

constexpr eng::Vec2 kFinger{360.0f, 400.0f};
// One pixel of pointer movement is 0.1 on "Mouse X", times 0.05 units of z.
constexpr float kZPerPixel = eng::kPointerAxisScale * PlayerSwerveMovement::kDefaultSideMovementSpeed;

eng::Channel<eng::Vec3> obstacleHit{"test.obstacleHit"};

class SwerveTest : public ControlTest {
 protected:
  void SetUp() override {
    PlayerSwerveMovement::registerObstacleChannel(world(), &obstacleHit);
    ControlTest::SetUp();
    useTestScene<InitializeRunnerCharacter>(shell::scene::runner);
  }
  float z() { return player().transform().position().z; }
  // Moves the held finger by dx pixels in one frame.
  void drag(float dx) {
    pointer.x += dx;
    world().input().movePointer(pointer);
    game->frame();
  }
  void pressFinger() {
    world().input().setPointer(true, pointer);
    game->frame();
  }
  eng::Vec2 pointer = kFinger;
};

TEST_F(SwerveTest, FingerAlreadyDownBeforeTheRunDoesNotSwerve) {
  // The finger that chose the game is still down when the run appears.
  world().input().setPointer(true, pointer);
  game->frame();
  loadAndPlay(shell::scene::runner);
  drag(40.0f);
  EXPECT_FLOAT_EQ(z(), 0.0f);
  EXPECT_FALSE(player().getComponent<PlayerSwerveMovement>()->isGameStarted);

  world().input().setPointer(false, pointer);
  game->frame();
  pressFinger();
  drag(40.0f);
  EXPECT_NEAR(z(), -40.0f * kZPerPixel, 1e-5f);
}

TEST_F(SwerveTest, FingerRightMovesTowardsMinusZAndStaysInTheLanes) {
  loadAndPlay(shell::scene::runner);
  pressFinger();
  drag(100.0f);
  EXPECT_NEAR(z(), -0.5f, 1e-5f);
  for (int i = 0; i < 10; ++i) drag(100.0f);
  EXPECT_FLOAT_EQ(z(), PlayerSwerveMovement::kLaneMinZ);
  for (int i = 0; i < 20; ++i) drag(-100.0f);
  EXPECT_FLOAT_EQ(z(), PlayerSwerveMovement::kLaneMaxZ);
  // x and y are the track's, not the swerve's.
  EXPECT_FLOAT_EQ(player().transform().position().x, 0.0f);
}

TEST_F(SwerveTest, ObstacleEndsTheSwerveForTheRun) {
  loadAndPlay(shell::scene::runner);
  pressFinger();
  drag(20.0f);
  const float atHit = z();
  ASSERT_LT(atHit, 0.0f);
  obstacleHit.raise(eng::Vec3{3.0f, 0.0f, 0.0f});
  drag(60.0f);
  EXPECT_FLOAT_EQ(z(), atHit);
  // A new press in the same run does not bring it back.
  world().input().setPointer(false, pointer);
  game->frame();
  pressFinger();
  drag(60.0f);
  EXPECT_FLOAT_EQ(z(), atHit);
}

TEST_F(SwerveTest, RestingFingerSendsZeroAndAdvertPauseSendsNothing) {
  loadAndPlay(shell::scene::runner);
  auto* input = player().getComponent<SwerveInput>();
  ASSERT_NE(input, nullptr);
  std::vector<eng::Vec3> sent;
  int presses = 0;
  eng::Subscription s1 = input->OnInputInteract.join([&](const eng::Vec3& v) { sent.push_back(v); });
  eng::Subscription s2 = SwerveInput::OnInputDown.join([&] { ++presses; });
  pressFinger();
  game->frames(3);
  EXPECT_EQ(sent, std::vector<eng::Vec3>(4, eng::Vec3{0.0f}));
  EXPECT_EQ(presses, 1);

  world().input().setPointer(false, pointer);
  game->frame();
  sent.clear();
  shell::AdsManager::isGamePaused = true;
  pressFinger();
  drag(50.0f);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace control::testing
