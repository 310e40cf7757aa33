/*
 * Presses the shell's buttons, lets game frames run, then reads what UIManager has done to the
 * scene, the HUD, the stored choices, the visit timer and the analytics events. Tests start from
 * the menu and enter a game through its start button; the home button leads back. Scene changes
 * are given frames to settle before the HUD is checked, while panel switches within the menu are
 * checked straight after the press.
 */
#include "tests/shell/harness.h"

#include "engine/physics/physics.h"
#include "engine/render/animator.h"
#include "shell/ui_manager.h"

namespace shell::testing {
namespace {

class UIManagerTest : public GameTest {
 protected:
  void SetUp() override { toMenu(); }
  UIManager& ui() { return *UIManager::Instance; }
  // Returns a copy without the Design events, in the order the log holds them, so the counts and
  // indexes in the tests cover only the other types.
  std::vector<platform::AnalyticsEvent> progression() {
    std::vector<platform::AnalyticsEvent> out;
    for (const auto& e : game->analytics().events())
      if (e.type != platform::AnalyticsEventType::Design) out.push_back(e);
    return out;
  }
};

TEST_F(UIManagerTest, ARunnerVisitIsTimedInWholeSecondsOfGameTime) {
  ASSERT_TRUE(press("StartButton3"));
  game->frames(2);
  EXPECT_EQ(world().activeSceneIndex(), 4);
  EXPECT_EQ(world().screen().orientation, eng::Orientation::Portrait);
  // Set by hand just before leaving: 95.7 must be reported as 95, so the fraction is dropped, not
  // rounded to 96. It also leaves 0.3 s of slack before the next whole second.
  ui().timer = 95.7f;
  ASSERT_TRUE(press("homeButton"));
  game->frames(2);
  auto events = progression();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, platform::AnalyticsEventType::ProgressionStart);
  EXPECT_EQ(events[0].name, "Level 4");
  EXPECT_EQ(events[1].type, platform::AnalyticsEventType::ProgressionComplete);
  EXPECT_EQ(events[1].name, "Level 4");
  EXPECT_EQ(events[1].score, 95);
  EXPECT_EQ(world().activeSceneIndex(), 1);
  EXPECT_EQ(world().screen().orientation, eng::Orientation::LandscapeLeft);
}

TEST_F(UIManagerTest, PausingSendsACompleteEventAndTheVisitKeepsTiming) {
  press("StartButton2");
  game->seconds(3.1f);
  world().setAppPaused(true);
  world().setAppPaused(false);
  auto events = progression();
  ASSERT_EQ(events.size(), 3u);
  // The 3.1 s played are reported as 3; the event after it carries 0 because the timer has begun
  // again.
  EXPECT_EQ(events[1].score, 3);
  EXPECT_EQ(events[2].score, 0);
  EXPECT_TRUE(ui().isTimerStarted);
  game->seconds(2.0f);
  // About 2.0 rather than 5.1: the seconds already reported are not counted a second time.
  EXPECT_NEAR(ui().timer, 2.0f, 0.05f);
}

TEST_F(UIManagerTest, PausingInTheMenuReportsLevelOneWithScoreZero) {
  world().setAppPaused(true);
  auto events = progression();
  // No game was entered, so the pause is the sole event. Its level number is the menu's scene
  // index, 1.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "Level 1");
  EXPECT_EQ(events[0].score, 0);
}

TEST_F(UIManagerTest, TheVisitTimerStandsStillWhileGameTimeIsFrozen) {
  press("StartButton1");
  game->seconds(1.0f);
  world().setTimeScale(0.0f);
  game->seconds(5.0f);
  world().setTimeScale(1.0f);
  // A timer running on real time would read about 6 here; the five frozen seconds must add
  // nothing.
  EXPECT_NEAR(ui().timer, 1.0f, 0.05f);
}

TEST_F(UIManagerTest, ReloadingTheMenuDoesNotDuplicateTheHud) {
  for (int i = 0; i < 3; ++i) {
    press("StartButton4");
    game->frames(2);
    press("homeButton");
    game->frames(2);
  }
  EXPECT_EQ(world().findComponents<UIManager>(true).size(), 1u);
  int canvases = 0, characters = 0;
  // Looks at the direct children of the roots and counts by name, since a lookup by name could not
  // reveal a second copy.
  for (eng::GameObject* r : world().roots())
    for (eng::GameObject* c : r->children()) {
      canvases += c->name() == "Canvas_kv_game";
      characters += c->name() == "kivora child_girl_boy_rr";
    }
  EXPECT_EQ(canvases, 1);
  EXPECT_EQ(characters, 1);
}

TEST_F(UIManagerTest, EachGameSetsItsHud) {
  struct Case {
    const char* button;
    int scene;
    bool key, photo, score, joystick;  // shown in the game
  };
  const Case cases[] = {
      {.button = "StartButton1", .scene = 2, .key = false, .photo = true, .score = false, .joystick = true},
      {.button = "StartButton2", .scene = 3, .key = true, .photo = false, .score = false, .joystick = true},
      {.button = "StartButton3", .scene = 4, .key = false, .photo = false, .score = true, .joystick = false},
      {.button = "StartButton4", .scene = 5, .key = false, .photo = false, .score = false, .joystick = false},
      {.button = "StartButton5", .scene = 6, .key = false, .photo = false, .score = false, .joystick = true},
      {.button = "decorationButton", .scene = 7, .key = false, .photo = false, .score = false, .joystick = false}};
  // The cases share one running game, so anything a game leaves switched on after home shows up as
  // a failure in a later case.
  for (const Case& c : cases) {
    ASSERT_TRUE(press(c.button)) << c.button;
    game->frames(2);
    EXPECT_EQ(world().activeSceneIndex(), c.scene) << c.button;
    EXPECT_EQ(shown("keyObject"), c.key) << c.button;
    EXPECT_EQ(shown("takePhotoButton"), c.photo) << c.button;
    EXPECT_EQ(shown("scoreObject"), c.score) << c.button;
    EXPECT_EQ(shown("joystick"), c.joystick) << c.button;
    EXPECT_TRUE(shown("homeButton"));
    EXPECT_FALSE(shown("mainMenuPanel"));
    EXPECT_FALSE(shown("customizeButton"));
    press("homeButton");
    game->frames(2);
    EXPECT_TRUE(shown("mainMenuPanel"));
    EXPECT_FALSE(shown("homeButton"));
  }
}

TEST_F(UIManagerTest, TheConstructionJoystickIsSmallUntilHome) {
  press("StartButton5");
  game->frames(2);
  // The pointer is kept across the return to the menu, so the check relies on the same joystick
  // object outliving the scene change.
  eng::GameObject* knob = find("joystick")->child(0);
  EXPECT_FLOAT_EQ(knob->transform().localScale().x, 0.4f);
  EXPECT_TRUE(shown("constructionUpperPanel"));
  EXPECT_TRUE(shown("constructUpgradeButton"));
  press("homeButton");
  game->frames(2);
  EXPECT_FLOAT_EQ(knob->transform().localScale().x, 1.0f);
  EXPECT_FALSE(shown("constructionUpperPanel"));
}

TEST_F(UIManagerTest, HomeStripsTheCharacterToItsModel) {
  press("StartButton2");
  game->frames(2);
  eng::GameObject* player = world().find("kivora child_girl_boy_rr");
  ASSERT_NE(player, nullptr);
  // A component type the shell cannot know, so the test passes only if stripping does not work
  // from a list of known types.
  struct Extra : eng::Component {};
  player->addComponent<Extra>();
  player->addComponent<eng::RigidBody>();
  world().createObject("carried", player);
  world().createObject("carried2", player);
  // Moved away so that the x of -4.6 below proves home puts the character back.
  player->transform().setPosition({5, 5, 5});
  press("homeButton");
  game->frames(2);
  EXPECT_EQ(player->childCount(), 3u);
  // With a single component left that must be the Animator, both Extra and the RigidBody are gone.
  ASSERT_EQ(player->components().size(), 1u);
  EXPECT_NE(player->getComponent<eng::Animator>(), nullptr);
  EXPECT_EQ(player->getComponent<eng::Animator>()->controllerPath(), "Animator/kv_child_animator_main");
  EXPECT_FLOAT_EQ(player->transform().position().x, -4.6f);
  EXPECT_FLOAT_EQ(player->transform().localScale().x, 25.0f);
}

TEST_F(UIManagerTest, CustomizeShowsTheChosenCharacterAndTheSwitchesRememberIt) {
  press("customizeButton");
  EXPECT_TRUE(shown("clothesPanel"));
  EXPECT_TRUE(shown("switchGirlButton"));
  EXPECT_FALSE(shown("chapterPanel"));
  EXPECT_TRUE(shown("girlCharacter"));
  press("switchBoyButton");
  // The stored value is 1 for the boy and 0 for the girl.
  EXPECT_EQ(store().getInt("Gender"), 1);
  EXPECT_TRUE(shown("boyCharacter"));
  EXPECT_FALSE(shown("girlCharacter"));
  press("switchGirlButton");
  EXPECT_EQ(store().getInt("Gender"), 0);
  EXPECT_TRUE(shown("girlCharacter"));
}

TEST_F(UIManagerTest, ANewHighScoreBannerGrowsStaysAndShrinks) {
  press("StartButton3");
  game->frames(2);
  // Called directly, so no run has to be played; true marks a new record and brings up the banner.
  ui().OnHighScoreChanged(42, true);
  EXPECT_TRUE(shown("highScoreObject"));
  EXPECT_EQ(text("highScoreValue"), "42");
  EXPECT_EQ(text("highScoreText"), "42");
  game->seconds(1.05f);
  EXPECT_NEAR(find("highScoreObject")->transform().localScale().x, 1.0f, 1e-3f);
  // Now 3.05 s in, the banner must still be up; 0.6 s later, at 3.65 s, it must be hidden.
  game->seconds(2.0f);
  EXPECT_TRUE(shown("highScoreObject"));
  game->seconds(0.6f);
  EXPECT_FALSE(shown("highScoreObject"));
  // With false the score text still changes to 43, but the banner stays hidden.
  ui().OnHighScoreChanged(43, false);
  EXPECT_FALSE(shown("highScoreObject"));
  EXPECT_EQ(text("highScoreText"), "43");
}

}  // namespace
}  // namespace shell::testing
