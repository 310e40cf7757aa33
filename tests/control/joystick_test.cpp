// Free walking in a joystick scene (the paint form: 3 units per second, 5
// radians per second of turn), driven through the HUD joystick by the
// pointer, as a finger drives it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "control/joystick_input.h"
#include "control/player_joystick_movement.h"
#include "control_fixture.h"
#include "shell/popup_video.h"
#include "shell/scene_index.h"

namespace control::testing {
namespace {

// The HUD joystick's area is the bottom middle of the landscape screen.
constexpr eng::Vec2 kStickCentre{640.0f, 200.0f};
constexpr float kStickRadius = 90.0f;
constexpr float kPaintSpeed = 3.0f;

eng::Vec2 xz(const eng::Vec3& v) { return {v.x, v.z}; }
float headingDegrees(const eng::GameObject& o) {
  const eng::Vec3 f = o.transform().forward();
  return std::atan2(f.x, f.z) * 180.0f / eng::kPi;
}

class JoystickTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    useTestScene<InitializePaintCharacter>(shell::scene::paint);
    ASSERT_TRUE(press("StartButton1"));
    game->frames(2);
    ASSERT_EQ(world().activeSceneIndex(), shell::scene::paint);
    input = player().getComponent<JoystickInput>();
    ASSERT_NE(input, nullptr);
    vectors = input->OnInputInteract.join([this](const eng::Vec3& v) { sent.push_back(v); });
    downs = JoystickInput::OnInputDown.join([this](bool d) { presses.push_back(d); });
  }
  void touch(eng::Vec2 offset) {
    world().input().setPointer(true, kStickCentre);
    game->frame();
    world().input().movePointer(kStickCentre + offset);
  }
  void lift() { world().input().setPointer(false, kStickCentre); }
  bool stickShown() { return shown("joystick"); }

  JoystickInput* input = nullptr;
  std::vector<eng::Vec3> sent;
  std::vector<bool> presses;
  eng::Subscription vectors, downs;
};

// The stick only steers: a full push, a barely moved knob, a diagonal and a
// finger held still all walk the same distance per second.
TEST_F(JoystickTest, EveryDeflectionWalksAtTheSceneSpeed) {
  struct Case {
    const char* what;
    eng::Vec2 offset;
  };
  const Case cases[] = {{"full forward", {0, kStickRadius}},
                        {"barely moved", {0, 4}},
                        {"full diagonal", {kStickRadius, kStickRadius}},
                        {"finger held still", {0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    touch(c.offset);
    game->frame();
    float walked = 0.0f;
    eng::Vec2 last = xz(player().transform().position());
    for (int i = 0; i < 60; ++i) {
      game->frame();
      const eng::Vec2 now = xz(player().transform().position());
      walked += glm::length(now - last);
      last = now;
    }
    EXPECT_NEAR(walked, kPaintSpeed, 0.01f);
    lift();
    game->frames(2);
  }
}

TEST_F(JoystickTest, FingerHeldStillSendsZeroAndKeepsTheHeading) {
  player().transform().setEulerAngles({0, 90, 0});
  touch({0, 0});
  sent.clear();
  game->frames(5);
  ASSERT_EQ(sent.size(), 5u);
  for (const eng::Vec3& v : sent) EXPECT_EQ(v, eng::Vec3{0.0f});
  EXPECT_NEAR(headingDegrees(player()), 90.0f, 0.01f);
}

// One vector of a frame against the dead band, which is measured from the
// world forward axis, not from the character's heading.
TEST_F(JoystickTest, DeadBandAroundWorldForward) {
  struct Case {
    float startHeading;
    eng::Vec3 input;
    float expectedHeading;
  };
  auto towards = [](float degrees) {
    const float r = degrees * eng::kPi / 180.0f;
    return eng::Vec3{std::sin(r), 0.0f, std::cos(r)};
  };
  const Case cases[] = {
      {0.0f, towards(0.5f), 0.0f},  // inside the band: no turn
      {0.0f, towards(2.0f), 2.0f},  // outside: turns (5 rad/s allows 4.8 degrees a frame)
      {0.0f, towards(-2.0f), -2.0f},   {0.0f, towards(30.0f), 4.77f},  // limited by the turn speed
      {90.0f, towards(0.5f), 90.0f},   // the band is about world forward: stays facing +x
      {90.0f, towards(0.0f), 85.23f},  // exactly forward is outside the band: turns back
      {90.0f, eng::Vec3{0.0f}, 90.0f},
  };
  auto* movement = player().getComponent<PlayerJoystickMovement>();
  ASSERT_NE(movement, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "start " << c.startHeading << " input " << c.input.x << "," << c.input.z);
    player().transform().setEulerAngles({0, c.startHeading, 0});
    input->OnInputInteract.raise(c.input);
    EXPECT_NEAR(headingDegrees(player()), c.expectedHeading, 0.05f);
  }
}

// A take-over (here the offer popup and a game's registered channel) hides
// the stick and stops the vectors; presses still come through. Overlapping
// take-overs are not counted: the first hand-back frees the character.
TEST_F(JoystickTest, TakeOversHideTheStickAndTheFirstHandBackWins) {
  static eng::Channel<bool> rideChannel{"test.ride"};
  JoystickInput::registerTakeOverChannel(world(), &rideChannel);
  // Registered after this input was enabled: re-enter so it joins.
  input->setEnabled(false);
  input->setEnabled(true);

  rideChannel.raise(true);
  EXPECT_TRUE(input->isGlobalCollided);
  EXPECT_FALSE(stickShown());
  touch({0, kStickRadius});
  game->frames(3);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(presses, std::vector<bool>{true});

  shell::PopupVideo::OnPopupEnter.raise(true);  // a popup during the ride
  rideChannel.raise(false);                     // the ride ends first
  EXPECT_TRUE(stickShown());
  EXPECT_FALSE(input->isGlobalCollided);
  game->frame();
  EXPECT_FALSE(sent.empty());

  shell::PopupVideo::OnPopupEnter.raise(false);
  lift();
  game->frame();
  EXPECT_EQ(presses, (std::vector<bool>{true, false}));
}

// While an advert pauses the game nothing comes, even if the screen is
// touched; a finger lifted during the advert still ends its press afterwards.
TEST_F(JoystickTest, AdvertPauseSendsNothing) {
  touch({0, kStickRadius});
  game->frame();
  ASSERT_FALSE(sent.empty());
  ASSERT_EQ(presses, std::vector<bool>{true});
  sent.clear();

  shell::AdsManager::isGamePaused = true;
  game->frames(3);
  lift();
  game->frame();
  world().input().setPointer(true, kStickCentre);
  game->frames(2);
  world().input().setPointer(false, kStickCentre);
  game->frame();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(presses, std::vector<bool>{true});

  shell::AdsManager::isGamePaused = false;
  game->frame();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(presses, (std::vector<bool>{true, false}));
}

// Scripted play holds the stick without a pointer; it walks and presses like
// a finger.
TEST_F(JoystickTest, ScriptedHoldActsAsAFinger) {
  auto* stick = input->dynamicJoystick.get();
  ASSERT_NE(stick, nullptr);
  stick->hold(eng::Vec2{0.0f, 1.0f});
  game->frames(3);
  EXPECT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent.back(), (eng::Vec3{0.0f, 0.0f, 1.0f}));
  stick->hold(std::nullopt);
  game->frame();
  EXPECT_EQ(presses, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace control::testing
