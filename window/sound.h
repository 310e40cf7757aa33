// Sound of the window backend: every clip the scenes name is synthesised in
// code from the sound the world's AudioClips give it (chimes, pops, coins,
// whooshes, a cheer, a button click, a soft "no"; a clip nobody described gets
// a pleasant short tune picked by hashing its name), and a mixer
// plays the scene's audio sources: a new play (AudioSource::playSerial) starts
// the clip from its beginning, cutting off what that source was playing; a
// stop() before the clip's end, or a looping source going away, silences it.
//
// The mixer itself needs no device (tests call mix()); SoundDevice feeds it
// to SDL's audio output. Mute is the world's switch (AudioClips::setMuted):
// while muted nothing new starts and what plays falls silent. The parents'
// music and effects volumes (AudioClips) scale every voice, those already
// sounding too, from the next mixed samples on.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/handle.h"

namespace eng {
class World;
}

namespace window {

inline constexpr int kSampleRate = 48000;

// Mono samples in [-1, 1] at kSampleRate. The same sound and name always give
// the same samples; a Tune's notes are picked by the name.
std::vector<float> synthesize(eng::Sound sound, std::string_view clipName);

class Mixer {
 public:
  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Main thread, once per frame after the game's ticks: starts and stops
  // voices for the world's active audio sources.
  void update(eng::World& world);
  // Any thread (SDL's audio thread): adds the next `frames` mono samples.
  void mix(float* out, int frames);
  // Voices sounding now (tests).
  int voiceCount() const;
  // Drops every voice and every tracked source (a new world, a closed window).
  void reset();
  // Drops the voices that play once, keeping those that loop: for sound let
  // out late (a browser's, at the first touch), where what started before
  // would otherwise all sound at that moment.
  void dropOneShots();

 private:
  struct Voice {
    std::shared_ptr<const std::vector<float>> samples;
    size_t position = 0;
    float gain = 1.0f;   // the source's own volume
    bool music = false;  // follows the music volume, else the effects volume
    bool loop = false;
    float fade = 1.0f;  // falls to 0 once stopping
    bool stopping = false;
    const void* owner = nullptr;  // the source that started it
  };
  struct Tracked {
    eng::Ref<eng::AudioSource> source;
    uint64_t serial = 0;
    bool seen = false;
  };
  std::shared_ptr<const std::vector<float>> clip(const std::string& name, eng::Sound sound);
  void stopVoicesOf(const void* owner);

  mutable std::mutex mutex_;  // guards voices_ (audio thread) only
  std::vector<Voice> voices_;
  std::atomic<bool> muted_{false};
  std::atomic<float> musicVolume_{1.0f};
  std::atomic<float> effectsVolume_{1.0f};
  std::map<const eng::AudioSource*, Tracked> tracked_;
  std::map<std::pair<eng::Sound, std::string>, std::shared_ptr<const std::vector<float>>> clips_;
};

// SDL's audio output fed by a mixer. open() fails quietly (no sound, the
// game plays on) where there is no audio device.
class SoundDevice {
 public:
  explicit SoundDevice(Mixer& mixer) : mixer_(mixer) {}
  ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;
  bool open();
  void close();
  bool isOpen() const { return device_ != 0; }

 private:
  static void callback(void* self, unsigned char* stream, int bytes);
  Mixer& mixer_;
  unsigned device_ = 0;
  bool subsystem_ = false;
};

}  // namespace window
