/*
 * Adapts ItemTable to the stickers: it supplies the holder's children as items and tells the hand
 * which sticker to show. On start it wires the video unlock, empties the character's hands through
 * the shared record, then loads the stickers.
 */
#include "games/paint/sticker_table.h"

#include "engine/scene/game_object.h"
#include "shell/popup_video.h"

namespace paint {

void StickerTable::onStart() {
  setUp(shell::PopupVideo::OnStickerVideoWatched);
  if (tableSelectionData) tableSelectionData->isPlayerFull = false;
  LoadStickers();
}

const ItemTable::Items& StickerTable::items() const {
  static constexpr Items kItems{kFlags, kTag, kOfferType};
  return kItems;
}

std::vector<eng::GameObject*> StickerTable::itemObjects() const {
  if (eng::GameObject* holder = stickers.get()) return holder->children();
  return {};
}

void StickerTable::sendHand(eng::GameObject& item) {
  handPosition = item.transform().position() + kHandAboveSticker;
  // The scene names every item by its number; a name that is not one shows sticker 0.
  const size_t parsed = itemNumber(item.name()).value_or(0);
  // Compared before narrowing to int, so with twelve stickers 11 is kept, while 12 or a huge
  // number becomes 0.
  const int number = parsed < itemObjects().size() ? static_cast<int>(parsed) : 0;
  if (IHandControllable* hand = handControllable.get()) hand->HandSticker(handPosition, stickerTime, number);
}

}  // namespace paint
