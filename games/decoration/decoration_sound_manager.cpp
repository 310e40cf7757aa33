/*
 * Turns channel events into sounds on one shared AudioSource: a buy press plays one clip and a
 * finished item another, while a refusal makes no sound here but records its frame number, which
 * mutes a press announced later in that frame.
 */
#include "games/decoration/decoration_sound_manager.h"

#include "engine/scene/world.h"
#include "games/decoration/decoration_manager.h"
#include "games/decoration/popup_repair.h"
#include "shell/button_feedback.h"

namespace decoration {

void DecorationSoundManager::onStart() {
  // Joined for the component's life: the subscriptions end with it.
  buttonPressed = join(PopupRepair::activateObjects, [this](int price) { OnButtonClicked(price); });
  itemCreated = join(DecorationManager::OnItemCreated, [this] { OnItemCreatedSound(); });
  refused = join(shell::ButtonFeedback::OnPurchaseRefused,
                 [this](eng::GameObject*) { refusedFrame = world().time().frameCount; });
}

void DecorationSoundManager::OnButtonClicked(int /*price*/) {
  // Until a first refusal, refusedFrame holds the largest uint64_t, which no real frame count
  // reaches, so no press is muted.
  if (refusedFrame == world().time().frameCount) return;  // the "no" is this press's sound
  play(buttonHitClip);
}

void DecorationSoundManager::OnItemCreatedSound() { play(itemCreatedClip); }

void DecorationSoundManager::play(const std::string& clip) {
  eng::AudioSource* source = audioSource.get();
  if (!source) return;
  source->clip = clip;
  source->play();
}

}  // namespace decoration
