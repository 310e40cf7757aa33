/*
 * Runs a visit to the paper from contact to tap to timed exit, and the photo sequence that clears
 * the marks and pays for them. The base class holds the shared flow and asks the derived kind two
 * things: whether it is armed, and which hand operation to start. SetUp must run first, because it
 * finds the hand and camera that the later steps use. Contact opens the visit through
 * isTableCollided, Act closes it to further taps, and the coroutines finish the work after their
 * waits.
 */
#include "games/paint/paper_table.h"

#include <algorithm>
#include <limits>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "games/paint/hand_controller.h"
#include "games/paint/item_table.h"
#include "games/paint/paint_table.h"
#include "games/paint/spray_table.h"
#include "games/paint/sticker_table.h"
#include "games/paint/take_photo.h"
#include "shell/coin_manager.h"

namespace paint {

namespace {
// Multiplies in 64 bits and caps the result, so a huge count cannot overflow: 3 pieces give 150, a
// negative count gives 0, and 50,000,000 pieces give the int32_t maximum instead of 2,500,000,000.
int32_t coinsFor(int32_t pieces) {
  const int64_t coins = static_cast<int64_t>(std::max(pieces, 0)) * PaperTable::kCoinsPerWork;
  return static_cast<int32_t>(std::min<int64_t>(coins, std::numeric_limits<int32_t>::max()));
}
}  // namespace

void PaperTable::SetUp() {
  photoSubscription = join(TakePhoto::OnPhotoTaken, [this] { PhotoTaken(); });
  handObject = world().findAnywhere(ItemTable::kHandObjectName);
  if (eng::Camera* camera = world().mainCamera()) cameraObject = &camera->gameObject();
  // Must follow the camera lookup above, since the interface is taken from cameraObject.
  tableCollision = InterfaceRef<shell::ICollidable>::on(cameraObject.get());
  handControllable = InterfaceRef<IHandControllable>::on(handObject.get());
}

eng::GameObject* PaperTable::handModel() const {
  eng::GameObject* hand = handObject.get();
  return hand ? hand->child(HandController::kModelChild) : nullptr;
}

void PaperTable::OnContact(eng::GameObject& body) {
  if (!armed()) return;
  // A contact during an open visit is ignored, so the camera move and the base handling run once
  // per visit.
  if (!tableSelectionData || !tableSelectionData->isPlayerFull || isTableCollided) return;
  if (eng::GameObject* model = handModel()) model->setActive(true);
  if (shell::ICollidable* camera = tableCollision.get()) camera->ArrangeCamera(tableCameraPosition, tableCameraAngle);
  BaseCollision::OnContact(body);
  isTableCollided = true;
}

void PaperTable::Act() {
  if (!isTableCollided || !pointerWentDown()) return;
  const auto hit = touchRay();
  // Recorded for a miss or a wrong object too; only a hit on the paper goes further, and the visit
  // stays open for another tap.
  touchedObject = hit ? hit->gameObject : nullptr;
  if (!hit || !hit->gameObject || hit->gameObject->tag() != kPaperTag) return;
  HandOnPaper(hit->point);
  ++totalProcess;
  OnPaperProcess.raise();
  if (tableSelectionData) tableSelectionData->isPlayerFull = false;
  // Closes the visit to taps at once, so a second tap during the exit wait is not counted.
  isTableCollided = false;
  startRoutine(ExitPaperTable());
}

eng::Routine PaperTable::ExitPaperTable() {
  co_await eng::seconds(kExitWait);
  if (eng::GameObject* model = handModel()) model->setActive(false);
  // Needed for the photo path, which can get here with a visit still open and no tap made.
  isTableCollided = false;
  if (shell::ICollidable* camera = tableCollision.get()) camera->ArrangeCamera(tableExitPosition, tableExitRotation);
  if (eng::GameObject* effect = photoEffect.get()) effect->setActive(false);
  OnGlobalTriggerExit();
}

void PaperTable::PhotoTaken() {
  if (shell::ICollidable* camera = tableCollision.get()) camera->ArrangeCamera(tableCameraPosition, tableCameraAngle);
  if (eng::GameObject* effect = photoEffect.get()) effect->setActive(true);
  // Both routines run side by side: the marks go at 1.2 s, before the view returns at 2 s.
  startRoutine(DestroyObjects());
  startRoutine(ExitPaperTable());
}

eng::Routine PaperTable::DestroyObjects() {
  co_await eng::seconds(kDestroyWait);
  startRoutine(PhotoEffectBlink());
  std::vector<eng::GameObject*> marks = world().findAllWithTag(HandController::kMarkTag);
  // Marks another kind has just destroyed may still be found by tag; dropping them leaves this
  // list empty, so the paper is announced once.
  std::erase_if(marks, [](eng::GameObject* o) { return o->isDestroyed(); });
  // The kinds run the photo together: the first to come finds the marks.
  if (eng::GameObject* sheet = paper.get(); sheet && !marks.empty()) OnPaperPhotographed.raise(*sheet);
  for (eng::GameObject* mark : marks) mark->destroy();
  if (shell::CoinManager* coins = shell::CoinManager::Instance) coins->SetCoin(coinsFor(totalProcess));
  // The next photo pays only for work done after this one.
  totalProcess = 0;
}

eng::Routine PaperTable::PhotoEffectBlink() {
  eng::GameObject* effect = photoEffect.get();
  eng::GameObject* flash = effect ? effect->child(kFlashChild) : nullptr;
  if (flash) flash->setActive(true);
  // The flash may be destroyed during the wait, so it is looked up again through a reference
  // instead of the raw pointer.
  eng::ObjectRef flashRef = flash;
  co_await eng::seconds(kFlashSeconds);
  if (eng::GameObject* f = flashRef.get()) f->setActive(false);
  co_await eng::seconds(kOfferWait);
  OnPopUpOpened.raise(kOfferType);
}

void PaperPaint::onEnable() {
  PaperTable::onEnable();
  picks.push_back(join(PaintTable::OnPaintBoxSelected, [this](eng::GameObject&) { isPaint = true; }));
  picks.push_back(join(StickerTable::OnStickerSelected, [this](eng::GameObject&) { isPaint = false; }));
  picks.push_back(join(SprayTable::OnSprayBoxSelected, [this](eng::GameObject&) { isPaint = false; }));
}

void PaperPaint::HandOnPaper(eng::Vec3 point) {
  if (IHandControllable* hand = handControllable.get()) hand->HandPaperPaint(point, kHandMoveTime);
}

// In this kind isPaint means that a spray can was the last pick.
void PaperSpray::onEnable() {
  PaperTable::onEnable();
  picks.push_back(join(SprayTable::OnSprayBoxSelected, [this](eng::GameObject&) { isPaint = true; }));
  picks.push_back(join(PaintTable::OnPaintBoxSelected, [this](eng::GameObject&) { isPaint = false; }));
  picks.push_back(join(StickerTable::OnStickerSelected, [this](eng::GameObject&) { isPaint = false; }));
}

void PaperSpray::HandOnPaper(eng::Vec3 point) {
  if (IHandControllable* hand = handControllable.get()) hand->HandPaperSpray(point, kHandMoveTime);
}

void PaperSticker::onEnable() {
  PaperTable::onEnable();
  picks.push_back(join(StickerTable::OnStickerSelected, [this](eng::GameObject&) { isSticker = true; }));
  picks.push_back(join(PaintTable::OnPaintBoxSelected, [this](eng::GameObject&) { isSticker = false; }));
  picks.push_back(join(SprayTable::OnSprayBoxSelected, [this](eng::GameObject&) { isSticker = false; }));
}

eng::Vec3 PaperSticker::stickerPoint(eng::Vec3 point) const {
  const eng::GameObject* sheet = paper.get();
  const auto* area = sheet ? sheet->getComponent<eng::BoxCollider>() : nullptr;
  if (!area) return point;
  const eng::Vec3 centre = sheet->transform().transformPoint(area->center);
  // The absolute value keeps the half sizes positive under a mirrored scale.
  const eng::Vec3 half = area->size * 0.5f * glm::abs(sheet->transform().lossyScale());
  // The sticker lands beside the tap (HandController::kStickerOffset).
  const float sideways = HandController::kStickerOffset.z;
  const auto inside = [this](float v, float middle, float halfSide) {
    // Paper smaller than the sticker leaves no room, which centres it; a negative room would give
    // std::clamp reversed bounds, which is undefined.
    const float room = std::max(halfSide - stickerHalfSize, 0.0f);
    return std::clamp(v, middle - room, middle + room);
  };
  point.y = inside(point.y, centre.y, half.y);
  point.z = inside(point.z + sideways, centre.z, half.z) - sideways;
  return point;
}

void PaperSticker::HandOnPaper(eng::Vec3 point) {
  if (IHandControllable* hand = handControllable.get()) hand->HandPaperSticker(stickerPoint(point), kHandMoveTime);
}

}  // namespace paint
