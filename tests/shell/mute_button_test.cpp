/*
 * Checks that the mute switch belongs to one world, that the button's picture keeps up with it,
 * and that the choice outlasts the game that made it. One test steps a bare world by hand, with
 * nothing but a canvas and the button put into it. The other starts whole games one after another
 * on the same save file; a press in one game reaches the next through that file, so each game is
 * destroyed before its successor is launched.
 */
#include "shell/mute_button.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/scene/world.h"
#include "engine/ui/builder.h"
#include "engine/ui/ui.h"
#include "harness.h"
#include "shell/game.h"
#include "tests/support/temp_dir.h"

namespace shell {
namespace {

TEST(MuteButtonTest, APressFlipsTheWorldsSwitchAndThePictureFollowsIt) {
  eng::World world;
  eng::GameObject& canvas = eng::ui::canvas(world, "hud");
  eng::GameObject& button = addMuteButton(canvas);
  EXPECT_EQ(button.name(), "muteButton");
  auto* image = button.getComponent<eng::Image>();
  // The picture is read after a step here and after both later changes, so it may trail the switch
  // by a frame.
  world.step(1.0f / 60.0f);
  EXPECT_EQ(image->sprite, "icon/sound");
  ASSERT_TRUE(button.getComponent<eng::Button>()->click());
  world.step(1.0f / 60.0f);
  EXPECT_TRUE(eng::AudioClips::of(world).muted());
  EXPECT_EQ(image->sprite, "icon/mute");
  // Unmuted from elsewhere (a settings switch): the picture follows.
  eng::AudioClips::of(world).setMuted(false);
  world.step(1.0f / 60.0f);
  EXPECT_EQ(image->sprite, "icon/sound");
  // Another world's switch is its own.
  eng::World other;
  EXPECT_FALSE(eng::AudioClips::of(other).muted());
}

// The switch outlives a restart: a game on the same save starts muted, and a
// damaged saved value (a word, a float, an odd number) starts with sound on.
TEST(MuteButtonTest, TheSwitchIsRememberedAcrossARestartAndADamagedValueMeansSound) {
  testsupport::TempDir dir;
  // The callback runs once the constructor has made the store but ahead of boot, so a planted
  // value is in place when the game starts. The lambda returns a game, which rules out ASSERT: its
  // bare return would not compile here.
  const auto launch = [&](const std::function<void(eng::Store&)>& before = {}) {
    Game::Options o;
    o.settings = shell::testing::quietSettings();
    o.settings.paths.saveFile = dir.path("save.db");
    o.analyticsInMemory = true;
    auto game = std::make_unique<Game>(std::move(o));
    if (before) before(game->world().store());
    game->boot();
    EXPECT_TRUE(game->runUntil([&] { return game->world().activeSceneIndex() == 1; }, 5.0f));
    game->frames(2);
    return game;
  };
  {
    auto game = launch();
    EXPECT_FALSE(eng::AudioClips::of(game->world()).muted());
    ASSERT_TRUE(game->world().find("muteButton")->getComponent<eng::Button>()->click());
  }
  {
    auto game = launch();
    EXPECT_TRUE(eng::AudioClips::of(game->world()).muted()) << "muted before the restart";
    game->frames(1);
    EXPECT_EQ(game->world().find("muteButton")->getComponent<eng::Image>()->sprite, "icon/mute");
    ASSERT_TRUE(game->world().find("muteButton")->getComponent<eng::Button>()->click());
  }
  // The temporary game lives to the end of this full expression, so its world is still there when
  // muted() is read.
  EXPECT_FALSE(eng::AudioClips::of(launch()->world()).muted()) << "unmuted before the restart";

  struct Damaged {
    const char* what;
    std::function<void(eng::Store&)> plant;
  };
  // From the second row on, the planted value replaces the 1 that the press in the row before
  // saved. The -7 has the right type and is not zero, yet it must not count as muted.
  const Damaged damaged[] = {
      {"a word", [](eng::Store& s) { s.setString(keys::muted, "yes"); }},
      {"a float", [](eng::Store& s) { s.setFloat(keys::muted, 0.5f); }},
      {"an odd number", [](eng::Store& s) { s.setInt(keys::muted, -7); }},
  };
  for (const Damaged& d : damaged) {
    SCOPED_TRACE(d.what);
    auto game = launch(d.plant);
    EXPECT_FALSE(eng::AudioClips::of(game->world()).muted());
    ASSERT_TRUE(game->world().find("muteButton")->getComponent<eng::Button>()->click());
    EXPECT_EQ(game->world().store().getInt(keys::muted), 1) << "a press writes a clean value";
  }
}

}  // namespace
}  // namespace shell
