/*
 * Guards the photo button with two independent flags: PhotoTake clears interactable while a photo
 * is in progress, and visits switch the enabled state. A visit that starts or ends during those
 * waits therefore does not cut the busy time short.
 */
#include "games/paint/take_photo.h"

#include "engine/scene/game_object.h"
#include "engine/ui/ui.h"
#include "games/paint/base_collision.h"
#include "shell/services.h"

namespace paint {

void TakePhoto::onStart() {
  if (auto* button = gameObject().getComponent<eng::Button>())
    button->addListener([this] {
      if (auto* b = gameObject().getComponent<eng::Button>(); b && b->interactable) startRoutine(PhotoTake());
    });
}

void TakePhoto::onEnable() {
  CollisionEnter(false);
  visits = join(BaseCollision::OnGlobalCollisionEnter, [this](bool isTrue) { CollisionEnter(isTrue); });
}

void TakePhoto::CollisionEnter(bool isTrue) {
  const bool shown = !isTrue;
  for (eng::GameObject* o : {&gameObject(), gameObject().child(0), gameObject().child(1)})
    if (o)
      if (auto* image = o->getComponent<eng::Image>()) image->setEnabled(shown);
  if (auto* button = gameObject().getComponent<eng::Button>()) button->setEnabled(shown);
}

eng::Routine TakePhoto::PhotoTake() {
  auto* button = gameObject().getComponent<eng::Button>();
  if (button) button->interactable = false;
  co_await eng::seconds(kPhotoDelay);
  OnPhotoTaken.raise();
  co_await eng::seconds(kBusySeconds);
  // The button is fetched again because the routine has waited twice since the first lookup, and a
  // pointer kept across the waits could be stale.
  if (auto* b = gameObject().getComponent<eng::Button>()) b->interactable = true;
  if (auto* analytics = shell::Services::get().analytics) analytics->designEvent(kDesignEvent, 1.0f);
}

}  // namespace paint
