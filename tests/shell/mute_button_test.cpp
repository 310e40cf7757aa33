#include "shell/mute_button.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/scene/world.h"
#include "engine/ui/builder.h"
#include "engine/ui/ui.h"

namespace shell {
namespace {

TEST(MuteButtonTest, APressFlipsTheWorldsSwitchAndThePictureFollowsIt) {
  eng::World world;
  eng::GameObject& canvas = eng::ui::canvas(world, "hud");
  eng::GameObject& button = addMuteButton(canvas);
  EXPECT_EQ(button.name(), "muteButton");
  auto* image = button.getComponent<eng::Image>();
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

}  // namespace
}  // namespace shell
