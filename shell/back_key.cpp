/*
 * Turns the back key into a click on a button already in the UI: a close button if one takes the
 * click, otherwise the home button.
 */
#include "shell/back_key.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_system.h"
#include "shell/ui_manager.h"

namespace shell {

void BackKey::onTick() {
  if (world().input().backPressed()) goBack();
}

bool BackKey::goBack() {
  // The popup drawn on top is the one the child sees and the one closed.
  const std::vector<eng::GameObject*> order = world().ui().drawOrder(world());
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const std::string& name = (*it)->name();
    if (std::find(std::begin(kCloseButtonNames), std::end(kCloseButtonNames), name) == std::end(kCloseButtonNames))
      continue;
    // A close button whose click() returns false does not end the search; the next one down is
    // tried.
    if (auto* close = (*it)->getComponent<eng::Button>(); close && close->click()) return true;
  }
  UIManager* ui = UIManager::Instance.in(world());
  eng::GameObject* home = ui ? ui->homeButton.get() : nullptr;
  auto* button = home ? home->getComponent<eng::Button>() : nullptr;
  // Without a UIManager or a home button the result is false.
  return button && button->click();
}

}  // namespace shell
