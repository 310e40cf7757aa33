/*
 * Turns photo, pot and candy signals into particle effects. Handlers start routines that wait
 * before they play or stop an effect, and each routine reads its reference only after the wait, so
 * an effect destroyed meanwhile is skipped. The candy burst differs: it plays at once and is timed
 * to stop.
 */
#include "games/paint/paint_particle_manager.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "games/paint/item_table.h"
#include "games/paint/paint_table.h"
#include "games/paint/take_photo.h"
#include "shell/popup_video.h"

namespace paint {

void PaintParticleManager::onStart() {
  subscriptions.push_back(join(TakePhoto::OnPhotoTaken, [this] { PhotoTake(); }));
  subscriptions.push_back(
      join(PaintTable::OnPaintBoxSelected, [this](eng::GameObject& pot) { PaintBoxParticle(pot); }));
  subscriptions.push_back(join(shell::PopupVideo::OnCandyVideoWatched, [this] { OnCandyParticle(); }));
  eng::ParticleSystem* candy = candyParticle.get();
  eng::GameObject* canvas = world().findAnywhere(kCanvasName);
  if (!candy || !canvas) return;
  eng::GameObject& burst = candy->gameObject();
  burst.setParent(canvas, false);
  burst.transform().setLocalPosition(eng::Vec3{0.0f});
  // Anchor (0.5, 0.5) with a zero offset centres the burst on the canvas, and passing rect->size
  // back keeps the size the scene gave it.
  if (auto* rect = burst.getComponent<eng::RectTransform>()) rect->place({0.5f, 0.5f}, {0.0f, 0.0f}, rect->size);
}

void PaintParticleManager::onDestroy() {
  if (eng::ParticleSystem* candy = candyParticle.get()) candy->gameObject().destroy();
}

void PaintParticleManager::PaintBoxParticle(eng::GameObject& pot) {
  eng::GameObject* effect = pot.child(ItemTable::kParticleChild);
  // A pot without an effect stores null, replacing the previous pot's effect, so the routine waits
  // and then plays nothing.
  paintBoxParticle = effect ? effect->getComponent<eng::ParticleSystem>() : nullptr;
  startRoutine(PlayPaintParticle());
}

void PaintParticleManager::OnCandyParticle() {
  if (eng::ParticleSystem* candy = candyParticle.get()) candy->play();
  startRoutine(StopCandyParticle());
}

eng::Routine PaintParticleManager::PlayPhotoParticle() {
  co_await eng::seconds(kPlayDelay);
  if (eng::ParticleSystem* p = takePhotoParticle.get()) p->play();
}

eng::Routine PaintParticleManager::PlayPaintParticle() {
  co_await eng::seconds(kPlayDelay);
  if (eng::ParticleSystem* p = paintBoxParticle.get()) p->play();
}

eng::Routine PaintParticleManager::StopCandyParticle() {
  co_await eng::seconds(kCandySeconds);
  if (eng::ParticleSystem* candy = candyParticle.get()) candy->stop();
}

}  // namespace paint
