/*
 * Fits the paint pots into the shared ItemTable flow by supplying the table's constants, its
 * children as the items and the hand's move to a picked pot.
 */
#include "games/paint/paint_table.h"

#include "engine/scene/game_object.h"
#include "shell/popup_video.h"

namespace paint {

void PaintTable::onStart() {
  setUp(shell::PopupVideo::OnPaintVideoWatched);
  LoadPaintBoxes();
}

const ItemTable::Items& PaintTable::items() const {
  static constexpr Items kItems{kFlags, kTag, kOfferType};
  return kItems;
}

std::vector<eng::GameObject*> PaintTable::itemObjects() const { return gameObject().children(); }

void PaintTable::sendHand(eng::GameObject& item) {
  renderer = item.getComponent<eng::MeshRenderer>();
  handPosition = item.transform().position() + kHandAbovePot;
  // Without a hand nothing moves, yet renderer and handPosition already describe this pot.
  if (IHandControllable* hand = handControllable.get())
    hand->HandPaint(handPosition, paintTime, itemColor(renderer.get()));
}

}  // namespace paint
