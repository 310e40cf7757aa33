/*
 * Runs a visit on two flags, isTableCollided for taking taps and isPopUp for an offer awaiting its
 * answer. OnContact() opens the visit, Act() turns a tap into an offer or a pick, and exitTable()
 * ends it after its waits. touchedItem carries the tapped item from Act() to the reward. setUp()
 * has to run first, since it finds the camera and the hand and joins the popup's channels.
 */
#include "games/paint/item_table.h"

#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "shell/popup_video.h"

namespace paint {

eng::Color itemColor(const eng::MeshRenderer* renderer) {
  if (!renderer) return {};
  if (const eng::Material* paint = renderer->material(1)) return paint->color;
  if (const eng::Material* only = renderer->material(0)) return only->color;
  return {};
}

void ItemTable::setUp(eng::Channel<>& reward) {
  popupSubscriptions.push_back(join(shell::PopupVideo::OnPopupClosed, [this] { OnPopUpClosed(); }));
  popupSubscriptions.push_back(join(reward, [this] { unlockTouchedItem(); }));
  popupSubscriptions.push_back(join(shell::PopupVideo::OnPopupEnter, [this](bool open) {
    if (!open && isTableCollided) startRoutine(keepVisit());
  }));
  if (eng::Camera* camera = world().mainCamera()) cameraObject = &camera->gameObject();
  handObject = world().findAnywhere(kHandObjectName);
  tableCollision = InterfaceRef<shell::ICollidable>::on(cameraObject.get());
  handControllable = InterfaceRef<IHandControllable>::on(handObject.get());
}

eng::GameObject* ItemTable::handModel() const {
  eng::GameObject* hand = handObject.get();
  return hand ? hand->child(HandController::kModelChild) : nullptr;
}

void ItemTable::loadItems() {
  eng::Store& store = world().store();
  const UnlockFlags& flags = items().flags;
  // The flags have to exist before isLocked() reads them. The position in the list serves as the
  // item number, so a changed order would show other items' locks.
  flags.createIfMissing(store);
  const std::vector<eng::GameObject*> list = itemObjects();
  for (size_t i = 0; i < list.size(); ++i)
    if (eng::GameObject* lock = list[i]->child(kLockChild)) lock->setActive(flags.isLocked(store, i));
}

void ItemTable::OnContact(eng::GameObject& body) {
  if (tableSelectionData && tableSelectionData->isPlayerFull) return;
  if (shell::ICollidable* camera = tableCollision.get()) camera->ArrangeCamera(tableCameraPosition, tableCameraAngle);
  BaseCollision::OnContact(body);
  isTableCollided = true;
  showJoystick(false);
}

// A popup object without a PopupVideo counts as ours, as its offer cannot be told.
bool ItemTable::popupShowsOurOffer() const {
  eng::GameObject* popup = adPopup.get();
  if (!popup || !popup->activeInHierarchy()) return false;
  const auto* video = popup->getComponent<shell::PopupVideo>();
  return !video || video->videoType == items().offerType;
}

void ItemTable::Act() {
  if (!isTableCollided || !pointerWentDown()) return;
  // Dropped within the tap itself, so the tap that finds the popup gone already picks an item.
  if (isPopUp && !popupShowsOurOffer()) isPopUp = false;
  eng::GameObject* hit = TouchedObject();
  if (!hit || hit->tag() != items().tag || isPopUp) return;
  // Written only after the isPopUp test, so a tap behind the popup cannot change which item the
  // reward unlocks.
  touchedItem = hit;
  eng::GameObject* lock = hit->child(kLockChild);
  if (lock && lock->activeSelf()) {
    offerChannel().raise(items().offerType);
    isPopUp = true;
    showJoystick(false);
    return;
  }
  sendHand(*hit);
  pickChannel().raise(*hit);
  // Cleared now rather than at the end of the exit, so a second tap during the hand's flight picks
  // nothing and a pending keepVisit() stops.
  isTableCollided = false;
  startRoutine(exitRoutine());
}

eng::Routine ItemTable::exitTable() {
  co_await eng::seconds(actionTime());
  co_await eng::seconds(exitWait());
  // Set before the exit is announced, so OnContact() turns away a contact that follows at once.
  if (tableSelectionData) tableSelectionData->isPlayerFull = true;
  if (shell::ICollidable* camera = tableCollision.get()) camera->ArrangeCamera(tableExitPosition, tableExitRotation);
  OnGlobalTriggerExit();
  if (eng::GameObject* model = handModel()) model->setActive(false);
  isTableCollided = false;
  showJoystick(true);
}

void ItemTable::unlockTouchedItem() {
  isPopUp = false;
  if (eng::GameObject* popup = adPopup.get()) popup->setActive(false);
  eng::GameObject* item = touchedItem.get();
  if (!item) return;  // the popup was answered already: nothing to unlock
  if (eng::GameObject* lock = item->child(kLockChild)) lock->setActive(false);
  // An item whose name gives no number loses its lock marker but nothing is saved for it.
  if (const auto number = itemNumber(item->name())) items().flags.unlock(world().store(), *number);
  if (eng::GameObject* effect = item->child(kParticleChild))
    if (auto* particles = effect->getComponent<eng::ParticleSystem>()) particles->play();
}

eng::Routine ItemTable::keepVisit() {
  co_await eng::nextFrame();  // after every listener of the hand-back has run
  if (!isTableCollided) co_return;
  OnGlobalCollisionEnter.raise(true);
  showJoystick(false);
}

void ItemTable::OnPopUpClosed() {
  if (eng::GameObject* popup = adPopup.get()) popup->setActive(false);
  // A reward that arrives after this finds no item and unlocks nothing.
  touchedItem = eng::ObjectRef();
  isPopUp = false;
}

}  // namespace paint
