/*
 * Turns visits and photos into timed hiding and showing of the character's children, with closeUps
 * as the number that tells a current timer from an outdated one.
 */
#include "games/paint/close_up_view.h"

#include "engine/scene/game_object.h"
#include "games/paint/base_collision.h"
#include "games/paint/take_photo.h"

namespace paint {

void CloseUpView::onStart() {
  subscriptions.push_back(join(BaseCollision::OnGlobalCollisionEnter, [this](bool on) {
    // A visit that starts as 1 and ends after 0.5 s raises this to 2, so its timer wakes at 1 s,
    // finds 1 and hides nothing.
    ++closeUps;
    if (on)
      startRoutine(hideAfter(glideSeconds, closeUps));
    else
      show();
  }));
  subscriptions.push_back(join(TakePhoto::OnPhotoTaken, [this] {
    ++closeUps;
    startRoutine(hideAfter(glideSeconds, closeUps));
    startRoutine(showAfter(photoSeconds, closeUps));
  }));
}

eng::Routine CloseUpView::hideAfter(float seconds, uint64_t closeUp) {
  co_await eng::seconds(seconds);
  if (closeUp == closeUps) hide();
}

eng::Routine CloseUpView::showAfter(float seconds, uint64_t closeUp) {
  co_await eng::seconds(seconds);
  if (closeUp == closeUps) show();
}

void CloseUpView::hide() {
  eng::GameObject* c = character.get();
  // A filled list is the record show() needs, so a second hide leaves it alone.
  if (!c || !hidden.empty()) return;
  for (eng::GameObject* part : c->children())
    if (part->activeSelf()) {
      hidden.emplace_back(part);
      part->setActive(false);
    }
}

void CloseUpView::show() {
  for (eng::ObjectRef& part : hidden)
    if (eng::GameObject* p = part.get()) p->setActive(true);
  hidden.clear();
}

}  // namespace paint
