// The sticker table: twelve stickers, the children of `stickers` in sticker
// order, each tagged "StickerBox", named by its number, with a particle
// effect at child 0 and a lock marker at child 1. Stickers 0 to 6 are free at
// the first start; the others are unlocked one by one with a rewarded video
// ("stickers"). Picking a free sticker sends the hand to the item +
// (0, 1, 0) in stickerTime; it takes a sheet showing that sticker, which the
// character carries to the paper; the visit ends stickerTime + exitTime
// after the pick (2 s by default).
//
// The scene always starts with nothing carried: this table clears the shared
// choice record when the paint scene starts.
// Saved: "stickers" (see unlock_flags.h).
#pragma once

#include "games/paint/item_table.h"

namespace paint {

class StickerTable : public ItemTable {
 public:
  static inline eng::Channel<eng::GameObject&> OnStickerSelected{"StickerTable.OnStickerSelected"};
  static inline eng::Channel<std::string> OnPopUpOpened{"StickerTable.OnPopUpOpened"};
  static constexpr UnlockFlags kFlags{"stickers", "000000011111"};
  static constexpr const char* kTag = "StickerBox";
  static constexpr const char* kOfferType = "stickers";
  static constexpr eng::Vec3 kHandAboveSticker{0.0f, 1.0f, 0.0f};

  float stickerTime = 1.0f;
  float exitTime = 1.0f;
  eng::ObjectRef stickers;  // the holder of the sticker items

  void LoadStickers() { loadItems(); }
  void OnStickerVideoWatched() { unlockTouchedItem(); }
  eng::Routine ExitStickerTable() { return exitTable(); }

 protected:
  void onStart() override;
  const Items& items() const override;
  std::vector<eng::GameObject*> itemObjects() const override;
  float actionTime() const override { return stickerTime; }
  float exitWait() const override { return exitTime; }
  eng::Channel<std::string>& offerChannel() const override { return OnPopUpOpened; }
  eng::Channel<eng::GameObject&>& pickChannel() const override { return OnStickerSelected; }
  void sendHand(eng::GameObject& item) override;
  eng::Routine exitRoutine() override { return ExitStickerTable(); }
};

}  // namespace paint
