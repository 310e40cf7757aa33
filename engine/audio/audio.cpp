#include "engine/audio/audio.h"

#include "engine/scene/world.h"

namespace eng {

namespace {
std::map<std::string, float>& lengths() {
  static std::map<std::string, float> table;
  return table;
}
bool& mutedFlag() {
  static bool muted = false;
  return muted;
}
}  // namespace

void AudioClips::setLength(const std::string& clip, float seconds) { lengths()[clip] = seconds; }

float AudioClips::length(const std::string& clip) {
  auto it = lengths().find(clip);
  return it == lengths().end() ? kDefaultClipSeconds : it->second;
}

bool AudioClips::muted() { return mutedFlag(); }
void AudioClips::setMuted(bool muted) { mutedFlag() = muted; }

void AudioSource::play() {
  playing_ = true;
  ++plays_;
  ++serial_;
  startedAt_ = world().time().unscaledTime;
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  if (loop) return true;
  return world().time().unscaledTime - startedAt_ < AudioClips::length(clip);
}

void ParticleSystem::play() {
  playing_ = true;
  ++plays_;
  startedAt_ = world().time().time;
}

bool ParticleSystem::isPlaying() const { return playing_ && world().time().time - startedAt_ < duration; }

}  // namespace eng
