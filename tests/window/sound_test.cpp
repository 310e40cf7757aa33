// The synthesised sounds and the mixer that plays the scenes' audio sources.
#include "window/sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/world.h"
#include "engine/ui/builder.h"
#include "engine/ui/ui.h"

namespace window {
using eng::AudioClips;
using eng::AudioSource;
using eng::Button;
using eng::GameObject;
using eng::Image;
using eng::makeMemoryStore;
using eng::World;
namespace {

// The peak absolute sample, so one loud sample is enough: {0.2, -0.7} gives 0.7. An empty buffer
// gives 0 and reads as silence.
float loudness(const std::vector<float>& s) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  return peak;
}

// This list is kept by hand: the test below covers a sound only if it is listed here.
constexpr eng::Sound kSounds[] = {eng::Sound::Tune,  eng::Sound::Click,  eng::Sound::Pop,   eng::Sound::Coin,
                                  eng::Sound::Chime, eng::Sound::Whoosh, eng::Sound::Cheer, eng::Sound::Spray,
                                  eng::Sound::Boing, eng::Sound::Jump,   eng::Sound::Knock, eng::Sound::No};

TEST(SoundTest, EverySoundIsAudibleShortAndNeverClips) {
  for (eng::Sound sound : kSounds) {
    SCOPED_TRACE(static_cast<int>(sound));
    const std::vector<float> s = synthesize(sound, "clip");
    ASSERT_FALSE(s.empty());
    EXPECT_LT(s.size(), static_cast<size_t>(2 * kSampleRate)) << "short";
    EXPECT_GT(loudness(s), 0.1f) << "audible";
    EXPECT_LE(loudness(s), 1.0f);
    // Compared sample for sample, so any noise in a sound has to be repeatable from one call to
    // the next.
    EXPECT_EQ(synthesize(sound, "clip"), s) << "the same clip always sounds the same";
  }
  // Starting b at a + 1 compares each of the 66 pairs once and never a sound with itself.
  for (size_t a = 0; a < std::size(kSounds); ++a)
    for (size_t b = a + 1; b < std::size(kSounds); ++b)
      EXPECT_NE(synthesize(kSounds[a], "clip"), synthesize(kSounds[b], "clip")) << a << " and " << b;
  // Clips nobody described get tunes of their own.
  EXPECT_NE(synthesize(eng::Sound::Tune, "rideStarts"), synthesize(eng::Sound::Tune, "doorOpensSlowly_2"));
}

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioClips& clips = AudioClips::of(world);
    clips.add("coin", eng::Sound::Coin);
    clips.add("cheer", eng::Sound::Cheer, 1.3f);
    clips.add("chime", eng::Sound::Chime);
    clips.add("click", eng::Sound::Click, 0.06f);
    // The world owns the component; the fixture only borrows the pointer.
    source = &world.createObject("speaker").addComponent<AudioSource>();
    source->clip = "coin";
  }
  void setMuted(bool muted) { AudioClips::of(world).setMuted(muted); }
  // One frame: the world steps, the mixer follows, then `seconds` of sound are mixed.
  std::vector<float> frame(float seconds = 0.02f) {
    // The order matters: the mixer reads the scene only in update, so a play or stop made since
    // the last frame is heard in this frame's samples.
    world.step(1.0f / 60.0f);
    mixer.update(world);
    // Zero seconds gives an empty buffer: voices still start, but none of their samples are used
    // up.
    std::vector<float> out(static_cast<size_t>(seconds * kSampleRate));
    mixer.mix(out.data(), static_cast<int>(out.size()));
    return out;
  }
  // Declared before the mixer, so the world is destroyed after it.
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

// Each way of ending a voice must fade it out and free it, whether or not it loops.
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
    // Drops voices left by the previous case, so the counts below belong to this one.
    mixer.reset();
    // Each case needs its own object, since one is deactivated and another destroyed. After
    // c.end(s) the reference may be dead and is not used again.
    AudioSource& s = world.createObject(c.name).addComponent<AudioSource>();
    s.clip = "chime";
    s.loop = c.loop;
    s.play();
    frame();
    ASSERT_EQ(mixer.voiceCount(), 1);
    c.end(s);
    // The fade-out may still be heard in this buffer, so silence is checked only in the next one.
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
  // Half a second is about eight lengths of the 0.06 clip; without the loop the voice would have
  // ended and the count below would be 0.
  EXPECT_GT(loudness(frame(0.5f)), 0.05f);
  EXPECT_EQ(mixer.voiceCount(), 1);
}

TEST_F(MixerTest, MutedNothingStartsAndWhatPlaysFallsSilent) {
  source->clip = "cheer";
  source->play();
  frame();
  setMuted(true);
  frame(0.1f);
  EXPECT_EQ(loudness(frame()), 0.0f);
  // A play made while muted is dropped, not kept for later: no voice exists afterwards, and sound
  // returns only with the new play after unmuting.
  source->play();
  EXPECT_EQ(loudness(frame()), 0.0f);
  EXPECT_EQ(mixer.voiceCount(), 0);
  setMuted(false);
  source->play();
  EXPECT_GT(loudness(frame()), 0.05f);
}

TEST_F(MixerTest, AClipSoundsAsItsWorldDescribesIt) {
  AudioSource& other = world.createObject("other").addComponent<AudioSource>();
  other.clip = "mystery";
  other.play();
  frame();
  std::vector<float> heard(static_cast<size_t>(0.2f * kSampleRate));
  mixer.reset();
  other.play();
  // Starts the voice without mixing, so the recording begins at the clip's first sample. The
  // second recording starts the same way, which leaves the clip's description as the only
  // difference.
  frame(0.0f);
  mixer.mix(heard.data(), static_cast<int>(heard.size()));
  // Undescribed: a tune of its own. Described as a coin: the coin sound.
  AudioClips::of(world).add("mystery", eng::Sound::Coin);
  std::vector<float> described(heard.size());
  mixer.reset();
  other.play();
  frame(0.0f);
  mixer.mix(described.data(), static_cast<int>(described.size()));
  EXPECT_NE(heard, described);
  EXPECT_GT(loudness(described), 0.05f);
}

}  // namespace
}  // namespace window

namespace window {
namespace {

class MixerVolumeTest : public MixerTest {
 protected:
  // Records a clip from its first sample and switches the volumes after changeAt samples. With the
  // defaults nothing is mixed before the switch and both volumes stay at 1, which gives the
  // full-volume reference.
  std::vector<float> mixFromStart(AudioSource& s, size_t samples, size_t changeAt = 0, float music = 1.0f,
                                  float effects = 1.0f) {
    mixer.reset();
    s.play();
    world.step(1.0f / 60.0f);
    mixer.update(world);
    std::vector<float> out(samples);
    mixer.mix(out.data(), static_cast<int>(changeAt));
    AudioClips::of(world).setMusicVolume(music);
    AudioClips::of(world).setEffectsVolume(effects);
    // Hands the new volumes to the voice already sounding, with no new play or world step.
    mixer.update(world);
    mixer.mix(out.data() + changeAt, static_cast<int>(samples - changeAt));
    // The settings live in the world shared by all cases; left changed, they would scale the next
    // reference recording.
    AudioClips::of(world).setMusicVolume(1.0f);
    AudioClips::of(world).setEffectsVolume(1.0f);
    return out;
  }
};

TEST_F(MixerVolumeTest, MusicAndEffectsFollowTheirOwnVolumeEvenWhileSounding) {
  AudioClips::of(world).add("jingle", eng::Sound::Tune, 1.0f);
  // The factor is the one volume that should apply. The other volume always differs from it, so
  // mixing up the two would fail.
  const struct {
    const char* clip;
    float music, effects, factor;
  } cases[] = {
      {"jingle", 0.5f, 0.0f, 0.5f},  // a tune is music: the effects volume does not touch it
      {"cheer", 0.0f, 0.3f, 0.3f},   // every other sound is an effect
      {"cheer", 1.0f, 0.0f, 0.0f},
  };
  const size_t samples = static_cast<size_t>(0.3f * kSampleRate), changeAt = samples / 3;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.clip) + " music " + std::to_string(c.music) + " effects " + std::to_string(c.effects));
    source->clip = c.clip;
    const std::vector<float> full = mixFromStart(*source, samples);
    ASSERT_GT(loudness(full), 0.05f);
    const std::vector<float> changed = mixFromStart(*source, samples, changeAt, c.music, c.effects);
    for (size_t i = 0; i < changeAt; ++i) ASSERT_FLOAT_EQ(changed[i], full[i]) << "before the change, sample " << i;
    // The mixer's soft limiter bends loud samples; undone, the voice is scaled exactly.
    const auto unbent = [](float v) { return std::atanh(v * 1.6f); };
    // Example: a voice at 1.0 leaves the limiter as tanh(1) / 1.6 = 0.476, at half volume as
    // tanh(0.5) / 1.6 = 0.289, not 0.238. Comparing raw samples would therefore fail. The new
    // volume must hold from sample changeAt itself, without a ramp.
    for (size_t i = changeAt; i < samples; ++i)
      ASSERT_NEAR(unbent(changed[i]), unbent(full[i]) * c.factor, 1e-4f) << "after the change, sample " << i;
  }
}

}  // namespace
}  // namespace window
