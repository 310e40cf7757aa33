/*
 * Packs each request into a Flight that passes through flyIn(), the tween and arrive() to one
 * follow-up routine. The pick-up routines leave their mark in handSprite, stickerSprite or
 * spraySprite, and the matching paper routine takes it from there, so a pick-up has to come before
 * its put-down. A new flight kills the running tween but not a follow-up that has already started.
 */
#include "games/paint/hand_controller.h"

#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"

namespace paint {

namespace {
void setSpriteShown(eng::GameObject* o, bool shown) {
  // Null is accepted so that callers can pass the result of child() untested.
  if (!o) return;
  if (auto* sprite = o->getComponent<eng::SpriteRenderer>()) sprite->setEnabled(shown);
}
}  // namespace

void HandController::HandPaint(eng::Vec3 movePosition, float moveTime, eng::Color handColor) {
  flyIn({handPaintInitPosition, handPaintInitRotation, movePosition, moveTime, kDropState, FollowUp::PaintHand,
         movePosition, handColor, 0});
}

void HandController::HandSticker(eng::Vec3 movePosition, float moveTime, int activateIndex) {
  // Kept beyond the flight because HandPaperSticker() gets no index and StickerPaper() has to find
  // the same child again.
  activeIndex = activateIndex;
  flyIn({handStickerInitPosition,
         handStickerInitRotation,
         movePosition,
         moveTime,
         kDropState,
         FollowUp::StickerHand,
         movePosition,
         {},
         activateIndex});
}

void HandController::HandSpray(eng::Vec3 movePosition, float moveTime, eng::Color handColor) {
  flyIn({handSprayInitPosition, handSprayInitRotation, movePosition, moveTime, kPickState, FollowUp::SprayHand,
         movePosition, handColor, 0});
}

void HandController::HandPaperPaint(eng::Vec3 movePosition, float moveTime) {
  // The target is 0.4 below the tap while the aim is the tap itself, and placeModel() makes up the
  // difference. A tap at y 2.0 sends the hand to y 1.6 and the fingertip to y 2.0.
  flyIn({handPaperInitPosition,
         handPaperInitRotation,
         movePosition + kPaperPaintOffset,
         moveTime,
         kPaintState,
         FollowUp::PaintPaper,
         movePosition,
         {},
         0,
         Reach::Fingertip,
         movePosition});
}

void HandController::HandPaperSticker(eng::Vec3 movePosition, float moveTime) {
  // The aim includes kStickerOffset because StickerPaper() puts the sheet at the same offset; the
  // two have to stay equal for the finger to meet it.
  flyIn({handPaperInitPosition,
         handPaperInitRotation,
         movePosition + kPaperPaintOffset,
         moveTime,
         kPaintState,
         FollowUp::StickerPaper,
         movePosition,
         {},
         0,
         Reach::Fingertip,
         movePosition + kStickerOffset});
}

void HandController::HandPaperSpray(eng::Vec3 movePosition, float moveTime) {
  // Shown before take-off so that the can is in the hand on the way; SprayPaper() starts the
  // routine that hides it.
  if (eng::GameObject* can = sprayMachine.get()) can->setActive(true);
  flyIn({handPaperInitPosition,
         handPaperInitRotation,
         movePosition + kPaperSprayOffset,
         moveTime,
         kLittleState,
         FollowUp::SprayPaper,
         movePosition,
         {},
         0,
         Reach::Nozzle,
         movePosition + sprayFrom});
}

// Finds the local position that brings the reaching point to `aim` once the hand stands at
// `target`. The point ends at target + turn * (local + inModel), which is solved here for local.
// This holds for a hand of unit scale and a model without rotation or scale of its own. For a
// paint flight aim - target is (0, 0.4, 0), which the -90 degree yaw leaves unchanged, so the
// model moves up by 0.4 less the fingertip's own offset.
void HandController::placeModel(const Flight& flight) {
  eng::GameObject* model = handModel();
  if (!model) return;
  eng::GameObject* point = flight.reach == Reach::Fingertip ? fingertip.get()
                           : flight.reach == Reach::Nozzle  ? nozzle.get()
                                                            : nullptr;
  if (!point) {
    // Resets the shift an earlier paper flight may have left, and also serves a flight whose
    // fingertip or nozzle reference is empty.
    model->transform().setLocalPosition(eng::Vec3{0.0f});
    return;
  }
  // The point in the model's own frame does not depend on where the model stands.
  const eng::Vec3 inModel =
      eng::Vec3(model->transform().worldToLocal() * eng::Vec4(point->transform().position(), 1.0f));
  // Built from the flight's angles, which are in degrees while glm expects radians.
  const eng::Quat turn = eng::Quat(glm::radians(flight.angles));
  model->transform().setLocalPosition(glm::inverse(turn) * (flight.aim - flight.target) - inModel);
}

void HandController::flyIn(const Flight& flight) {
  eng::GameObject& hand = gameObject();
  // A flight still under way would fight this one for the position.
  world().tweens().kill(hand);
  hand.transform().setPosition(flight.from);
  hand.transform().setEulerAngles(flight.angles);
  placeModel(flight);
  if (eng::GameObject* model = handModel()) model->setActive(true);
  // The flight is captured by value because the callers pass temporaries that are gone long before
  // the tween ends.
  eng::tween::moveTo(hand, flight.target, flight.moveTime).onComplete(*this, [this, flight] { arrive(flight); });
}

void HandController::arrive(const Flight& flight) {
  if (eng::GameObject* model = handModel())
    if (auto* animator = model->getComponent<eng::Animator>()) animator->play(flight.state);
  switch (flight.followUp) {
    case FollowUp::PaintHand:
      startRoutine(PaintHand(flight.color));
      break;
    case FollowUp::StickerHand:
      startRoutine(StickerHand(flight.sticker));
      break;
    case FollowUp::SprayHand:
      startRoutine(SprayHand(flight.color));
      break;
    case FollowUp::PaintPaper:
      startRoutine(PaintPaper(flight.point));
      break;
    case FollowUp::StickerPaper:
      startRoutine(StickerPaper(flight.point));
      break;
    case FollowUp::SprayPaper:
      startRoutine(SprayPaper(flight.point));
      break;
  }
}

eng::GameObject& HandController::makeMark(const eng::ObjectTemplate& made, eng::Color color) {
  eng::GameObject& mark = made.instantiate(world());
  mark.setTag(kMarkTag);
  // The growth tween at the paper starts from this zero scale.
  mark.transform().setLocalScale(eng::Vec3{0.0f});
  if (auto* sprite = mark.getComponent<eng::SpriteRenderer>()) {
    sprite->setEnabled(false);
    sprite->color = color;
  }
  return mark;
}

eng::Routine HandController::PaintHand(eng::Color handColor) {
  co_await eng::seconds(kFollowUpWait);
  // Made before the model is checked, so PaintPaper() has a mark to place even when the hand has
  // no model.
  handSprite = &makeMark(handSpriteTemplate, handColor);
  eng::GameObject* model = handModel();
  if (!model) co_return;
  if (eng::GameObject* painted = model->child(kPaintedFingerChild)) {
    painted->setActive(true);
    if (auto* mesh = painted->getComponent<eng::MeshRenderer>()) mesh->setColor(handColor);
  }
  if (eng::GameObject* bare = model->child(kBareFingerChild)) bare->setActive(false);
}

eng::Routine HandController::StickerHand(int index) {
  co_await eng::seconds(kFollowUpWait);
  eng::GameObject& sheet = stickerSpriteTemplate.instantiate(world());
  sheet.setTag(kMarkTag);
  stickerSprite = &sheet;
  for (eng::GameObject* sticker : sheet.children()) sticker->setActive(false);
  // Tested before the cast, which would turn -1 into a huge child index; the sheet then stays with
  // no sticker active.
  if (index < 0) co_return;
  if (eng::GameObject* sticker = sheet.child(static_cast<size_t>(index))) {
    sticker->setActive(true);
    // The child is active but its sprite stays off while carried; StickerPaper() turns the sprite
    // on.
    setSpriteShown(sticker, false);
  }
}

eng::Routine HandController::SprayHand(eng::Color handColor) {
  co_await eng::seconds(kFollowUpWait);
  spraySprite = &makeMark(spraySpriteTemplate, handColor);
}

eng::Routine HandController::PaintPaper(eng::Vec3 p) {
  co_await eng::seconds(kFollowUpWait);
  eng::GameObject* mark = handSprite.get();
  if (!mark) co_return;  // the photo took it while it was carried
  setSpriteShown(mark, true);
  mark->transform().setPosition({mark->transform().position().x, p.y, p.z});
  // Raised as the growth starts, not 0.3 s later when the mark has its full size.
  OnPaperPainted.raise();
  eng::tween::scaleTo(*mark, kPaintMarkScale, kMarkGrowSeconds).ease(eng::Ease::OutQuad);
}

eng::Routine HandController::SprayPaper(eng::Vec3 p) {
  co_await eng::seconds(kFollowUpWait);
  // The can goes away on the same schedule whether or not there is a mark to grow.
  startRoutine(CloseSpray(kMarkGrowSeconds + kCloseSprayWait));
  eng::GameObject* mark = spraySprite.get();
  if (!mark) co_return;
  setSpriteShown(mark, true);
  mark->transform().setPosition({mark->transform().position().x, p.y, p.z});
  OnPaperPainted.raise();
  eng::tween::scaleTo(*mark, kSprayMarkScale, kMarkGrowSeconds).ease(eng::Ease::OutQuad);
}

// SprayPaper() passes 0.3 + 0.5 = 0.8 s, so the can goes 0.5 s after the mark has grown and 1.1 s
// after the hand arrived.
eng::Routine HandController::CloseSpray(float wait) {
  co_await eng::seconds(wait);
  if (eng::GameObject* can = sprayMachine.get()) can->setActive(false);
}

eng::Routine HandController::StickerPaper(eng::Vec3 p) {
  co_await eng::seconds(kFollowUpWait);
  eng::GameObject* sheet = stickerSprite.get();
  if (!sheet) co_return;
  if (activeIndex >= 0) setSpriteShown(sheet->child(static_cast<size_t>(activeIndex)), true);
  // Unlike the paint and spray marks, the sheet takes its x from the tap and does not grow: a tap
  // at (1, 2, 3) puts it at (0.95, 2, 3.074).
  sheet->transform().setPosition(p + kStickerOffset);
  if (eng::GameObject* paper = paperTable.get()) sheet->setParent(paper, true);
  OnPaperPainted.raise();
}

}  // namespace paint
