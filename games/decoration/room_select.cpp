/*
 * Wires the room buttons to selectRoom and hides locks according to the bought count, once at
 * creation and again whenever setRoomButtons is raised while the panel is enabled.
 */
#include "games/decoration/room_select.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "games/decoration/decoration_manager.h"

namespace decoration {

void RoomSelect::onCreate() {
  eng::Store& store = world().store();
  if (!store.hasKey(keys::activedObjCount)) store.setInt(keys::activedObjCount, 0);
  for (size_t i = 0; i < roomButtons.size(); ++i) {
    eng::GameObject* button = gameObject().child(i);
    roomButtons[i] = button;
    if (!button) continue;
    const std::optional<int> room = parseNumber(button->name());
    auto* b = button->getComponent<eng::Button>();
    // The number is copied into the listener because the local optional is gone when the button is
    // pressed.
    if (room && b) b->addListener([room = *room] { selectRoom.raise(room); });
  }
  // The channel reports only a count just reached, so progress saved earlier has to be applied
  // here.
  ActivateRoomButtons();
}

void RoomSelect::onEnable() {
  countReached = join(DecorationManager::setRoomButtons, [this] { ActivateRoomButtons(); });
}

void RoomSelect::onDisable() { countReached.reset(); }

void RoomSelect::ActivateRoomButtons() {
  const int count = itemsBought(world().store());
  auto unlock = [this](size_t room) {
    if (eng::GameObject* button = roomButtons[room].get())
      if (eng::GameObject* lock = button->child(1)) lock->setActive(false);
  };
  // The two checks are independent: a count of 7 unlocks index 1 only, 12 unlocks both. Index 0 is
  // never touched.
  if (count >= kSecondRoomItems) unlock(1);
  if (count >= kThirdRoomItems) unlock(2);
}

}  // namespace decoration
