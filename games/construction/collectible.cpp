/*
 * Empties a heap into the character's stock and grows it back. Collide starts the moveObject
 * routine, which launches the items one after another through MoveObject; each is counted by the
 * subclass's IncreaseMaterial when it lands, not when it leaves. The routine then hides the heap,
 * waits and lets RearrangeItems restore the layout that onStart recorded. The subclasses supply
 * only the material and the test for room.
 */
#include "games/construction/collectible.h"

#include <vector>

#include "engine/core/assert.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "shell/coin_manager.h"

namespace construction {

void CollectibleBase::onStart() {
  const auto& items = gameObject().children();
  KV_ASSERT(items.size() <= kMaxItems, "a heap holds at most 10 items: split the heap in the scene builder");
  for (size_t i = 0; i < items.size() && i < kMaxItems; ++i)
    itemInitialPositions[i] = items[i]->transform().localPosition();
}

void CollectibleBase::setTriggerOn(bool on) {
  if (auto* box = gameObject().getComponent<eng::BoxCollider>()) box->setEnabled(on);
}

// Room is tested once per contact, not per item: a pickup that has begun launches the whole heap.
void CollectibleBase::Collide(eng::GameObject& playerObject) {
  // A contact during a pickup (the joystick handed back by a popup) would
  // send the same items, and count them, a second time.
  if (pickingUp || !GetItemAmount()) return;
  pickingUp = true;
  OnCollectibleHit.raise(true);
  startRoutine(moveObject(playerObject.ref()));
}

void CollectibleBase::MoveObject(eng::GameObject& item, eng::GameObject& target) {
  eng::tween::scaleTo(item, eng::Vec3{0.0f}, kItemShrinkSeconds);
  // The flight is done in the heap's own space: the heap is scaled to zero
  // while the last items are still in the air, and a world-space move under
  // a zero-scaled parent has no answer (its inverse is singular).
  const eng::Vec3 landing = target.transform().position() + eng::Vec3{0.0f, kItemLandingHeight, 0.0f};
  // Converted once at launch, so the item flies to where the character stood then and does not
  // track later steps.
  const eng::Vec3 local = transform().inverseTransformPoint(landing);
  eng::ObjectRef itemRef = &item;
  eng::tween::localMoveTo(item, local, kItemFlightSeconds).onComplete(*this, [this, itemRef] {
    eng::GameObject* arrived = itemRef.get();
    if (!arrived) return;
    OnCollectibleHitPlayer.raise(*arrived);
    IncreaseMaterial();
  });
}

eng::Routine CollectibleBase::moveObject(eng::ObjectRef playerObject) {
  // References are copied first because the child list may change during the waits between
  // launches.
  std::vector<eng::ObjectRef> items;
  for (eng::GameObject* item : gameObject().children()) items.emplace_back(item);
  for (const eng::ObjectRef& ref : items) {
    eng::GameObject* item = ref.get();
    eng::GameObject* player = playerObject.get();
    if (item && player) MoveObject(*item, *player);
    co_await eng::seconds(kItemGapSeconds);
  }
  // The trigger goes off before the flag is cleared, so the hidden heap takes no contact while it
  // regrows.
  setTriggerOn(false);
  pickingUp = false;
  OnCollectibleHit.raise(false);
  transform().setLocalScale(eng::Vec3{0.0f});
  co_await eng::seconds(kRegrowSeconds);
  co_await RearrangeItems();
}

eng::Routine CollectibleBase::RearrangeItems() {
  transform().setLocalScale(eng::Vec3{kRegrownHeapScale});
  setTriggerOn(true);
  const auto& items = gameObject().children();
  for (size_t i = 0; i < items.size() && i < kMaxItems; ++i) {
    // The flight left the item at its landing point with zero scale, so both position and scale
    // need restoring.
    items[i]->transform().setLocalPosition(itemInitialPositions[i]);
    items[i]->transform().setLocalScale(eng::Vec3{kRegrownItemScale});
  }
  co_await eng::nextFrame();
}

namespace {
shell::CoinManager* coins() { return shell::CoinManager::Instance; }
}  // namespace

void CollectibleFood::IncreaseMaterial() {
  if (auto* c = coins()) c->SetFood(1);
}
// Food has no capacity test, so its heap can be picked up whenever a coin manager exists.
bool CollectibleFood::GetItemAmount() { return coins() != nullptr; }

void CollectibleWood::IncreaseMaterial() {
  if (auto* c = coins()) c->SetWood(1);
}
// Strictly below capacity: 9 of 10 allows a pickup, 10 of 10 refuses it.
bool CollectibleWood::GetItemAmount() { return coins() && coins()->GetWood() < coins()->GetWoodCapacity(); }

void CollectibleStone::IncreaseMaterial() {
  if (auto* c = coins()) c->SetStone(1);
}
bool CollectibleStone::GetItemAmount() { return coins() && coins()->GetStone() < coins()->GetStoneCapacity(); }

void CollectibleIron::IncreaseMaterial() {
  if (auto* c = coins()) c->SetIron(1);
}
bool CollectibleIron::GetItemAmount() { return coins() && coins()->GetIron() < coins()->GetIronCapacity(); }

}  // namespace construction
