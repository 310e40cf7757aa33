// The runner scene, played headless from the main menu: the game is
// installed, the menu is up, and the third game button opens scene 4. A test
// may lay its own segments (plain road with what it needs on it) instead of
// the game's, and plays the way a finger does: a touch, a swerve.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "control/character_setup.h"
#include "control/player_swerve_movement.h"
#include "engine/physics/physics.h"
#include "engine/render/animator.h"
#include "engine/scene/world.h"
#include "games/runner/install.h"
#include "games/runner/obstacles.h"
#include "games/runner/path_creator.h"
#include "games/runner/path_movement.h"
#include "games/runner/pickups.h"
#include "games/runner/player_creator.h"
#include "games/runner/score_manager.h"
#include "games/runner/segments.h"
#include "shell/ads_manager.h"
#include "shell/coin_manager.h"
#include "shell/scene_index.h"
#include "tests/shell/harness.h"

namespace runner::testing {

// Pixels of finger movement that swerve the character one unit along -z.
inline constexpr float kPixelsPerUnit =
    1.0f / (control::PlayerSwerveMovement::kDefaultSideMovementSpeed * eng::kPointerAxisScale);

// A plain segment with `items` on it.
inline eng::ObjectTemplate road(std::vector<ItemPlace> items = {}) {
  return segmentTemplate({"test", std::move(items)});
}
// `count` plain segments.
inline std::vector<eng::ObjectTemplate> roads(size_t count) { return std::vector<eng::ObjectTemplate>(count, road()); }

// Records every raise of a channel with the game time it came at.
template <class... Args>
struct Recorder {
  struct Entry {
    std::tuple<Args...> values;
    double time;
  };
  std::vector<Entry> entries;
  eng::Subscription subscription;
  Recorder(eng::Channel<Args...>& channel, eng::World& world) {
    subscription = channel.join([this, &world](Args... v) { entries.push_back({{v...}, world.time().time}); });
  }
  size_t size() const { return entries.size(); }
  template <size_t I = 0>
  auto value(size_t entry) const {
    return std::get<I>(entries.at(entry).values);
  }
};

class RunnerTest : public shell::testing::GameTest {
 protected:
  void SetUp() override {
    install(world());
    toMenu();
  }
  void TearDown() override { shell::AdsManager::isGamePaused = false; }

  // Opens the runner from the menu and plays its first frame; with `paths`
  // the track is laid from those segments instead of the game's.
  void openRunner(std::vector<eng::ObjectTemplate> paths = {}) {
    ASSERT_TRUE(press("StartButton3"));
    game->frame();  // the scene loads at the end of this frame
    ASSERT_EQ(world().activeSceneIndex(), shell::scene::runner);
    if (!paths.empty()) setPaths(std::move(paths));
    game->frame();  // starts: the segments are made
  }
  // Answers the open offer by closing the popup or watching the video, as a
  // child does; plays no frame (the reload comes with the next one).
  void answerOffer(bool watch) {
    if (watch) {
      ASSERT_TRUE(press("videoButton"));
      game->frames(3);
      game->ads().endAdvertWithReward();  // paid with the next frame
    } else {
      ASSERT_TRUE(press("closeButton"));
    }
  }
  // After an answer: plays until the runner has loaded again, then its first
  // frame; with `paths` the new run is laid from those segments.
  void toNextRun(std::vector<eng::ObjectTemplate> paths = {}) {
    const uint64_t loads = world().sceneLoadCount();
    ASSERT_TRUE(game->runUntil([&] { return world().sceneLoadCount() > loads; }, 2.0f));
    ASSERT_EQ(world().activeSceneIndex(), shell::scene::runner);
    if (!paths.empty()) setPaths(std::move(paths));
    game->frame();
  }
  // Named as the game's own segments are: "segment0", "segment1" ...
  void setPaths(std::vector<eng::ObjectTemplate> paths) {
    for (size_t i = 0; i < paths.size(); ++i)
      if (paths[i].valid()) paths[i].name = "segment" + std::to_string(i);
    creator().paths = std::move(paths);
  }

  PathCreator& creator() { return *world().findComponent<PathCreator>(); }
  PathMovement& movement() { return *world().findComponent<PathMovement>(); }
  ScoreManager& scores() { return *world().findComponent<ScoreManager>(); }
  eng::GameObject& track() { return *world().find("track"); }
  eng::GameObject& player() { return *world().findAnywhere(control::kPlayerName); }
  eng::Animator& animator() { return *player().getComponent<eng::Animator>(); }
  // An object by name, or by a path "name/child/..." below a named object.
  eng::GameObject& object(const std::string& path) {
    const size_t slash = path.find('/');
    eng::GameObject* o = world().findAnywhere(path.substr(0, slash));
    if (o && slash != std::string::npos) o = o->findChild(path.substr(slash + 1));
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  shell::CoinManager& bank() { return *shell::CoinManager::Instance; }
  int coins() { return store().getInt(shell::CoinManager::coin); }
  double now() { return world().time().time; }

  // A touch on the track: pressed on one frame, lifted on the next.
  void touch(eng::Vec2 at = {360.0f, 300.0f}) {
    world().input().setPointer(true, at);
    game->frame();
    world().input().setPointer(false, at);
    game->frame();
  }
  // A finger swerving the character by `dz` along z (a touch, a move, a lift).
  void swerve(float dz) {
    const eng::Vec2 from{360.0f, 300.0f};
    world().input().setPointer(true, from);
    game->frame();
    world().input().movePointer(from + eng::Vec2{-dz * kPixelsPerUnit, 0.0f});
    game->frame();
    world().input().setPointer(false, from);
    game->frame();
  }
  // Plays until `seconds` of game time have passed; an interstitial advert
  // that opens meanwhile (they come every 45 s) is closed at once.
  void play(double seconds) {
    const double until = now() + seconds;
    while (now() + 1e-6 < until) {
      if (game->ads().currentAdvert().kind == platform::AdvertKind::Interstitial) game->ads().endAdvertWithoutReward();
      game->frame();
    }
  }
  // Plays (as play does) until `done`, for at most `seconds` of game time.
  bool playUntil(const std::function<bool()>& done, double seconds) {
    const double until = now() + seconds;
    while (!done()) {
      if (now() > until) return false;
      if (game->ads().currentAdvert().kind == platform::AdvertKind::Interstitial) game->ads().endAdvertWithoutReward();
      game->frame();
    }
    return true;
  }
  // The world x where a segment's far end stands.
  float farEnd(const eng::GameObject& segment) {
    return track()
        .transform()
        .transformPoint(segment.transform().localPosition() + eng::Vec3{PathCreator::kSegmentLength, 0.0f, 0.0f})
        .x;
  }
};

}  // namespace runner::testing
