// The paint table: eight paint pots, the children of the table object in pot
// order, each tagged "PaintBox", named by its number, with its paint colour
// in its renderer's second material, a particle effect at child 0 and a lock
// marker at child 1. Pots 0 to 3 are free at the first start; the others
// are unlocked one by one with a rewarded video ("paintboxes"). Picking a
// free pot dips the hand in its colour (the hand flies to the pot + (0, 1, 0)
// in paintTime) and the character carries that colour to the paper; the
// visit ends paintTime + exitTime after the pick (3 s by default).
// Saved: "paintboxes" (see unlock_flags.h).
#pragma once

#include "engine/render/mesh_renderer.h"
#include "games/paint/item_table.h"

namespace paint {

class PaintTable : public ItemTable {
 public:
  static inline eng::Channel<eng::GameObject&> OnPaintBoxSelected{"PaintTable.OnPaintBoxSelected"};
  static inline eng::Channel<std::string> OnPopUpOpened{"PaintTable.OnPopUpOpened"};
  static constexpr UnlockFlags kFlags{"paintboxes", "00001111"};
  static constexpr const char* kTag = "PaintBox";
  static constexpr const char* kOfferType = "paintboxes";
  static constexpr eng::Vec3 kHandAbovePot{0.0f, 1.0f, 0.0f};

  eng::Ref<eng::MeshRenderer> renderer;  // of the pot tapped last
  float paintTime = 1.0f;
  float exitTime = 2.0f;

  void LoadPaintBoxes() { loadItems(); }
  void OnPaintVideoWatched() { unlockTouchedItem(); }
  eng::Routine ExitPaintTable() { return exitTable(); }

 protected:
  void onStart() override;
  const Items& items() const override;
  std::vector<eng::GameObject*> itemObjects() const override;
  float actionTime() const override { return paintTime; }
  float exitWait() const override { return exitTime; }
  eng::Channel<std::string>& offerChannel() const override { return OnPopUpOpened; }
  eng::Channel<eng::GameObject&>& pickChannel() const override { return OnPaintBoxSelected; }
  void sendHand(eng::GameObject& item) override;
  eng::Routine exitRoutine() override { return ExitPaintTable(); }
};

}  // namespace paint
