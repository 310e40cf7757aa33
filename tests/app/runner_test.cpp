// Scripts played through the runner on a headless session: touches reach the
// game through the input system, expectations fail with their line, a
// restart relaunches on the same save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "app/play.h"
#include "app/runner.h"
#include "app/state_text.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui.h"
#include "shell/ads_manager.h"

namespace app {
namespace {

// The save of one test: it outlives each launch, as a file would.
class SharedStore final : public eng::Store {
 public:
  // Every call is forwarded to the shared inner store and nothing is cached here. A session can
  // therefore own and destroy its wrapper while the data stays with whoever else holds the inner
  // store, here the fixture's `save`.
  explicit SharedStore(std::shared_ptr<eng::Store> store) : inner(std::move(store)) {}
  bool hasKey(std::string_view key) const override { return inner->hasKey(key); }
  int32_t getInt(std::string_view key) const override { return inner->getInt(key); }
  float getFloat(std::string_view key) const override { return inner->getFloat(key); }
  std::string getString(std::string_view key) const override { return inner->getString(key); }
  void setInt(std::string_view key, int32_t value) override { inner->setInt(key, value); }
  void setFloat(std::string_view key, float value) override { inner->setFloat(key, value); }
  void setString(std::string_view key, std::string_view value) override { inner->setString(key, value); }
  void deleteKey(std::string_view key) override { inner->deleteKey(key); }
  void deleteAll() override { inner->deleteAll(); }
  std::vector<std::pair<std::string, eng::StoreValue>> entries() const override { return inner->entries(); }

 private:
  std::shared_ptr<eng::Store> inner;
};

// The defaults, but with an advert fill delay of 0.1 s, so the `wait 1` in AdvertEnds is ample
// time for a video to be ready.
platform::Settings quietSettings() {
  platform::Settings s = platform::defaultSettings();
  s.ads.fillDelaySeconds = 0.1;
  return s;
}

// What the game sees of the pointer (and the joystick) on each frame.
struct Sample {
  // `pressed` and `released` mark the single frame where the pointer changes, while `held` is a
  // state that lasts. A tap gives pressed and held on its first frame, then released and not held
  // on the next.
  bool pressed = false, held = false, released = false;
  eng::Vec2 position{0.0f};
  eng::Vec2 axes{0.0f};
};

class InputProbe : public eng::Component {
 public:
  // Not owned, and used without a check on every tick, so it must be set as the component is
  // added; `probe()` does this in the `addComponentWith` callback.
  std::vector<Sample>* samples = nullptr;

 protected:
  // Adds exactly one sample per tick, so the tests can read the vector's size as the number of
  // frames a command took.
  void onTick() override {
    const eng::Input& in = world().input();
    Sample s{in.pointerPressed(), in.pointerHeld(), in.pointerReleased(), in.pointerPosition(), {}};
    // Where no joystick is found the axes stay at zero, so a zero alone does not prove that a
    // stick was let go.
    if (auto* stick = world().findComponent<eng::Joystick>()) s.axes = {stick->horizontal(), stick->vertical()};
    samples->push_back(s);
  }
};

class RunnerTest : public ::testing::Test {
 protected:
  RunnerTest() { start(quietSettings()); }

  // Builds and launches a session on the fixture's `save`. The constructor has already done this
  // once; a test that needs other settings calls it again, and whatever the first launch saved is
  // still there.
  void start(platform::Settings settings) {
    // The old session must be gone before the new one is made, so that two never use the same save
    // and error stream at once.
    session.reset();
    Session::Options options;
    options.settings = std::move(settings);
    // Each call hands out a new wrapper around the same `save`, which is what lets a stored key
    // outlive a restart. The lambda holds `this`, so the fixture has to outlive the session.
    options.openStore = [this] { return std::make_unique<SharedStore>(save); };
    options.analyticsInMemory = true;
    options.errors = &errors;
    session = std::make_unique<Session>(std::move(options));
    session->launch();
  }

  // Runs a script and returns its result without judging it, for tests that expect a failure. A
  // script that does not parse also fails the test itself, so a typing mistake cannot pass for the
  // failure a test is looking for.
  RunResult run(std::string_view text) {
    auto parsed = parseScript(text);
    if (auto* error = std::get_if<ScriptError>(&parsed)) {
      ADD_FAILURE() << error->message("script");
      return RunResult{false, error->line, error->reason};
    }
    // The runner is new for each call but the session is not: a second script carries on in the
    // scene, save and world the first one left.
    ScriptRunner runner(*session, out);
    return runner.run(std::get<Script>(parsed));
  }

  // For scripts that must succeed. The check is an EXPECT, so the test goes on after a failure and
  // later checks may fail as a result.
  void play(std::string_view text) {
    const RunResult result = run(text);
    EXPECT_TRUE(result.ok) << result.message("script") << "\n in:\n" << text;
  }

  // Call it once the wanted scene is open, just before the command to be measured, or the frames
  // spent waiting are counted too. The reference is to the fixture's vector itself, so it stays
  // valid as samples are added.
  std::vector<Sample>& probe() {
    eng::GameObject& o = world().createObject("probe");
    o.addComponentWith<InputProbe>([this](InputProbe& p) { p.samples = &samples; });
    return samples;
  }

  // Asked of the session each time instead of being kept, because `start` replaces the session.
  eng::World& world() { return session->world(); }
  // The object must exist and have a RectTransform; neither is checked.
  eng::Vec2 centreOf(const char* name) {
    return world().find(name)->getComponent<eng::RectTransform>()->screenRect().center();
  }

  std::shared_ptr<eng::Store> save = eng::makeMemoryStore();
  std::ostringstream out, errors;
  std::vector<Sample> samples;
  // Declared last so that it is destroyed first, while the save, streams and samples it may still
  // reach are alive.
  std::unique_ptr<Session> session;
};

TEST_F(RunnerTest, MenuToAGameAndHome) {
  play(R"(
    wait-scene 1
    expect firstLevel 1
    press StartButton4
    wait-scene 5 5
    expect-active homeButton true
    wait 2
    press homeButton
    wait-scene 1 5
    expect-children "kivora child_girl_boy_rr" 3
    expect-active mainMenuPanel true
  )");
  const auto& events = session->game().analytics().events();
  // Stops the test here if there are too few events, since `size() - 2` is unsigned and would wrap
  // round to a huge index.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2].name, "Level 5");
  EXPECT_EQ(events.back().type, platform::AnalyticsEventType::ProgressionComplete);
  EXPECT_EQ(events.back().score, 2) << "the visit's whole seconds";
}

// The script begins straight after the launch, in scene 0, so the first wait has to span the boot.
// The wait of 0 s passes because `homeButton` is already inactive when it is asked.
TEST_F(RunnerTest, WaitActiveWaitsForAnObjectThatIsNotThereYet) {
  // The menu's objects are made by the menu scene, which the boot loads later.
  play(
      "wait-active mainMenuPanel true 10\nexpect-scene 1\nwait-active homeButton false 0\nexpect-active chapterPanel "
      "true");
}

TEST_F(RunnerTest, WaitSceneReturnsOnceTheSceneHasStarted) {
  // The menu's buttons get their listeners when the menu starts; a press
  // right after wait-scene must reach them.
  play("wait-scene 1\npress StartButton1\nframes 1\nexpect-scene 2");
}

TEST_F(RunnerTest, TheFirstFailureStopsTheScriptWithItsLine) {
  const RunResult result = run("wait-scene 1\n\n# coins\nexpect coin 5\nset marker int 1\n");
  EXPECT_FALSE(result.ok);
  // Blank lines and comments count as lines: the wait is 1, the blank 2, `# coins` 3 and the
  // failing expectation 4.
  EXPECT_EQ(result.line, 4);
  EXPECT_EQ(result.reason, "coin is '0' (int), expected '5'");
  EXPECT_EQ(result.message("s.kvs"), "s.kvs:4: coin is '0' (int), expected '5'");
  // The fifth line would have set this key, so its absence shows that the script stopped at the
  // fourth.
  EXPECT_FALSE(world().store().hasKey("marker"));
}

struct FailureCase {
  const char* script;  // its last line fails
  const char* reason;
};

class RunnerFailures : public RunnerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RunnerFailures, SayWhatIsWrong) {
  const FailureCase& c = GetParam();
  const RunResult result = run(c.script);
  ASSERT_FALSE(result.ok) << c.script;
  EXPECT_EQ(result.line, static_cast<int>(std::count(c.script, c.script + std::strlen(c.script), '\n')) + 1);
  EXPECT_EQ(result.reason, c.reason);
}

// Cases without `wait-scene 1` run in the boot scene, the others in the menu or beyond. The
// reasons are matched word for word, so rewording a message in the runner means changing it here.
// Values are compared as text: 20 and 20.0 differ.
INSTANTIATE_TEST_SUITE_P(
    Runner, RunnerFailures,
    ::testing::Values(
        FailureCase{"expect nothing 1", "no key 'nothing' in the saved state (expected '1')"},
        FailureCase{"wait-scene 1\nexpect woodCapacity 20.0", "woodCapacity is '20' (int), expected '20.0'"},
        FailureCase{"wait-scene 1\nexpect-missing coin", "coin is in the saved state: '0'"},
        FailureCase{"expect-scene 1", "the scene is 0, expected 1"},
        FailureCase{"wait-scene 3 1", "scene 3 did not open within 1 s (the scene is 1)"},
        FailureCase{"press nosuch", "no object named 'nosuch'"},
        FailureCase{"press updateButton", "'updateButton' is not active"},
        FailureCase{"wait-scene 1\npress homeButton", "'homeButton' is not active"},
        FailureCase{"wait-scene 1\npress goldText", "'goldText' has no Button"},
        // The offer popup's children are the shell's own; games add theirs to other HUD objects.
        FailureCase{"wait-scene 1\npress Panel/8/99", "Panel/8 has no child 99 (it has 4)"},
        FailureCase{"wait-scene 1\npress Panel/8/closeButton", "'Panel/8/closeButton' is not active"},
        FailureCase{"wait-scene 1\npress Panel/0/nosuch", "Panel/0 has no child named 'nosuch'"},
        FailureCase{"wait-scene 1\nexpect-active Panel/8 true", "'Panel/8' is inactive, expected active"},
        FailureCase{"wait-scene 1\nwait-active Panel/8 true 0.5", "'Panel/8' did not become active within 0.5 s"},
        FailureCase{"wait-active nosuch true 0.1", "no object named 'nosuch'"},
        FailureCase{"wait-scene 1\nexpect-text StartButton1 x", "'StartButton1' has no Text or TextLabel"},
        FailureCase{"wait-scene 1\nexpect-text goldText 5", "'goldText' shows '0', expected '5'"},
        FailureCase{"wait-scene 1\nexpect-children \"kivora child_girl_boy_rr\" 4",
                    "'kivora child_girl_boy_rr' has 3 children, expected 4"},
        FailureCase{"wait-scene 1\njoystick 1 0 1", "no active joystick (an object tagged \"JoyStick\")"},
        FailureCase{"ad close", "no advert on screen"},
        FailureCase{"expect-advert interstitial", "the advert on screen is none, expected interstitial"},
        FailureCase{"expect-paused true", "the game is not paused, expected paused"},
        FailureCase{"tap 1281 10", "(1281, 10) is off the 1280x720 screen"},
        // The puzzle turns the screen to portrait.
        FailureCase{"wait-scene 1\npress StartButton4\nwait-scene 5\ntap 1000 100",
                    "(1000, 100) is off the 720x1280 screen"},
        FailureCase{"wait-scene 1\ndrag 10 10 10 -1 1", "(10, -1) is off the 1280x720 screen"},
        FailureCase{"wait-scene 1\ntap-object Panel/8", "'Panel/8' is not active"},
        FailureCase{"wait-scene 1\nteleport Panel/8 0 0 0", "'Panel/8' is not active"}));

TEST_F(RunnerTest, TapPressesOnOneFrameAndReleasesOnTheNext) {
  play("wait-scene 1");
  auto& s = probe();
  play("tap 50 60");
  ASSERT_EQ(s.size(), 2u);
  EXPECT_TRUE(s[0].pressed && s[0].held);
  EXPECT_EQ(s[0].position, eng::Vec2(50, 60));
  EXPECT_TRUE(s[1].released && !s[1].held);
}

TEST_F(RunnerTest, DragMovesEvenlyFrameByFrame) {
  play("wait-scene 1");
  auto& s = probe();
  play("drag 100 100 220 400 0.5");
  // Half a second is 30 frames at 60 a second. The steps are (220 - 100) / 30 = 4 pixels across
  // and (400 - 100) / 30 = 10 down, so sample 30 is already at the end point and sample 31
  // releases there.
  ASSERT_EQ(s.size(), 32u) << "press, 30 moves, release";
  EXPECT_TRUE(s[0].pressed);
  EXPECT_EQ(s[0].position, eng::Vec2(100, 100));
  for (std::size_t i = 1; i <= 30; ++i) {
    EXPECT_TRUE(s[i].held && !s[i].released) << i;
    EXPECT_NEAR(s[i].position.x - s[i - 1].position.x, 4.0f, 1e-3f) << i;
    EXPECT_NEAR(s[i].position.y - s[i - 1].position.y, 10.0f, 1e-3f) << i;
  }
  EXPECT_TRUE(s[31].released);
  EXPECT_EQ(s[31].position, eng::Vec2(220, 400));
}

TEST_F(RunnerTest, TouchesReachButtonsThroughTheInputSystem) {
  play("wait-scene 1");
  const eng::Vec2 button = centreOf("StartButton1");
  // Pressed on the button but released away from it: no click.
  play("drag " + std::to_string(button.x) + " " + std::to_string(button.y) + " 20 20 0.2\nframes 2\nexpect-scene 1");
  play("tap-object StartButton3\nwait-scene 4 1");
}

TEST_F(RunnerTest, TapObjectAimsWhereTheMainCameraSeesAWorldObject) {
  play("wait-scene 1");
  eng::GameObject& ball = world().createObject("ball");
  ball.transform().setPosition({1.0f, 2.0f, 3.0f});
  eng::GameObject& behind = world().createObject("behind");
  behind.transform().setPosition({0.0f, 3.0f, -30.0f});
  auto& s = probe();
  play("tap-object ball");
  ASSERT_EQ(s.size(), 2u);
  // Worked out after the tap, so it matches only if the camera and the ball stay still during the
  // tap's two frames.
  const auto seen = world().mainCamera()->worldToScreenPoint(ball.transform().position());
  ASSERT_TRUE(seen.has_value());
  EXPECT_NEAR(s[0].position.x, seen->x, 1e-3f);
  EXPECT_NEAR(s[0].position.y, seen->y, 1e-3f);
  const RunResult result = run("tap-object behind");
  EXPECT_EQ(result.reason, "'behind' is behind the main camera");
}

TEST_F(RunnerTest, JoystickHoldsTheAxesWhileThePointerIsDown) {
  play("wait-scene 1\npress StartButton2\nwait-scene 3");
  auto& s = probe();
  play("joystick 0.5 -1 0.5");
  // 0.5 s is 30 frames with the finger down, and the release takes one more. The axes must be
  // right from the very first of them and back at zero on the release frame itself, not one later.
  ASSERT_EQ(s.size(), 31u) << "30 frames held, one released";
  for (std::size_t i = 0; i < 30; ++i) {
    EXPECT_TRUE(s[i].held) << i;
    EXPECT_EQ(s[i].axes, eng::Vec2(0.5f, -1.0f)) << i;
  }
  EXPECT_TRUE(s[0].pressed);
  const eng::Rect area = world().findWithTag("JoyStick")->getComponent<eng::RectTransform>()->screenRect();
  EXPECT_TRUE(area.contains(s[0].position)) << "the finger rests on the joystick area";
  EXPECT_TRUE(s[30].released);
  EXPECT_EQ(s[30].axes, eng::Vec2(0.0f)) << "let go";
  EXPECT_FALSE(world().findComponent<eng::Joystick>()->isHeld());
}

TEST_F(RunnerTest, TeleportMovesTheBodyToo) {
  play("wait-scene 1");
  eng::GameObject& crate = world().createObject("crate");
  auto& body = crate.addComponent<eng::RigidBody>();
  // Falling would carry the crate out of the 0.001 tolerance during the frames that follow the
  // teleport.
  body.useGravity = false;
  crate.addComponent<eng::BoxCollider>();
  // The three frames after the teleport let physics run, so a body left behind at the old place
  // has a chance to show.
  play("frames 2\nteleport crate 3 4 5\nframes 3\nexpect-position crate 3 4 5 0.001");
  // The distance is the square root of 9 + 16 + 25 = 50, about 7.071068, well over the tolerance
  // of 1.
  EXPECT_EQ(run("expect-position crate 0 0 0 1").reason, "'crate' is at (3, 4, 5), 7.071068 from the expected place");
}

TEST_F(RunnerTest, SetAndExpectCompareTheStoredText) {
  play(R"(
    set speed float 0.1
    expect speed 0.1
    set note string two  words   # a comment
    expect note two  words
    set blank string ""
    expect blank ""
    set level int -3
    expect level -3
  )");
  // The two spaces inside the value are kept, while the comment and the spaces before it are
  // dropped.
  EXPECT_EQ(world().store().getString("note"), "two  words");
  EXPECT_FLOAT_EQ(world().store().getFloat("speed"), 0.1f);
}

// A scripted `set` of a total shows on the HUD at once, as a change made by
// playing does; a key that is no total leaves the labels alone.
TEST_F(RunnerTest, TheHudLabelsFollowASetTotal) {
  // `coinNote` starts with the name of a real total, so matching keys by prefix would wrongly
  // change the gold label. The last lines repeat the check inside a game, after the HUD has gone
  // through a scene change.
  play(R"(
    wait-scene 1
    expect-text goldText 0
    set coin int 500
    expect-text goldText 500
    set candy int 12
    expect-text candyText 12
    set key int 7
    expect-text keyText 7
    set coinNote int 99
    expect-text goldText 500
    press StartButton2
    wait-scene 3 5
    set key int 2
    expect-text keyText 2
  )");
}

TEST_F(RunnerTest, RestartRelaunchesOnTheSameSave) {
  play("wait-scene 1\nset coin int 9\nrestart\nexpect-scene 0\nwait-scene 1\nexpect coin 9\nexpect-text goldText 9");
  // The fixture's own launch is the first and the script's `restart` the second.
  EXPECT_EQ(session->launchCount(), 2);
  const auto& roots = world().roots();
  // A root left over from the earlier launch would make this 2.
  EXPECT_EQ(std::count_if(roots.begin(), roots.end(), [](eng::GameObject* r) { return r->name() == "kivora_root"; }), 1)
      << "the new launch has one HUD";
}

TEST_F(RunnerTest, TheOutsideWorldSurvivesARestart) {
  platform::Settings outdated = quietSettings();
  outdated.app.versionName = "1.0.3";
  start(outdated);
  // The published version stays 4 across the relaunch: the gate holds again.
  play("remote-version 4\nwait 1\nexpect-scene 0\nrestart\nwait 1\nexpect-scene 0\nexpect-active updateButton true");
  // The version gate still holds, so the script waits for scene 0; waiting for the menu would time
  // out.
  play("ad available false\nrestart\nwait-scene 0\nframes 1");
  EXPECT_FALSE(session->game().ads().isRewardedVideoAvailable());
}

TEST_F(RunnerTest, PrintsStateTreeAndAnalytics) {
  play("wait-scene 1\nprint state");
  EXPECT_EQ(out.str(), stateJson(world().store()) + "\n");
  // The runner always writes to the same stream, so it is emptied before each print that is
  // compared.
  out.str("");
  play("print tree");
  const std::string tree = out.str();
  // Each level is indented by two spaces and each line starts with the child's index; a name with
  // spaces is quoted. The leading newline in the search pins the indentation, and so the depth.
  EXPECT_NE(tree.find("\n  1 \"kivora child_girl_boy_rr\" active\n"), std::string::npos) << tree;
  EXPECT_NE(tree.find("\n      8 popupVideo inactive\n"), std::string::npos) << tree;
  EXPECT_NE(tree.find("15 joystick inactive tag=JoyStick\n"), std::string::npos) << tree;
  out.str("");
  play("print tree Panel/8/3");
  // A subtree starts again at no indentation, but its top line keeps the index it has under its
  // parent, here 3.
  EXPECT_EQ(out.str(), "3 videoButton active\n  0 multiplierText active\n");
  out.str("");
  play("press StartButton3\nwait-scene 4\nprint analytics");
  EXPECT_NE(out.str().find(R"("type":"progression","status":"start","name":"Level 4")"), std::string::npos)
      << out.str();
}

TEST_F(RunnerTest, PauseAndResumeReachTheGame) {
  play("wait-scene 1\npress StartButton1\nwait-scene 2\nwait 3");
  // Taken before the pause so that the two new events can be told from the earlier ones; the first
  // of them is at index `before`.
  const std::size_t before = session->game().analytics().events().size();
  play("pause");
  EXPECT_TRUE(world().appPaused());
  play("resume");
  EXPECT_FALSE(world().appPaused());
  const auto& events = session->game().analytics().events();
  ASSERT_EQ(events.size(), before + 2) << "a complete event on each";
  EXPECT_EQ(events[before].score, 3);
  EXPECT_EQ(events[before].name, "Level 2");
}

// The advert on screen ends at once; a rewarded video pays only with "reward".
struct AdEndCase {
  const char* command;
  int rewards;
};

class AdvertEnds : public RunnerTest, public ::testing::WithParamInterface<AdEndCase> {};

TEST_P(AdvertEnds, EndTheAdvertOnScreenNow) {
  play("wait-scene 1\nwait 1");
  int rewards = 0;
  // The handler writes to `rewards` by reference; being declared after it, `joined` is destroyed
  // first.
  auto joined =
      session->game().ads().events().rewardedVideoRewarded.join([&](const platform::Placement&) { ++rewards; });
  // Called directly, as the game would, because the script only observes and ends the advert. The
  // game must be paused while it shows and running again once it has ended.
  shell::AdsManager::ShowRewarded();
  play(std::string("frames 1\nexpect-advert rewarded\nexpect-paused true\n") + GetParam().command +
       "\nexpect-advert none\nexpect-paused false");
  EXPECT_EQ(rewards, GetParam().rewards);
}

INSTANTIATE_TEST_SUITE_P(Runner, AdvertEnds, ::testing::Values(AdEndCase{"ad reward", 1}, AdEndCase{"ad close", 0}));

TEST_F(RunnerTest, TheTourOpensEveryGameFromTheMenuAndComesHome) {
  std::ostringstream tourErrors;
  // No script runs first, so the tour itself has to get from the boot scene to the menu.
  ASSERT_EQ(playTour(*session, out, tourErrors), 0) << tourErrors.str();
  const std::string said = out.str();
  // Looks for each line anywhere in the output, so their order is not checked.
  for (const char* line :
       {"StartButton1: scene 2 (paint)", "StartButton2: scene 3 (park)", "StartButton3: scene 4 (runner)",
        "StartButton4: scene 5 (puzzle)", "StartButton5: scene 6 (construction)",
        "decorationButton: scene 7 (decoration)", "tour done"})
    EXPECT_NE(said.find(line), std::string::npos) << line << "\n" << said;
  EXPECT_EQ(world().activeSceneIndex(), 1);
}

}  // namespace
}  // namespace app
