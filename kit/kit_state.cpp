#include "kit/kit_state.h"

#include "engine/scene/world.h"
#include "kit/ui_assets.h"

namespace kit {

KitState::KitState() : assets(std::make_unique<UIAssets>()) {}
KitState::~KitState() = default;

KitState& KitState::of(eng::World& world) {
  // Careful: a state whose object is being destroyed this frame is still
  // found by name, but must not be used; a fresh one takes over.
  for (eng::GameObject* root : world.roots())
    if (root->name() == "kitState" && !root->isDestroyed())
      if (KitState* state = root->getComponent<KitState>()) return *state;
  eng::GameObject& holder = world.createObject("kitState");
  holder.markSurviveLoads();
  return holder.addComponent<KitState>();
}

}  // namespace kit
