// The spray table: eight spray cans (children 0 to 7 of the table object, in
// can order, each tagged "SprayBox", named by its number, its spray colour in
// its renderer's second material, a particle effect at child 0, a lock marker
// at child 1) in an area that is closed at first. Child 8, the last child,
// shows the area as closed (the area lock) and holds the label.
//
// While the area is closed, walking into the table pays it candy instead of
// starting a visit: one candy every 0.1 s from the candy total into the
// area, until the price (tableTotalKey) is paid or the candy runs out; the
// label shows paid/total ("3/10"). Each candy leaves the candy total and
// enters "sprayCandy" in one store transaction, so a kill at any moment
// loses no candy and pays none twice. One feeding run at a time: a contact
// while one is under way changes nothing. When the paid count reaches the
// price every child shows except the lock (then, and at every later scene
// start, OnUnlockSound is raised).
//
// Once open the table works like the paint table: cans 2, 3, 6 and 7 are
// free at the first start, the others unlocked by a rewarded video
// ("sprayboxes"); picking a free can sends the hand to the can + (0, 1, 0.5)
// and the character carries the spray colour to the paper; the visit ends
// paintTime + exitTime after the pick (2 s by default).
//
// Saved: "sprayboxes" (see unlock_flags.h) and "sprayCandy" (int, candies
// paid; a damaged value reads within 0 and the price).
#pragma once

#include "engine/render/mesh_renderer.h"
#include "games/paint/item_table.h"

namespace paint {

class SprayTable : public ItemTable {
 public:
  static inline eng::Channel<eng::GameObject&> OnSprayBoxSelected{"SprayTable.OnSprayBoxSelected"};
  static inline eng::Channel<> OnCandyChangedSound{"SprayTable.OnCandyChangedSound"};
  static inline eng::Channel<> OnUnlockSound{"SprayTable.OnUnlockSound"};
  static inline eng::Channel<std::string> OnPopUpOpened{"SprayTable.OnPopUpOpened"};
  static constexpr UnlockFlags kFlags{"sprayboxes", "11001100"};
  static constexpr const char* kTag = "SprayBox";
  static constexpr const char* kOfferType = "sprayboxes";
  static constexpr const char* kSprayCandyKey = "sprayCandy";
  static constexpr float kCandyInterval = 0.1f;
  static constexpr eng::Vec3 kHandAboveCan{0.0f, 1.0f, 0.5f};

  eng::Ref<eng::MeshRenderer> renderer;  // of the can tapped last
  float paintTime = 1.0f;
  float exitTime = 1.0f;
  int32_t tableTotalKey = 10;   // the area's price in candies
  int32_t tableCurrentKey = 0;  // candies paid so far, never above the price
  eng::ObjectRef tableKeyText;  // the label (a world TextLabel)

  void OnContact(eng::GameObject& body) override;
  void LoadSprayBoxes() { loadItems(); }
  void LoadSprayAreaLock();
  void OnSprayVideoWatched() { unlockTouchedItem(); }
  eng::Routine ExitSprayTable() { return exitTable(); }
  eng::Routine ArrangeCandy();

  bool areaClosed() const;
  bool feeding() const { return isFeeding; }

 protected:
  void onStart() override;
  const Items& items() const override;
  std::vector<eng::GameObject*> itemObjects() const override;
  float actionTime() const override { return paintTime; }
  float exitWait() const override { return exitTime; }
  eng::Channel<std::string>& offerChannel() const override { return OnPopUpOpened; }
  eng::Channel<eng::GameObject&>& pickChannel() const override { return OnSprayBoxSelected; }
  void sendHand(eng::GameObject& item) override;
  eng::Routine exitRoutine() override { return ExitSprayTable(); }

 private:
  void writeLabel();
  void openArea();
  bool isFeeding = false;
};

}  // namespace paint
