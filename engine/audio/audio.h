// Sound and particle data. An AudioSource plays one clip at a time by name;
// a ParticleSystem plays a burst. Headless they keep time so isPlaying() is
// observable; the window backend turns them into sound and pictures.
#pragma once

#include <map>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace eng {

class World;

// What a clip sounds like. There are no sound files: a backend synthesises
// each kind (the window's mixer), so the game names a clip and says which
// kind it is. A clip nobody described plays a short tune of its own.
enum class Sound { Tune, Click, Pop, Coin, Chime, Whoosh, Cheer, Spray, Boing, Jump, Knock, No };

// The clips of one world: their sounds and lengths, filled by the shell and
// each game at install time, and the mute switch.
class AudioClips {
 public:
  static constexpr float kDefaultClipSeconds = 0.5f;
  struct Clip {
    Sound sound = Sound::Tune;
    float seconds = kDefaultClipSeconds;
  };

  static AudioClips& of(World& world);
  static const AudioClips* find(const World& world);

  // Describes `clip`; adding it again replaces the description.
  void add(const std::string& clip, Sound sound, float seconds = kDefaultClipSeconds);
  // Sets the length a clip plays for, keeping its sound.
  void setLength(const std::string& clip, float seconds);
  float length(const std::string& clip) const;
  Sound sound(const std::string& clip) const;
  bool described(const std::string& clip) const { return clips_.count(clip) > 0; }

  // While muted nothing new sounds and what plays falls silent.
  bool muted() const { return muted_; }
  void setMuted(bool muted) { muted_ = muted; }

  // The parents' volumes, 0 to 1 (anything else is clamped; NaN counts as
  // full): tunes are the music, every other sound an effect. What plays
  // follows a change at once. Independent of the mute switch.
  static float clampVolume(float volume);
  float musicVolume() const { return musicVolume_; }
  float effectsVolume() const { return effectsVolume_; }
  void setMusicVolume(float volume) { musicVolume_ = clampVolume(volume); }
  void setEffectsVolume(float volume) { effectsVolume_ = clampVolume(volume); }
  bool isMusic(const std::string& clip) const { return sound(clip) == Sound::Tune; }

 private:
  std::map<std::string, Clip, std::less<>> clips_;
  bool muted_ = false;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
};

class AudioSource : public Component {
 public:
  std::string clip;
  float volume = 1.0f;
  bool loop = false;

  // Plays `clip` from its start, cutting off what was playing.
  void play();
  void stop() { playing_ = false; }
  bool isPlaying() const;
  int playCount() const { return plays_; }
  // Bumped on every play so a backend can tell a restart from a long sound.
  uint64_t playSerial() const { return serial_; }
  double startedAt() const { return startedAt_; }

 private:
  bool playing_ = false;
  int plays_ = 0;
  uint64_t serial_ = 0;
  double startedAt_ = 0.0;
};

class ParticleSystem : public Component {
 public:
  float duration = 1.0f;
  Color color = Color::rgb(0xffd84a);
  int burstCount = 24;
  bool playOnCreate = false;

  void play();
  void stop() { playing_ = false; }
  bool isPlaying() const;
  int playCount() const { return plays_; }
  double startedAt() const { return startedAt_; }

 protected:
  void onCreate() override {
    if (playOnCreate) play();
  }

 private:
  bool playing_ = false;
  int plays_ = 0;
  double startedAt_ = 0.0;
};

}  // namespace eng
