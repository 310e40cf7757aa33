// What the three activity tables (paint pots, spray cans, stickers) share:
// a visit at the table's close-up view, taps on its items, unlocking a
// locked item with a rewarded video, and the timed exit that leaves the
// character carrying the pick.
//
// A visit: the character walks into the trigger volume while it carries
// nothing; the camera glides to the table's view, the character is set back
// 0.7 s later and the joystick hides. A tap on a locked item (its lock
// marker, child 1, shows) raises the table's offer type on its own
// OnPopUpOpened and ignores further item taps while that popup shows; the
// video unlocks the item for good (saved at once, particle effect of child 0)
// and the visit goes on. A tap on a free item sends the hand to it, announces
// the pick and starts the exit: after the action time and the exit time the
// character carries the pick (isPlayerFull), the camera glides back to the
// room view, the hand model hides and the joystick shows.
//
// The popup hands movement back when it closes or its video starts, but the
// visit is still open (the camera stays at the table until an item is
// picked): the table takes the character over again on the next frame, so
// no joystick shows over the items and no touch walks the character off and
// into a new visit.
//
// The popup of a table counts as showing only while the offer popup is up
// with this table's offer: when another offer replaced it (the photo's candy
// offer opens on its own clock) and was answered, the table takes taps again
// instead of waiting for an answer that never comes.
//
// Lifetime: a scene component; it joins the offer popup's channels when the
// scene starts and leaves them with its life.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh_renderer.h"
#include "games/paint/base_collision.h"
#include "games/paint/hand_controller.h"
#include "games/paint/interface_ref.h"
#include "games/paint/table_selection_data.h"
#include "games/paint/unlock_flags.h"
#include "shell/camera_manager.h"

namespace paint {

class ItemTable : public BaseCollision {
 public:
  static constexpr eng::Vec3 kExitPosition{-2.76f, 3.41f, -2.7f};
  static constexpr eng::Vec3 kExitRotation{16.8f, 0.0f, 0.0f};
  static constexpr const char* kHandObjectName = "handObject";
  static constexpr size_t kParticleChild = 0;
  static constexpr size_t kLockChild = 1;

  TableSelectionData* tableSelectionData = nullptr;  // the world's one record (set by the scene)
  eng::ObjectRef touchedItem;                        // the item tapped last
  eng::Vec3 tableCameraPosition{0.0f};
  eng::Vec3 tableCameraAngle{0.0f};
  eng::Vec3 tableExitPosition = kExitPosition;
  eng::Vec3 tableExitRotation = kExitRotation;
  eng::Vec3 handPosition{0.0f};  // the last target of the hand
  bool isTableCollided = false;  // a visit is open and item taps are taken
  InterfaceRef<shell::ICollidable> tableCollision;
  InterfaceRef<IHandControllable> handControllable;
  eng::ObjectRef cameraObject;
  eng::ObjectRef handObject;

  void OnContact(eng::GameObject& body) override;
  void Act() override;
  // Any offer popup closed: forget the tapped item, hide the popup.
  void OnPopUpClosed();

 protected:
  // What tells one table from another.
  struct Items {
    UnlockFlags flags;
    const char* tag;        // "PaintBox"
    const char* offerType;  // "paintboxes"
  };
  virtual const Items& items() const = 0;
  // The items in item-number order.
  virtual std::vector<eng::GameObject*> itemObjects() const = 0;
  virtual float actionTime() const = 0;
  virtual float exitWait() const = 0;
  virtual eng::Channel<std::string>& offerChannel() const = 0;
  virtual eng::Channel<eng::GameObject&>& pickChannel() const = 0;
  // Sends the hand to the free item just tapped.
  virtual void sendHand(eng::GameObject& item) = 0;
  // The exit routine by the table's own name (ExitPaintTable, ...).
  virtual eng::Routine exitRoutine() = 0;

  void onTick() override { Act(); }
  // Scene start: the camera, the hand, the popup's close channel and `reward`.
  void setUp(eng::Channel<>& reward);
  // Shows each item's lock marker as saved.
  void loadItems();
  // The video paid out: the tapped item is free for good.
  void unlockTouchedItem();
  eng::Routine exitTable();
  eng::GameObject* handModel() const;

 private:
  bool popupShowsOurOffer() const;
  eng::Routine keepVisit();
  std::vector<eng::Subscription> popupSubscriptions;
};

// The colour an item's renderer shows in its second material (the paint of a
// pot, the spray of a can); the first, then white, for a renderer with fewer.
eng::Color itemColor(const eng::MeshRenderer* renderer);

}  // namespace paint
