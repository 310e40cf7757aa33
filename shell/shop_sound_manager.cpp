/*
 * Plays a clip on each purchase event, at once when the delay is zero or negative, otherwise from
 * a routine.
 */
#include "shell/shop_sound_manager.h"

#include "shell/shop_character_manager.h"

namespace shell {

void MainMenuSoundManager::onStart() {
  itemBuy = join(UICharacterManager::OnItemBuy, [this] { PlaySound(purchaseClip, purchaseDelay); });
}

void MainMenuSoundManager::PlaySound(const std::string& clip, float delay) {
  if (delay <= 0.0f) {
    if (eng::AudioSource* source = audioSource.get()) {
      source->clip = clip;
      source->play();
    }
    return;
  }
  startRoutine(PlayLater(clip, delay));
}

// The clip is taken by value because the routine outlives the call; the source is looked up after
// the wait.
eng::Routine MainMenuSoundManager::PlayLater(std::string clip, float delay) {
  co_await eng::seconds(delay);
  if (eng::AudioSource* source = audioSource.get()) {
    source->clip = clip;
    source->play();
  }
}

}  // namespace shell
