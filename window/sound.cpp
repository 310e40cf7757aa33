/*
 * Computes the game's sounds as samples and plays them. synthesize() makes a clip, Mixer::clip()
 * keeps it, Mixer::update() compares the world's audio sources with what it saw last time and
 * starts or stops voices, and Mixer::mix() sums the voices into the buffer of the device that
 * SoundDevice opens. SDL calls mix() from its own audio thread, so voices_ is shared under mutex_,
 * while the volumes and the mute flag pass through atomics. tracked_ is used without the lock, so
 * update() and reset() belong on one thread.
 */
#include "window/sound.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "window/browser_limits.h"

namespace window {

// The engine data this file draws.
using eng::AudioClips;
using eng::AudioSource;
using eng::World;

namespace {
constexpr float kTwoPi = 6.28318530718f;
constexpr float kMasterGain = 0.45f;
constexpr float kFadeSeconds = 0.03f;  // a stopped voice fades out this fast (no click)
constexpr size_t kMaxVoices = 24;

// Unlike std::hash, this gives a name the same value on every platform, so a clip keeps its tune.
uint32_t hashName(std::string_view s) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : s) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

// A mono buffer the methods add into, so overlapping notes mix. The noise starts from a fixed
// seed, which makes a clip come out the same each time.
struct Synth {
  std::vector<float> out;
  uint32_t noiseState = 22222;

  explicit Synth(float seconds) : out(static_cast<size_t>(seconds * kSampleRate), 0.0f) {}
  float noise() {
    noiseState = noiseState * 1664525u + 1013904223u;
    // The upper 24 bits give 0 to 16777215; divided by 2^23 and lowered by 1, that is -1 up to
    // just under 1.
    return static_cast<float>(noiseState >> 8) / 8388608.0f - 1.0f;
  }
  size_t at(float seconds) const {
    // Limited to the buffer at both ends, so a note running past it is cut off, not written
    // outside. Cheer relies on this: its last long note starts at 0.32 s and lasts 1 s in a buffer
    // of 1.3 s.
    return std::min(out.size(), static_cast<size_t>(std::max(seconds, 0.0f) * kSampleRate));
  }
  // A soft bell-like note: a sine with a little octave and a quick attack.
  void note(float start, float length, float freq, float gain, float decay = 6.0f, float partial = 0.25f) {
    const size_t s0 = at(start), s1 = at(start + length);
    for (size_t i = s0; i < s1; ++i) {
      const float t = static_cast<float>(i - s0) / kSampleRate;
      // The volume climbs from zero over 5 ms, so the note starts without a click, while the
      // exponential fades it: at a decay of 6 about 5% is left after half a second.
      const float env = std::min(1.0f, t / 0.005f) * std::exp(-decay * t);
      out[i] += gain * env * (std::sin(kTwoPi * freq * t) + partial * std::sin(kTwoPi * 2.0f * freq * t));
    }
  }
  // A sine sliding from f0 to f1.
  void slide(float start, float length, float f0, float f1, float gain, float decay = 4.0f) {
    const size_t s0 = at(start), s1 = at(start + length);
    float phase = 0;
    for (size_t i = s0; i < s1; ++i) {
      const float t = static_cast<float>(i - s0) / kSampleRate;
      const float u = t / length;
      const float f = f0 + (f1 - f0) * u;
      // The phase is summed sample by sample because the frequency changes. With sin(kTwoPi * f *
      // t) instead, Jump's slide from 280 to 760 Hz would end sounding like 1240 Hz.
      phase += kTwoPi * f / kSampleRate;
      const float env = std::min(1.0f, t / 0.004f) * std::exp(-decay * t);
      out[i] += gain * env * std::sin(phase);
    }
  }
  // Filtered noise with a rise-and-fall envelope; `bright` 0..1 sets the colour.
  void breath(float start, float length, float gain, float brightFrom, float brightTo) {
    const size_t s0 = at(start), s1 = at(start + length);
    float low = 0;
    for (size_t i = s0; i < s1; ++i) {
      const float u = static_cast<float>(i - s0) / static_cast<float>(std::max<size_t>(s1 - s0, 1));
      const float k = 0.02f + 0.5f * (brightFrom + (brightTo - brightFrom) * u);
      // A one-pole low-pass: a small k follows the noise slowly and leaves a dull rumble, a larger
      // one lets more hiss through. Brightness 0 to 1 gives k from 0.02 to 0.52.
      low += k * (noise() - low);
      out[i] += gain * std::sin(3.14159265f * u) * low;
    }
  }
};

// A kind with a branch returns its own clip; any other, such as Tune, falls through to the melody
// made from the name. Samples may exceed 1 here, and synthesize() clamps them.
std::vector<float> synthesizeRaw(eng::Sound kind, std::string_view name) {
  if (kind == eng::Sound::Click) {
    Synth s(0.06f);
    s.note(0, 0.06f, 1600, 0.6f, 60, 0.1f);
    return s.out;
  }
  if (kind == eng::Sound::Knock) {
    Synth s(0.5f);
    for (int i = 0; i < 3; ++i) {
      s.slide(0.16f * static_cast<float>(i), 0.12f, 260, 180, 0.7f, 30);
      s.breath(0.16f * static_cast<float>(i), 0.03f, 0.5f, 0.6f, 0.2f);
    }
    return s.out;
  }
  if (kind == eng::Sound::Pop) {
    Synth s(0.16f);
    s.slide(0, 0.16f, 900, 260, 0.8f, 18);
    return s.out;
  }
  if (kind == eng::Sound::Coin) {
    Synth s(0.42f);
    s.note(0, 0.09f, 987.8f, 0.5f, 8, 0.5f);
    s.note(0.08f, 0.34f, 1318.5f, 0.55f, 7, 0.5f);
    return s.out;
  }
  if (kind == eng::Sound::Chime) {
    Synth s(0.9f);
    const float notes[] = {1046.5f, 1318.5f, 1568.0f};
    for (int i = 0; i < 3; ++i)
      s.note(0.09f * static_cast<float>(i), 0.9f - 0.09f * static_cast<float>(i), notes[i], 0.35f, 4.5f, 0.3f);
    return s.out;
  }
  if (kind == eng::Sound::Whoosh) {
    Synth s(0.4f);
    s.breath(0, 0.4f, 1.4f, 0.05f, 0.5f);
    return s.out;
  }
  if (kind == eng::Sound::Spray) {
    Synth s(0.45f);
    s.breath(0, 0.45f, 0.6f, 0.9f, 0.9f);
    return s.out;
  }
  if (kind == eng::Sound::Jump) {
    Synth s(0.3f);
    s.slide(0, 0.3f, 280, 760, 0.6f, 6);
    return s.out;
  }
  if (kind == eng::Sound::Boing) {
    Synth s(0.4f);
    s.slide(0, 0.4f, 420, 180, 0.6f, 5);
    return s.out;
  }
  if (kind == eng::Sound::Cheer) {
    Synth s(1.3f);
    const float arp[] = {523.3f, 659.3f, 784.0f, 1046.5f, 1318.5f};
    for (int i = 0; i < 5; ++i) s.note(0.08f * static_cast<float>(i), 1.0f, arp[i], 0.28f, 3.5f, 0.3f);
    s.breath(0.1f, 1.1f, 0.35f, 0.6f, 0.3f);
    for (int i = 0; i < 6; ++i)
      s.note(0.45f + 0.11f * static_cast<float>(i), 0.2f, 2093.0f + 180.0f * static_cast<float>(i % 3), 0.08f, 16);
    return s.out;
  }
  if (kind == eng::Sound::No) {
    // A soft "uh-uh": two low notes falling, gentle, never alarming.
    Synth s(0.45f);
    s.slide(0, 0.18f, 330, 300, 0.35f, 6);
    s.slide(0.2f, 0.25f, 290, 220, 0.35f, 6);
    return s.out;
  }
  // A short tune on the major pentatonic scale, chosen by the name.
  const uint32_t h = hashName(name);
  const float scale[] = {523.3f, 587.3f, 659.3f, 784.0f, 880.0f, 1046.5f, 1174.7f};
  // The lowest bit chooses two or three notes, and note i is picked by the hash shifted right by
  // 3i + 2. A hash of 13 gives three notes: 13 >> 2 = 3 is 784 Hz, then two shifts down to 0 give
  // 523.3 Hz twice.
  const int notes = 2 + static_cast<int>(h % 2);
  // Leaves room for the last note: three notes make 0.66 s, and the third ends at 0.24 + 0.4 =
  // 0.64 s.
  Synth s(0.12f * static_cast<float>(notes) + 0.3f);
  for (int i = 0; i < notes; ++i)
    s.note(0.12f * static_cast<float>(i), 0.4f, scale[(h >> (3 * i + 2)) % 7], 0.4f, 7, 0.2f);
  return s.out;
}
}  // namespace

std::vector<float> synthesize(eng::Sound sound, std::string_view clipName) {
  std::vector<float> s = synthesizeRaw(sound, clipName);
  for (float& v : s) v = std::clamp(v, -1.0f, 1.0f);
  return s;
}

Mixer::Mixer() = default;
Mixer::~Mixer() = default;

std::shared_ptr<const std::vector<float>> Mixer::clip(const std::string& name, eng::Sound sound) {
  // The kind is part of the key because one name sounds different under another kind.
  const auto key = std::make_pair(sound, name);
  auto it = clips_.find(key);
  if (it != clips_.end()) return it->second;
  // Shared ownership lets a voice go on reading its samples independently of the cache.
  auto samples = std::make_shared<const std::vector<float>>(synthesize(sound, name));
  clips_.emplace(key, samples);
  return samples;
}

// Call with mutex_ held. This only marks the voices; mix() fades them out and removes them. The
// owner is compared as an address and not followed, so it may already be destroyed.
void Mixer::stopVoicesOf(const void* owner) {
  for (Voice& v : voices_)
    if (v.owner == owner) v.stopping = true;
}

void Mixer::update(World& world) {
  const AudioClips* clips = AudioClips::find(world);
  const bool muted = clips && clips->muted();
  const auto lengthOf = [clips](const std::string& c) {
    return clips ? clips->length(c) : AudioClips::kDefaultClipSeconds;
  };
  muted_.store(muted);
  musicVolume_.store(clips ? clips->musicVolume() : 1.0f);
  effectsVolume_.store(clips ? clips->effectsVolume() : 1.0f);
  for (auto& [ptr, t] : tracked_) {
    (void)ptr;
    // Sources met in the loop below are marked again; those still unmarked afterwards are gone or
    // disabled.
    t.seen = false;
  }
  struct Start {
    const void* owner;
    std::shared_ptr<const std::vector<float>> samples;
    float gain;
    bool music;
    bool loop;
  };
  // Collected first and applied together under the lock below, so making a new clip does not hold
  // up the audio thread.
  std::vector<Start> starts;
  std::vector<const void*> stops;

  const double now = world.time().unscaledTime;
  for (AudioSource* src : world.findComponents<AudioSource>()) {
    if (!src->enabled()) continue;
    auto it = tracked_.find(src);
    // A new source can get the address of a destroyed one. Its entry then no longer leads to this
    // pointer, and the source counts as new rather than inheriting the old serial.
    const bool isNew = it == tracked_.end() || it->second.source.get() != src;
    Tracked& t = tracked_[src];
    t.seen = true;
    const uint64_t serial = src->playSerial();
    bool start = false;
    if (isNew) {
      t.source = src;
      // A source met for the first time sounds if it is playing now.
      start = serial > 0 && src->isPlaying();
    } else if (serial != t.serial) {
      start = src->isPlaying();
      stops.push_back(src);  // a new play cuts off the old one
    } else if (!src->isPlaying() && (src->loop || now - src->startedAt() < lengthOf(src->clip))) {
      // One second into a two-second clip, a source no longer playing was stopped; at 2.5 s the
      // clip simply ended and its voice is left alone. A loop has no end of its own, so it counts
      // as stopped at any time.
      stops.push_back(src);  // stopped before its end
    }
    // Recorded even while muted, so a play that began in silence does not start late when the
    // sound returns.
    t.serial = serial;
    if (start && !muted && !src->clip.empty())
      starts.push_back({src, clip(src->clip, clips ? clips->sound(src->clip) : eng::Sound::Tune),
                        std::clamp(src->volume, 0.0f, 1.0f), clips ? clips->isMusic(src->clip) : true, src->loop});
  }
  for (auto it = tracked_.begin(); it != tracked_.end();) {
    if (!it->second.seen) {
      // Gone or inactive: a looping sound stops, a one-shot plays out.
      if (it->second.source.get() == nullptr || it->second.source->loop) stops.push_back(it->first);
      // Once forgotten, a source that is enabled again counts as new and sounds if it is playing
      // then.
      it = tracked_.erase(it);
    } else {
      ++it;
    }
  }

  std::lock_guard lock(mutex_);
  // Stops go before starts: a source played again is in both lists, and its new voice has the same
  // owner, so the other order would silence it too.
  for (const void* owner : stops) stopVoicesOf(owner);
  if (muted)
    for (Voice& v : voices_) v.stopping = true;
  for (Start& s : starts) {
    // Voices stay in the order they started, so the first is the oldest; it goes at once, without
    // a fade.
    if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
    Voice v;
    v.samples = std::move(s.samples);
    v.gain = s.gain;
    v.music = s.music;
    v.loop = s.loop;
    v.owner = s.owner;
    voices_.push_back(std::move(v));
  }
}

void Mixer::mix(float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  std::lock_guard lock(mutex_);
  const float fadeStep = 1.0f / (kFadeSeconds * kSampleRate);
  const float music = musicVolume_.load(), effects = effectsVolume_.load();
  for (Voice& v : voices_) {
    const float gain = v.gain * (v.music ? music : effects);
    const std::vector<float>& s = *v.samples;
    if (s.empty()) {
      // Marks the voice for removal below; a looping one would otherwise wrap to position 0 and
      // read a sample that does not exist.
      v.fade = 0;
      continue;
    }
    for (int i = 0; i < frames; ++i) {
      // Checked before each read, so a loop wraps in the middle of a block without a gap, while a
      // one-shot ends there.
      if (v.position >= s.size()) {
        if (!v.loop) break;
        v.position = 0;
      }
      if (v.stopping) {
        v.fade -= fadeStep;
        if (v.fade <= 0) {
          v.fade = 0;
          break;
        }
      }
      out[i] += s[v.position++] * gain * v.fade;
    }
  }
  voices_.erase(
      std::remove_if(voices_.begin(), voices_.end(),
                     [](const Voice& v) { return v.fade <= 0 || (!v.loop && v.position >= v.samples->size()); }),
      voices_.end());
  if (muted_.load()) {  // silent at once; the voices still fade out and go
    std::fill(out, out + frames, 0.0f);
    return;
  }
  // A soft limiter: many voices at once bend instead of clipping.
  for (int i = 0; i < frames; ++i) out[i] = std::tanh(out[i] * kMasterGain * 1.6f) / 1.6f;
}

int Mixer::voiceCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(voices_.size());
}

void Mixer::reset() {
  // With nothing tracked, the next update() takes every source for new, and those still playing
  // start again. The computed clips are kept.
  tracked_.clear();
  std::lock_guard lock(mutex_);
  voices_.clear();
}

void Mixer::dropOneShots() {
  std::lock_guard lock(mutex_);
  // These go without a fade. tracked_ is left as it is, so update() does not start them again.
  std::erase_if(voices_, [](const Voice& v) { return !v.loop; });
}

// The open device holds a pointer to this object for its callback, so it must be closed before the
// object goes.
SoundDevice::~SoundDevice() { close(); }

namespace {
// Whether anything could play sound here: a sound server, a sound card, or a
// driver named by the user. Without one, trying only fills the terminal with
// the audio library's complaints.
bool soundOutputLikely() {
  if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return true;
  // With an error code, a path that cannot be examined counts as absent instead of throwing.
  std::error_code ec;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
    const std::string dir = runtime;
    if (std::filesystem::exists(dir + "/pulse/native", ec) || std::filesystem::exists(dir + "/pipewire-0", ec))
      return true;
  }
  return std::filesystem::exists("/dev/snd", ec);
}
}  // namespace

bool SoundDevice::open() {
  if (device_) return true;
  if (!kInBrowser && !soundOutputLikely()) return false;  // a browser always has Web Audio
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // Remembers that audio was started here, so close() does not shut down what other code had
    // already running.
    subsystem_ = true;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &SoundDevice::callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts to what the device takes
  if (!device_) {
    // Also shuts down the subsystem if it was started above.
    close();
    return false;
  }
  // SDL opens a device paused; the callback begins to run from here.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SoundDevice::close() {
  // The device goes before its subsystem. The zeroed fields make a second close() do nothing, and
  // open() can be called again.
  if (device_) SDL_CloseAudioDevice(device_);
  device_ = 0;
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
}

void SoundDevice::callback(void* self, unsigned char* stream, int bytes) {
  auto* device = static_cast<SoundDevice*>(self);
  // SDL counts in bytes: 2048 bytes are 512 mono samples of four bytes each.
  device->mixer_.mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

}  // namespace window
