/*
 * Keeps the clip table and the clocks behind isPlaying. No timer clears the playing flags: each
 * query compares the start time with the length, so a finished sound or burst simply reads as not
 * playing.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/world.h"

namespace eng {

AudioClips& AudioClips::of(World& world) { return world.context().get<AudioClips>(); }
const AudioClips* AudioClips::find(const World& world) { return world.context().find<AudioClips>(); }

// NaN is caught first because std::clamp would hand it back unchanged.
float AudioClips::clampVolume(float volume) { return std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f); }

void AudioClips::add(const std::string& clip, Sound sound, float seconds) { clips_[clip] = {sound, seconds}; }

// An undescribed clip gets an entry here, with Sound::Tune as its kind.
void AudioClips::setLength(const std::string& clip, float seconds) { clips_[clip].seconds = seconds; }

float AudioClips::length(const std::string& clip) const {
  auto it = clips_.find(clip);
  return it == clips_.end() ? kDefaultClipSeconds : it->second.seconds;
}

Sound AudioClips::sound(const std::string& clip) const {
  auto it = clips_.find(clip);
  return it == clips_.end() ? Sound::Tune : it->second.sound;
}

void AudioSource::play() {
  playing_ = true;
  ++plays_;
  ++serial_;
  startedAt_ = world().time().unscaledTime;
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  // A looping source plays until stop(), whatever the clip's length.
  if (loop) return true;
  const AudioClips* clips = AudioClips::find(world());
  const float seconds = clips ? clips->length(clip) : AudioClips::kDefaultClipSeconds;
  return world().time().unscaledTime - startedAt_ < seconds;
}

void ParticleSystem::play() {
  playing_ = true;
  ++plays_;
  // Bursts run on scaled time, while sounds use unscaled time.
  startedAt_ = world().time().time;
}

bool ParticleSystem::isPlaying() const { return playing_ && world().time().time - startedAt_ < duration; }

}  // namespace eng
