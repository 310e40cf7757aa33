/*
 * Creates and destroys UIAssets where its type is complete, and looks states up by world.
 */
#include "kit/kit_state.h"

#include "engine/scene/world.h"
#include "kit/ui_assets.h"

namespace kit {

KitState::KitState() : assets(std::make_unique<UIAssets>()) {}
KitState::~KitState() = default;

KitState& KitState::of(eng::World& world) { return world.context().get<KitState>(); }

}  // namespace kit
