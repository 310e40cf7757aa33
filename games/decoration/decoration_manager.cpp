#include "games/decoration/decoration_manager.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/math.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_system.h"
#include "games/decoration/popup_repair.h"
#include "games/decoration/room_select.h"
#include "kit/timer.h"
#include "shell/ads_manager.h"
#include "shell/coin_manager.h"
#include "shell/saved_state.h"
#include "shell/services.h"

namespace decoration {

namespace {
void setColliderEnabled(eng::GameObject& place, bool enabled) {
  if (auto* c = place.getComponent<eng::BoxCollider>()) c->setEnabled(enabled);
}

eng::GameObject* effect(eng::GameObject& place, size_t index) {
  eng::GameObject* effects = place.child(1);
  return effects ? effects->child(index) : nullptr;
}

void playEffect(eng::GameObject& place, size_t index) {
  if (eng::GameObject* e = effect(place, index))
    if (auto* particles = e->getComponent<eng::ParticleSystem>()) particles->play();
}
}  // namespace

void DecorationManager::onEnable() {
  subscriptions[0] = join(PopupRepair::activateObjects, [this](int price) { ActivateObjects(price); });
  subscriptions[1] = join(PopupRepair::activateBoxCollider, [this] { EnableBoxCollider(); });
  subscriptions[2] = join(RoomSelect::selectRoom, [this](int room) { ChangeRoom(room); });
}

void DecorationManager::onDisable() {
  for (auto& s : subscriptions) s.reset();
}

void DecorationManager::onStart() {
  eng::Store& store = world().store();
  if (!store.hasKey(keys::activatedObjects)) store.setString(keys::activatedObjects, kNoItemsBought);
  const std::string flags = shell::readFlags(store, keys::activatedObjects, kItemFlagCount);
  for (int i = 0; i < kItemFlagCount; ++i) {
    if (flags[static_cast<size_t>(i)] != '1') continue;
    eng::GameObject* item = roomObjects[static_cast<size_t>(i)].get();
    if (!item) continue;
    item->setActive(true);
    item->transform().setLocalScale(eng::Vec3{1.0f});
    if (eng::GameObject* place = item->parent()) {
      if (eng::GameObject* marker = effect(*place, 0)) marker->setActive(false);
      setColliderEnabled(*place, false);
    }
  }
  // The menu shows the popup before it loads this scene, so it is found here
  // in the normal flow; a scene opened some other way finds it hidden.
  eng::GameObject* popup = world().findAnywhere(kPopupName);
  popupRepair = popup;
  if (popup) popup->setActive(false);
}

void DecorationManager::onTick() {
  const eng::Input& input = world().input();
  if (input.pointerPressed() && !isProgress) tap(input.pointerPosition());
}

void DecorationManager::tap(eng::Vec2 pixel) {
  // A press on a HUD button (a room button, home) is not a tap on the room
  // behind it.
  if (world().ui().pointerOverUi()) return;
  // Touches on a full-screen advert are not for the room either.
  if (shell::AdsManager::isGamePaused) return;
  eng::GameObject* popup = popupRepair.get();
  // While the popup is open its choice comes first: a tap in another room
  // (reached with a room button) would leave this room's places switched off.
  if (!popup || popup->activeSelf()) return;
  const auto hit = world().physics().raycastFromCamera(pixel);
  if (!hit || !hit->gameObject) return;
  eng::GameObject& place = *hit->gameObject;
  touchedObj = &place;
  popup->setActive(true);
  if (eng::GameObject* group = place.parent())
    for (eng::GameObject* p : group->children()) setColliderEnabled(*p, false);
  activatePopupRepair.raise(place);
}

void DecorationManager::closePopup() {
  eng::GameObject* popup = popupRepair.get();
  if (!popup) return;
  if (auto* repair = popup->getComponent<PopupRepair>()) {
    repair->ClosePopupRepair();
  } else {
    EnableBoxCollider();
    popup->setActive(false);
  }
}

void DecorationManager::EnableBoxCollider() {
  eng::GameObject* touched = touchedObj.get();
  if (!touched || !touched->parent()) return;
  for (eng::GameObject* place : touched->parent()->children()) {
    eng::GameObject* item = place->child(0);
    if (item && !item->activeSelf()) setColliderEnabled(*place, true);
  }
}

void DecorationManager::ActivateObjects(int price) {
  eng::GameObject* place = touchedObj.get();
  shell::CoinManager* coins = shell::CoinManager::Instance;
  // The buy button can only be reached from a tap; without one there is
  // nothing to buy.
  if (!place || !coins) return;
  if (coins->GetCoin() < price) return;

  isProgress = true;
  if (auto* analytics = shell::Services::get().analytics) analytics->designEvent(kBuyEvent, 1);

  closePopup();
  setColliderEnabled(*place, false);

  const eng::ObjectRef bought = place;
  kit::Timer::startTimer(gameObject(), kRevealDelaySeconds, 0.0f, [this, bought] { reveal(bought); });
  kit::Timer::startTimer(gameObject(), kEndDelaySeconds, 0.0f, [this, bought] { finish(bought); });

  // The coins, the count and the item's flag change together, or not at all.
  eng::Store& store = world().store();
  int count = 0;
  {
    eng::StoreTransaction purchase(store);
    coins->SetCoin(-price);
    count = std::min(itemsBought(store) + 1, kItemFlagCount);
    store.setInt(keys::activedObjCount, count);
    if (const auto position = itemFlagPosition(*place))
      shell::writeFlag(store, keys::activatedObjects, kItemFlagCount, static_cast<size_t>(*position), true);
  }
  if (count == kSecondRoomItems || count == kThirdRoomItems) setRoomButtons.raise();
}

void DecorationManager::reveal(const eng::ObjectRef& placeRef) {
  eng::GameObject* place = placeRef.get();
  if (!place) return;
  if (eng::GameObject* item = place->child(0)) {
    item->setActive(true);
    const eng::ObjectRef itemRef = item;
    eng::tween::scaleTo(*item, 1.0f, kGrowSeconds).ease(eng::Ease::Linear).onComplete([itemRef] {
      if (eng::GameObject* grown = itemRef.get())
        eng::tween::punchScale(*grown, eng::Vec3{kPunch}, kPunchSeconds, kPunchVibrato, kPunchElasticity);
      OnItemCreated.raise();
    });
  }
  if (eng::GameObject* marker = effect(*place, 0)) marker->setActive(false);
  playEffect(*place, 1);
}

void DecorationManager::finish(const eng::ObjectRef& placeRef) {
  if (eng::GameObject* place = placeRef.get()) playEffect(*place, 2);
  isProgress = false;
}

void DecorationManager::ChangeRoom(int room) {
  const int count = itemsBought(world().store());
  const bool open = room == 0 || (room == 1 && count >= kSecondRoomItems) || (room == 2 && count >= kThirdRoomItems);
  if (!open) return;
  for (size_t i = 0; i < rooms.size(); ++i)
    if (eng::GameObject* r = rooms[i].get()) r->setActive(static_cast<int>(i) == room);
}

}  // namespace decoration
