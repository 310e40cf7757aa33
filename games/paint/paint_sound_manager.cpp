/*
 * Turns the scene's events into sounds. onStart joins the channels and keeps the subscriptions, so
 * the handlers stay joined until onDisable clears them. Each handler starts its own
 * PlaySoundDelayed routine; the waits overlap freely and meet only at the shared audio source.
 */
#include "games/paint/paint_sound_manager.h"

#include "games/paint/hand_controller.h"
#include "games/paint/paint_table.h"
#include "games/paint/spray_table.h"
#include "games/paint/sticker_table.h"
#include "games/paint/take_photo.h"

namespace paint {

void PaintSoundManager::onStart() {
  subscriptions.push_back(
      join(PaintTable::OnPaintBoxSelected, [this](eng::GameObject&) { later(paintBoxSelectClip, kPickDelay); }));
  subscriptions.push_back(
      join(SprayTable::OnSprayBoxSelected, [this](eng::GameObject&) { later(paintBoxSelectClip, kPickDelay); }));
  subscriptions.push_back(
      join(StickerTable::OnStickerSelected, [this](eng::GameObject&) { later(stickerSelectedClip, kPickDelay); }));
  subscriptions.push_back(join(HandController::OnPaperPainted, [this] { later(paperPaintClip, kPaperDelay); }));
  subscriptions.push_back(join(SprayTable::OnCandyChangedSound, [this] { later(paintBoxSelectClip, 0.0f); }));
  subscriptions.push_back(join(SprayTable::OnUnlockSound, [this] { later(unlockAferinClip, 0.0f); }));
  // Both waits start together, so childHappyClip takes over the source 0.6 s after takePhotoClip
  // begins.
  subscriptions.push_back(join(TakePhoto::OnPhotoTaken, [this] {
    later(takePhotoClip, kShutterDelay);
    later(childHappyClip, kHappyDelay);
  }));
}

eng::Routine PaintSoundManager::PlaySoundDelayed(std::string audioClip, float delayTime) {
  co_await eng::seconds(delayTime);
  // Resolved after the wait, because the source may have gone meanwhile; then nothing plays.
  if (eng::AudioSource* source = audioSource.get()) {
    source->clip = audioClip;
    source->play();
  }
}

}  // namespace paint
