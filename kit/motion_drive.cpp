/*
 * Runs one linear tween from 0 to 1 and lets its callbacks through only while the owning component
 * lives.
 */
#include "kit/motion_drive.h"

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace kit {

eng::Tween driveProgress(eng::Component& owner, float duration, std::function<void(float)> apply,
                         std::function<void()> finish) {
  // Both callbacks test this handle first, because the tween's target is the object, which can
  // outlive the component.
  const eng::Ref<eng::Component> self(&owner);
  auto alive = [self] { return self && !self->isDestroyed(); };
  return eng::tween::floatTo(
             owner.gameObject(), [] { return 0.0f; },
             [alive, apply = std::move(apply)](float progress) {
               if (alive()) apply(progress);
             },
             1.0f, duration)
      .ease(eng::Ease::Linear)
      .onComplete([alive, finish = std::move(finish)] {
        if (alive()) finish();
      });
}

}  // namespace kit
