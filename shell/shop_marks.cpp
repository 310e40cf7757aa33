/*
 * Derives the shop's marks on each late tick from the active flags of the model and the panels.
 * One pass over both button panels sets the worn marks and notes which group is on show; a second
 * pass marks the tab of that group.
 */
#include "shell/shop_marks.h"

#include "engine/scene/game_object.h"
#include "engine/ui/ui.h"
#include "shell/shop_layout.h"

namespace shell {

namespace {
// The model object that item `item` of group `group` puts on.
const eng::GameObject* variantOf(const eng::GameObject* pack, const eng::GameObject* hands, const eng::GameObject* caps,
                                 int group, int item) {
  // Clothing groups run one ahead of the pack's slots, since group 0 is the hand items: group 3,
  // item 2 is child 2 of pack child 2.
  const eng::GameObject* holder = group == shop::kHandItemGroup ? hands
                                  : group == shop::kCapGroup
                                      ? caps
                                      : (pack ? pack->child(static_cast<size_t>(group - 1)) : nullptr);
  return holder ? holder->child(static_cast<size_t>(item)) : nullptr;
}
}  // namespace

void ShopMarks::onLateTick() {
  // Stays -1 while no group of an active panel is active; no tab index equals it, so the tabs are
  // then all unmarked.
  int shownGroup = -1;
  for (size_t who = 0; who < itemButtons.size(); ++who) {
    const eng::GameObject* panel = itemButtons[who].get();
    if (!panel) continue;
    for (size_t g = 0; g < panel->childCount(); ++g) {
      const eng::GameObject* group = panel->child(g);
      if (panel->activeSelf() && group->activeSelf()) shownGroup = static_cast<int>(g);
      for (size_t i = 0; i < group->childCount(); ++i) {
        eng::GameObject* mark = group->child(i)->child(kWornMarkChild);
        if (!mark) continue;
        const eng::GameObject* variant =
            variantOf(packs[who].get(), hands[who].get(), caps[who].get(), static_cast<int>(g), static_cast<int>(i));
        const bool worn = variant && variant->activeSelf();
        if (mark->activeSelf() != worn) mark->setActive(worn);
      }
    }
  }
  for (size_t t = 0; t < tabs.size(); ++t) {
    eng::GameObject* tab = tabs[t].get();
    if (!tab) continue;
    const bool chosen = static_cast<int>(t) == shownGroup;
    if (eng::GameObject* mark = tab->child(kTabMarkChild); mark && mark->activeSelf() != chosen)
      mark->setActive(chosen);
    if (auto* image = tab->getComponent<eng::Image>()) image->color = chosen ? chosenTabColor : tabColor;
  }
}

}  // namespace shell
