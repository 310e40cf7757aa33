// The helping hand: a large hand that acts out every choice. It flies in to
// the chosen pot, can or sticker and picks up a mark (a paint colour, a spray
// colour or a sticker sheet), and later flies in to the spot tapped on the
// paper and puts the mark there.
//
// Every fly-in: the hand ("handObject") jumps to the operation's start pose,
// its model (child 0) shows, it flies to the target in moveTime seconds with
// the default ease, plays the operation's animation state on arrival and
// 0.3 s later picks up or puts down. A fly-in that starts while another is
// still flying takes over from it.
//
// Marks: a paint or spray mark is a sprite made from its template (at the
// template's own place, tagged "objs", invisible and zero-sized until put on
// the paper); it keeps the x of its template, so the paper is a plane of
// constant x and the templates stand at that x. A sticker sheet shows only
// the picked sticker (its child by sticker number) and becomes a child of
// the paper when stuck on. Every mark ever made stays until the photo
// destroys all objects tagged "objs"; a mark the photo took while it was
// still carried is simply not put down (the hand still flies, and nothing is
// announced).
//
// At the paper the hand reaches the spot itself: the model (child 0) is
// shifted within "handObject" so that its fingertip meets the tapped spot (a
// sticker's middle for a sticker), and the spray can's nozzle stands up and
// aside of the spot, so the can never hides the mark it sprays. "handObject"
// itself flies exactly as the operations say; at the tables the model keeps
// its own place.
//
// Object layout it relies on: child 0 of "handObject" is the hand model, with
// the animator of the four states below; the paint pick-up shows the model's
// child 3 (the painted fingertip, tinted in the colour) and hides child 2
// (the bare one). Only the tables show and hide the model besides this.
//
// Lifetime: a scene component; routines, tweens' callbacks and the marks'
// references end with it (the marks are objects of the scene).
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object_template.h"

namespace paint {

// What the tables ask of the hand. moveTime in seconds; colours RGBA 0..1.
class IHandControllable {
 public:
  virtual ~IHandControllable() = default;
  virtual void HandPaint(eng::Vec3 movePosition, float moveTime, eng::Color handColor) = 0;
  virtual void HandSticker(eng::Vec3 movePosition, float moveTime, int activateIndex) = 0;
  virtual void HandSpray(eng::Vec3 movePosition, float moveTime, eng::Color handColor) = 0;
  virtual void HandPaperPaint(eng::Vec3 movePosition, float moveTime) = 0;
  virtual void HandPaperSticker(eng::Vec3 movePosition, float moveTime) = 0;
  virtual void HandPaperSpray(eng::Vec3 movePosition, float moveTime) = 0;
};

class HandController : public eng::Component, public IHandControllable {
 public:
  // A mark or sticker has just become visible on the paper.
  static inline eng::Channel<> OnPaperPainted{"HandController.OnPaperPainted"};

  static constexpr const char* kMarkTag = "objs";
  static constexpr const char* kDropState = "kv_hand_drop";
  static constexpr const char* kPickState = "kv_hand_el_toplama";
  static constexpr const char* kPaintState = "kv_hand_paint";
  static constexpr const char* kLittleState = "kv_hand_little";
  static constexpr float kFollowUpWait = 0.3f;
  static constexpr float kMarkGrowSeconds = 0.3f;
  static constexpr float kPaintMarkScale = 0.05f;
  static constexpr float kSprayMarkScale = 0.35f;
  static constexpr float kCloseSprayWait = 0.5f;
  static constexpr eng::Vec3 kPaperPaintOffset{0.0f, -0.4f, 0.0f};
  static constexpr eng::Vec3 kPaperSprayOffset{-0.2f, 0.3f, 0.0f};
  static constexpr eng::Vec3 kStickerOffset{-0.05f, 0.0f, 0.074f};
  static constexpr size_t kModelChild = 0;
  static constexpr size_t kBareFingerChild = 2;
  static constexpr size_t kPaintedFingerChild = 3;

  eng::ObjectRef paperTable;                  // the paper; a stuck sticker becomes its child
  eng::ObjectTemplate handSpriteTemplate;     // the paint mark (a sprite; places itself)
  eng::ObjectTemplate stickerSpriteTemplate;  // the sticker sheet: one sprite child per sticker
  eng::ObjectTemplate spraySpriteTemplate;    // the spray mark (a sprite; places itself)
  eng::ObjectRef sprayMachine;                // the spray can in the hand, shown while spraying
  eng::ObjectRef fingertip;                   // a point of the model: where its finger ends
  eng::ObjectRef nozzle;                      // a point of the spray can: where the spray leaves it
  eng::Vec3 sprayFrom{0.5f, 0.75f, 0.6f};     // world units: the nozzle from the spot it sprays
  eng::ObjectRef handSprite;                  // the paint mark carried or last placed
  eng::ObjectRef stickerSprite;               // the sticker sheet carried or last placed
  eng::ObjectRef spraySprite;                 // the spray mark carried or last placed
  int activeIndex = 0;                        // the sticker being carried
  eng::Vec3 handPaintInitPosition{-6.0f, 3.0f, 5.0f};
  eng::Vec3 handStickerInitPosition{0.0f, 3.0f, 5.0f};
  eng::Vec3 handSprayInitPosition{0.0f, 3.0f, 5.0f};
  eng::Vec3 handPaperInitPosition{-6.0f, 3.0f, 4.0f};
  eng::Vec3 handPaintInitRotation{0.0f, 0.0f, 0.0f};
  eng::Vec3 handStickerInitRotation{0.0f, 0.0f, 0.0f};
  eng::Vec3 handSprayInitRotation{0.0f, 0.0f, 0.0f};
  eng::Vec3 handPaperInitRotation{0.0f, -90.0f, 0.0f};

  void HandPaint(eng::Vec3 movePosition, float moveTime, eng::Color handColor) override;
  void HandSticker(eng::Vec3 movePosition, float moveTime, int activateIndex) override;
  void HandSpray(eng::Vec3 movePosition, float moveTime, eng::Color handColor) override;
  void HandPaperPaint(eng::Vec3 movePosition, float moveTime) override;
  void HandPaperSticker(eng::Vec3 movePosition, float moveTime) override;
  void HandPaperSpray(eng::Vec3 movePosition, float moveTime) override;

  eng::GameObject* handModel() const { return gameObject().child(kModelChild); }

 private:
  enum class FollowUp { PaintHand, StickerHand, SprayHand, PaintPaper, StickerPaper, SprayPaper };
  enum class Reach { Pose, Fingertip, Nozzle };  // what of the model meets `aim`
  struct Flight {
    eng::Vec3 from, angles, target;
    float moveTime = 1.0f;
    const char* state = kDropState;
    FollowUp followUp = FollowUp::PaintHand;
    eng::Vec3 point{0.0f};  // the tapped point on the paper
    eng::Color color;
    int sticker = 0;
    Reach reach = Reach::Pose;
    eng::Vec3 aim{0.0f};  // world: where the reaching point is when the hand arrives
  };
  void flyIn(const Flight& flight);
  // Shifts the model within the hand for `flight` (see the header).
  void placeModel(const Flight& flight);
  void arrive(const Flight& flight);

  eng::Routine PaintHand(eng::Color handColor);
  eng::Routine StickerHand(int index);
  eng::Routine SprayHand(eng::Color handColor);
  eng::Routine PaintPaper(eng::Vec3 p);
  eng::Routine StickerPaper(eng::Vec3 p);
  eng::Routine SprayPaper(eng::Vec3 p);
  eng::Routine CloseSpray(float wait);
  // A fresh mark from `made`: tagged "objs", zero-sized, its sprite off and tinted.
  eng::GameObject& makeMark(const eng::ObjectTemplate& made, eng::Color color);
};

}  // namespace paint
