/*
 * Each press on a tab button arranges the groups afresh: the stored gender picks the panel, its
 * groups are all hidden, then the one at the button's index is shown.
 */
#include "shell/shop_clothe_group_manager.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "shell/saved_state.h"

namespace shell {

void UIClotheGroupManager::onStart() {
  for (size_t i = 0; i < clotheGroupButtons.size(); ++i)
    if (eng::GameObject* o = clotheGroupButtons[i].get())
      if (auto* b = o->getComponent<eng::Button>())
        b->addListener([this, i] { ClotheMainArrange(static_cast<int>(i)); });
}

void UIClotheGroupManager::ClotheMainArrange(int index) {
  const bool girl = world().store().getInt(keys::gender) == 0;
  eng::GameObject* panel = girlBoyPanels[girl ? 0 : 1].get();
  eng::GameObject* groups = panel ? panel->child(0) : nullptr;
  selectedGroup = groups;
  if (!groups) return;
  // Everything is hidden first, so an index that is negative or has no group leaves none on show.
  for (size_t i = 0; i < groups->childCount(); ++i) groups->child(i)->setActive(false);
  if (index >= 0)
    if (eng::GameObject* shown = groups->child(static_cast<size_t>(index))) shown->setActive(true);
}

}  // namespace shell
