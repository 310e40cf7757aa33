/*
 * Sells the spray area for candy and then serves its cans through ItemTable. The active state of
 * the last child, the lock, decides which of the two a contact does, so no separate open flag is
 * kept. ArrangeCandy moves candy from the total into the saved count, and openArea switches the
 * lock off, both when the price is reached and when a paid count is loaded.
 */
#include "games/paint/spray_table.h"

#include <algorithm>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "shell/coin_manager.h"
#include "shell/popup_video.h"
#include "shell/ui_manager.h"

namespace paint {

void SprayTable::onStart() {
  setUp(shell::PopupVideo::OnSprayVideoWatched);
  LoadSprayBoxes();
  LoadSprayAreaLock();
}

const ItemTable::Items& SprayTable::items() const {
  static constexpr Items kItems{kFlags, kTag, kOfferType};
  return kItems;
}

std::vector<eng::GameObject*> SprayTable::itemObjects() const {
  std::vector<eng::GameObject*> cans = gameObject().children();
  if (!cans.empty()) cans.pop_back();  // the area lock
  return cans;
}

bool SprayTable::areaClosed() const {
  const auto& children = gameObject().children();
  return !children.empty() && children.back()->activeSelf();
}

void SprayTable::writeLabel() {
  shell::setText(tableKeyText.get(), std::to_string(tableCurrentKey) + "/" + std::to_string(tableTotalKey));
}

void SprayTable::openArea() {
  const auto& children = gameObject().children();
  // Showing all children also shows the lock, so it has to be hidden afterwards.
  for (eng::GameObject* child : children) child->setActive(true);
  if (!children.empty()) children.back()->setActive(false);
  OnUnlockSound.raise();
}

void SprayTable::LoadSprayAreaLock() {
  // A damaged count (negative, above the price) reads within the price.
  const int32_t saved = world().store().getInt(kSprayCandyKey);
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  // With a price of 10, a saved 15 reads as 10 and opens the area, and -2 reads as 0.
  tableCurrentKey = std::clamp(saved, 0, std::max(tableTotalKey, 0));
  writeLabel();
  if (tableCurrentKey >= tableTotalKey) openArea();
}

void SprayTable::OnContact(eng::GameObject& body) {
  if (areaClosed()) {
    if (!isFeeding) startRoutine(ArrangeCandy());
    return;
  }
  ItemTable::OnContact(body);
}

eng::Routine SprayTable::ArrangeCandy() {
  // Clears the flag when the routine's frame goes, even if it is stopped during a wait; a flag
  // left set would block later feeding.
  struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
  } running(isFeeding);
  const auto candyLeft = [] {
    shell::CoinManager* coins = shell::CoinManager::Instance;
    return coins && coins->GetCandy() > 0;
  };
  while (tableCurrentKey < tableTotalKey && candyLeft()) {
    co_await eng::seconds(kCandyInterval);
    shell::CoinManager* coins = shell::CoinManager::Instance;
    // Checked again because the candy may have been spent during the wait.
    if (!coins || coins->GetCandy() <= 0) break;
    {
      // The candy leaves the total and enters the area together, or not at all.
      eng::StoreTransaction tx(world().store());
      coins->SetCandy(-1);
      ++tableCurrentKey;
      world().store().setInt(kSprayCandyKey, tableCurrentKey);
    }
    OnCandyChangedSound.raise();
    writeLabel();
    // The count grows by one from below the price, so it meets the price exactly once. From 7 of
    // 10 with 2 candies, the run ends at 9 and the area stays closed.
    if (tableCurrentKey == tableTotalKey) openArea();
  }
  world().store().setInt(kSprayCandyKey, tableCurrentKey);
}

void SprayTable::sendHand(eng::GameObject& item) {
  renderer = item.getComponent<eng::MeshRenderer>();
  handPosition = item.transform().position() + kHandAboveCan;
  if (IHandControllable* hand = handControllable.get())
    hand->HandSpray(handPosition, paintTime, itemColor(renderer.get()));
}

}  // namespace paint
