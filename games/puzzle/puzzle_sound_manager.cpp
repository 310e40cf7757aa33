/*
 * Maps each game event to a clip and plays it through a single shared audio source. Each handler
 * starts its own PlaySoundDelayed routine, so delays overlap and the latest clip to start replaces
 * the one before it.
 */
#include "games/puzzle/puzzle_sound_manager.h"

#include "games/puzzle/puzzle_correct_checker.h"
#include "games/puzzle/puzzle_input_manager.h"
#include "games/puzzle/puzzle_target_creator.h"

namespace puzzle {

void PuzzleSoundManager::onStart() {
  subscriptions.push_back(join(PuzzleCorrectChecker::OnItemChecked, [this] { OnItemChecked(); }));
  subscriptions.push_back(join(PuzzleCorrectChecker::OnItemCheckedWrong, [this] { OnItemCheckedWrong(); }));
  subscriptions.push_back(
      join(PuzzleInputManager::OnPuzzleItemTouched, [this](eng::GameObject*) { OnPuzzleItemTouched(); }));
  subscriptions.push_back(join(PuzzleTargetCreator::OnBoxCompleted, [this] { OnBoxCompleted(); }));
  subscriptions.push_back(join(PuzzleTargetCreator::OnLevelCompleted, [this] { OnLevelCompleted(); }));
}

void PuzzleSoundManager::onDisable() { subscriptions.clear(); }

void PuzzleSoundManager::OnPuzzleItemTouched() { startRoutine(PlaySoundDelayed(touchClip, 0.0f)); }
void PuzzleSoundManager::OnItemChecked() { startRoutine(PlaySoundDelayed(correctClip, 0.0f)); }
void PuzzleSoundManager::OnItemCheckedWrong() { startRoutine(PlaySoundDelayed(wrongClip, 0.0f)); }

void PuzzleSoundManager::OnBoxCompleted() {
  startRoutine(PlaySoundDelayed(boxFullClip, 0.0f));
  // After the last box the level-complete sound follows about 1 s after the box-full sound, so
  // this clip, started at 0.7 s, is heard for only about 0.3 s.
  startRoutine(PlaySoundDelayed(childHappyClip, kChildHappyDelay));
}

void PuzzleSoundManager::OnLevelCompleted() {
  startRoutine(PlaySoundDelayed(levelCompleteClip, 0.0f));
  startRoutine(PlaySoundDelayed(aferinClip, kPraiseDelay));
}

// The clip name is taken by value because the routine outlives the call across its wait. The
// source is looked up after the wait, so one that is gone by then just means silence.
eng::Routine PuzzleSoundManager::PlaySoundDelayed(std::string audioClip, float delayTime) {
  // A wait of 0 would still last until the next frame; the sound belongs to this one.
  if (delayTime > 0.0f) co_await eng::seconds(delayTime);
  if (eng::AudioSource* source = audioSource.get()) {
    source->clip = audioClip;
    source->play();
  }
}

}  // namespace puzzle
