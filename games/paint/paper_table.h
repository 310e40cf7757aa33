// The paper table, where a carried pick is used, and the photo that clears
// the paper.
//
// Three kinds share the base PaperTable: PaperPaint answers after a paint
// pick, PaperSpray after a spray pick, PaperSticker after a sticker pick.
// A kind is armed by its own pick channel and disarmed by the other two; a
// tap does not disarm it. The scene puts all three on the paper's trigger
// volume; only the armed one takes the visit.
//
// A paper visit: the character walks in while it carries a pick; the hand
// model shows, the camera glides to the paper view, the character is set
// back 0.7 s later. A tap on the paper (the object tagged "Box") sends the
// hand to the tapped point (1 s) to put the mark there, counts one piece of
// work (OnPaperProcess), and the character carries nothing any more; 2 s
// after the tap the camera glides back, the hand model hides and the visit
// ends (ExitPaperTable).
//
// The photo (OnPhotoTaken of TakePhoto), heard by every kind, armed or not:
// the camera glides to the paper view and the overlay (photoEffect) shows;
// 1.2 s later the flash (its child 0) blinks for 0.1 s, OnPaperPhotographed
// hands the paper over just before every mark and sticker (all objects
// tagged "objs") is destroyed, and 50 coins are paid per piece of work this
// kind counted since the last photo; 2 s after the photo the view goes back;
// 2 s after the flash the candy offer opens (OnPopUpOpened "candy").
//
// Lifetime: scene components; routines and listeners end with them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "games/paint/base_collision.h"
#include "games/paint/hand_controller.h"
#include "games/paint/interface_ref.h"
#include "games/paint/table_selection_data.h"
#include "shell/camera_manager.h"

namespace paint {

class PaperTable : public BaseCollision {
 public:
  static inline eng::Channel<> OnPaperProcess{"PaperTable.OnPaperProcess"};
  static inline eng::Channel<std::string> OnPopUpOpened{"PaperTable.OnPopUpOpened"};
  // The paper, once per photo that finds something on it, just before its
  // marks and stickers are destroyed: a listener may read the paper and every
  // object tagged "objs" (the stickers are the paper's children, the paint
  // and spray marks stand on its plane) to keep the picture. Nothing here
  // keeps it.
  static inline eng::Channel<eng::GameObject&> OnPaperPhotographed{"PaperTable.OnPaperPhotographed"};

  static constexpr const char* kPaperTag = "Box";
  static constexpr const char* kOfferType = "candy";
  static constexpr int32_t kCoinsPerWork = 50;
  static constexpr float kHandMoveTime = 1.0f;
  static constexpr float kExitWait = 2.0f;
  static constexpr float kDestroyWait = 1.2f;
  static constexpr float kFlashSeconds = 0.1f;
  static constexpr float kOfferWait = 2.0f;
  static constexpr size_t kFlashChild = 0;

  TableSelectionData* tableSelectionData = nullptr;
  eng::Vec3 tableCameraPosition{0.0f};
  eng::Vec3 tableCameraAngle{0.0f};
  eng::Vec3 tableExitPosition{-2.76f, 3.41f, -2.7f};
  eng::Vec3 tableExitRotation{16.8f, 0.0f, 0.0f};
  bool isTableCollided = false;  // a paper visit is open and a tap is taken
  InterfaceRef<shell::ICollidable> tableCollision;
  InterfaceRef<IHandControllable> handControllable;
  eng::ObjectRef cameraObject;
  eng::ObjectRef handObject;
  int32_t totalProcess = 0;    // pieces of work this kind put on the paper since the last photo
  eng::ObjectRef photoEffect;  // the photo overlay; child 0 the flash
  eng::ObjectRef paper;        // the paper handed to OnPaperPhotographed

  void OnContact(eng::GameObject& body) override;
  void Act() override;
  void PhotoTaken();
  eng::Routine ExitPaperTable();

  // Whether the last pick armed this kind.
  virtual bool armed() const = 0;

 protected:
  void onStart() override { SetUp(); }
  void onTick() override {
    if (armed() && isTableCollided) Act();
  }
  virtual void SetUp();
  // The kind's hand operation to the tapped point.
  virtual void HandOnPaper(eng::Vec3 point) = 0;
  eng::GameObject* handModel() const;

 private:
  eng::Routine DestroyObjects();
  eng::Routine PhotoEffectBlink();
  eng::Subscription photoSubscription;
};

// The kinds: each joins the three pick channels while enabled.
class PaperPaint : public PaperTable {
 public:
  bool isPaint = false;
  bool armed() const override { return isPaint; }

 protected:
  void onEnable() override;
  void onDisable() override { picks.clear(); }
  void HandOnPaper(eng::Vec3 point) override;

 private:
  std::vector<eng::Subscription> picks;
};

class PaperSpray : public PaperTable {
 public:
  bool isPaint = false;
  bool armed() const override { return isPaint; }

 protected:
  void onEnable() override;
  void onDisable() override { picks.clear(); }
  void HandOnPaper(eng::Vec3 point) override;

 private:
  std::vector<eng::Subscription> picks;
};

// A sticker goes down wholly on the paper: a tap near an edge puts it as
// near the edge as it fits (a mark may spill over, a sticker would hang over
// the frame).
class PaperSticker : public PaperTable {
 public:
  bool isSticker = false;
  float stickerHalfSize = 0.375f;  // world units: half a sticker's side
  bool armed() const override { return isSticker; }
  // Where a sticker tapped at `point` is put down (the point the hand is sent to).
  eng::Vec3 stickerPoint(eng::Vec3 point) const;

 protected:
  void onEnable() override;
  void onDisable() override { picks.clear(); }
  void HandOnPaper(eng::Vec3 point) override;

 private:
  std::vector<eng::Subscription> picks;
};

}  // namespace paint
