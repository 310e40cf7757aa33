/*
 * Keeps a site's finishing parts shown or hidden to match its completion, first from the manager's
 * state at start, then from the shared completion event.
 */
#include "games/construction/finished_look.h"

#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "games/construction/building_manager.h"

namespace construction {

void FinishedLook::onStart() {
  eng::GameObject* s = site.get();
  eng::GameObject* p = parts.get();
  if (!s || !p) return;
  const auto* manager = s->getComponent<BuildingManager>();
  p->setActive(manager && manager->GetIsCompleted());
  completed = join(BuildingManager::OnBuildingCompleted, [this](eng::GameObject& body) {
    eng::GameObject* siteObject = site.get();
    eng::GameObject* look = parts.get();
    // The channel is static, so other sites' bodies arrive here too; parts already showing are not
    // popped again.
    if (!siteObject || !look || siteObject->child(0) != &body || look->activeSelf()) return;
    look->transform().setLocalScale(eng::Vec3{0.0f});
    look->setActive(true);
    eng::tween::scaleTo(*look, eng::Vec3{1.0f}, kPopSeconds).ease(eng::Ease::OutBack);
  });
}

}  // namespace construction
