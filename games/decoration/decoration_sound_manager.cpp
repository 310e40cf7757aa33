/*
 * Turns two broadcasts, a buy-button press and an item's creation, into clips on one shared audio
 * source. Subscriptions made at start lead both through the same play helper.
 */
#include "games/decoration/decoration_sound_manager.h"

#include "games/decoration/decoration_manager.h"
#include "games/decoration/popup_repair.h"

namespace decoration {

void DecorationSoundManager::onStart() {
  // Joined for the component's life: the subscriptions end with it.
  buttonPressed = join(PopupRepair::activateObjects, [this](int price) { OnButtonClicked(price); });
  itemCreated = join(DecorationManager::OnItemCreated, [this] { OnItemCreatedSound(); });
}

void DecorationSoundManager::OnButtonClicked(int /*price*/) { play(buttonHitClip); }

void DecorationSoundManager::OnItemCreatedSound() { play(itemCreatedClip); }

void DecorationSoundManager::play(const std::string& clip) {
  eng::AudioSource* source = audioSource.get();
  // With no source assigned, both events pass in silence.
  if (!source) return;
  // Both sounds share the source, so the clip is swapped before each start.
  source->clip = clip;
  source->play();
}

}  // namespace decoration
