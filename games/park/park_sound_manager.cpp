/*
 * Turns sound channels raised by the rides into playback on two audio sources. onStart binds each
 * clip member to a small callback and joins it to a channel; a raise then reaches playOn, either
 * directly or through PlaySoundDelayed. The joined subscriptions are stored in a member vector, so
 * they outlive onStart.
 */
#include "games/park/park_sound_manager.h"

#include "games/park/machine_base.h"
#include "games/park/ride_machines.h"

namespace park {

void ParkSoundManager::onStart() {
  const auto onMain = [this](const std::string* clip, float delay = 0.0f) {
    // Holds the clip member's address, not its text, so a raise plays whatever name the member has
    // at that moment.
    return [this, clip, delay] { PlaySoundDelayed(*clip, delay); };
  };
  const auto onTiming = [this](const std::string* clip) {
    return [this, clip] { playOn(audioSourceTiming.get(), *clip); };
  };
  subscriptions.push_back(join(MachineBase::OnKeyChangedSound, onMain(&upCountingClip)));
  subscriptions.push_back(join(MachineBase::OnUnlockSound, onMain(&unlockClip, kUnlockDelay)));
  subscriptions.push_back(join(MachineBase::OnGoldSound, onMain(&goldClip)));
  subscriptions.push_back(join(MachineBase::OnCorrectSound, onTiming(&correctClip)));
  subscriptions.push_back(join(MachineBase::OnWrongSound, onTiming(&wrongClip)));
  subscriptions.push_back(join(HorseMachine::OnHorseSound, onMain(&horseClip)));
  subscriptions.push_back(join(SlideMachine::OnSlideSound, onMain(&slideClip)));
  subscriptions.push_back(join(SwingMachine::OnSwingSound, onMain(&swingClip)));
  subscriptions.push_back(join(TrainMachine::OnTrainSound, onMain(&trainClip)));
  subscriptions.push_back(join(TrampolineMachine::OnJumpSound, onMain(&jumpClip)));
}

void ParkSoundManager::PlaySoundDelayed(const std::string& audioClip, float delayTime) {
  if (delayTime <= 0.0f)
    playOn(audioSource.get(), audioClip);
  else
    startRoutine(PlayLater(audioClip, delayTime));
}

// Takes the clip by value: the coroutine frame needs its own copy, since the caller's reference
// may be gone after the wait.
eng::Routine ParkSoundManager::PlayLater(std::string audioClip, float delayTime) {
  co_await eng::seconds(delayTime);
  playOn(audioSource.get(), audioClip);
}

void ParkSoundManager::playOn(eng::AudioSource* source, const std::string& clip) {
  if (!source) return;
  source->clip = clip;
  source->play();
}

}  // namespace park
