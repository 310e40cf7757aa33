// The synthesised sounds and the mixer that plays the scenes' audio sources.
#include "engine/window/sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/world.h"
#include "engine/ui/builder.h"
#include "engine/ui/ui.h"

namespace eng::window {
namespace {

float loudness(const std::vector<float>& s) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  return peak;
}

TEST(SoundTest, ClipNamesPickTheirKindOfSound) {
  const struct {
    const char* clip;
    const char* kind;
  } cases[] = {
      {"CoinPickup", "coin"},
      {"button_click", "click"},
      {"StickerPop", "pop"},
      {"purchase", "chime"},
      {"Cheer", "cheer"},
      {"whoosh", "whoosh"},
      {"sprayPaint", "spray"},
      {"obstacleHit", "boing"},
      {"trampolineJump", "jump"},
      {"construct_hammer", "knock"},
      {"puzzle/levelComplete", "cheer"},
      {"decoration/button_hit", "click"},
      {"mysteryNoise", "tune"},
      {"", "tune"},
  };
  for (const auto& c : cases) EXPECT_EQ(clipKind(c.clip), c.kind) << c.clip;
}

TEST(SoundTest, EverySoundIsAudibleShortAndNeverClips) {
  const char* clips[] = {"coin",  "click", "pop",  "chime",  "cheer",        "whoosh",
                         "spray", "hit",   "jump", "hammer", "somethingElse"};
  for (const char* clip : clips) {
    SCOPED_TRACE(clip);
    const std::vector<float> s = synthesizeClip(clip);
    ASSERT_FALSE(s.empty());
    EXPECT_LT(s.size(), static_cast<size_t>(2 * kSampleRate)) << "short";
    EXPECT_GT(loudness(s), 0.1f) << "audible";
    EXPECT_LE(loudness(s), 1.0f);
    EXPECT_EQ(synthesizeClip(clip), s) << "the same name always sounds the same";
  }
  // Unknown names get tunes of their own.
  EXPECT_NE(synthesizeClip("rideStarts"), synthesizeClip("doorOpensSlowly_2"));
}

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioClips::setMuted(false);
    source = &world.createObject("speaker").addComponent<AudioSource>();
    source->clip = "coin";
  }
  void TearDown() override { AudioClips::setMuted(false); }
  // One frame: the world steps, the mixer follows, then `seconds` of sound are mixed.
  std::vector<float> frame(float seconds = 0.02f) {
    world.step(1.0f / 60.0f);
    mixer.update(world);
    std::vector<float> out(static_cast<size_t>(seconds * kSampleRate));
    mixer.mix(out.data(), static_cast<int>(out.size()));
    return out;
  }
  World world{makeMemoryStore()};
  Mixer mixer;
  AudioSource* source = nullptr;
};

TEST_F(MixerTest, APlayIsHeardOnceAndASilentSourceIsNot) {
  EXPECT_EQ(loudness(frame()), 0.0f);
  source->play();
  EXPECT_GT(loudness(frame()), 0.05f);
  EXPECT_EQ(mixer.voiceCount(), 1);
  frame(1.0f);  // the coin sound ends
  EXPECT_EQ(mixer.voiceCount(), 0);
  EXPECT_EQ(loudness(frame()), 0.0f) << "not played again without a new play";
}

TEST_F(MixerTest, PlayingAgainCutsOffWhatTheSourceWasPlaying) {
  source->clip = "cheer";
  source->play();
  frame();
  source->play();
  frame(0.1f);  // the old voice has faded out by now
  EXPECT_EQ(mixer.voiceCount(), 1);
}

TEST_F(MixerTest, StopLoopAndGoneSourcesAreSilenced) {
  const struct {
    const char* name;
    bool loop;
    void (*end)(AudioSource&);
  } cases[] = {
      {"stopped before its end", false, [](AudioSource& s) { s.stop(); }},
      {"a loop whose object went inactive", true, [](AudioSource& s) { s.gameObject().setActive(false); }},
      {"a loop whose object was destroyed", true, [](AudioSource& s) { s.gameObject().destroy(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mixer.reset();
    AudioSource& s = world.createObject(c.name).addComponent<AudioSource>();
    s.clip = "chime";
    s.loop = c.loop;
    s.play();
    frame();
    ASSERT_EQ(mixer.voiceCount(), 1);
    c.end(s);
    frame(0.1f);
    EXPECT_EQ(mixer.voiceCount(), 0);
    EXPECT_EQ(loudness(frame()), 0.0f);
  }
}

TEST_F(MixerTest, ALoopKeepsSoundingPastItsClip) {
  source->clip = "click";  // a few hundredths of a second
  source->loop = true;
  source->play();
  frame();
  EXPECT_GT(loudness(frame(0.5f)), 0.05f);
  EXPECT_EQ(mixer.voiceCount(), 1);
}

TEST_F(MixerTest, MutedNothingStartsAndWhatPlaysFallsSilent) {
  source->clip = "cheer";
  source->play();
  frame();
  setSoundMuted(true);
  frame(0.1f);
  EXPECT_EQ(loudness(frame()), 0.0f);
  source->play();
  EXPECT_EQ(loudness(frame()), 0.0f);
  EXPECT_EQ(mixer.voiceCount(), 0);
  setSoundMuted(false);
  source->play();
  EXPECT_GT(loudness(frame()), 0.05f);
}

TEST_F(MixerTest, TheMuteButtonFlipsTheSwitchAndShowsIt) {
  GameObject& canvas = ui::canvas(world, "hud");
  GameObject& button = addMuteButton(canvas);
  EXPECT_EQ(button.name(), "muteButton");
  auto* image = button.getComponent<Image>();
  frame();
  EXPECT_EQ(image->sprite, "icon/sound");
  ASSERT_TRUE(button.getComponent<Button>()->click());
  frame();
  EXPECT_TRUE(soundMuted());
  EXPECT_EQ(image->sprite, "icon/mute");
  // Muted from elsewhere (a settings switch): the picture follows.
  setSoundMuted(false);
  frame();
  EXPECT_EQ(image->sprite, "icon/sound");
  EXPECT_TRUE(toggleSoundMuted());
  EXPECT_FALSE(toggleSoundMuted());
}

}  // namespace
}  // namespace eng::window
