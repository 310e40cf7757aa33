// Sound and particle data. An AudioSource plays one clip at a time by name;
// a ParticleSystem plays a burst. Headless they keep time so isPlaying() is
// observable; the window backend turns them into sound and pictures.
#pragma once

#include <map>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace eng {

// Lengths of the clips the game names (seconds); unknown clips last
// kDefaultClipSeconds.
class AudioClips {
 public:
  static constexpr float kDefaultClipSeconds = 0.5f;
  static void setLength(const std::string& clip, float seconds);
  static float length(const std::string& clip);
  static bool muted();
  static void setMuted(bool muted);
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
