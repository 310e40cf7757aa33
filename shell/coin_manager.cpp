/*
 * Keeps the stored totals and their listeners in step. Creation settles which instance stays, and
 * start fills in missing keys before sending each currency and material through its setter with 0.
 * Those setters share add(), which writes first and then raises the new total; food also raises
 * whether the upgrade threshold is reached. The capacities change together, and announce() repeats
 * the notifications without the write.
 */
#include "shell/coin_manager.h"

#include "engine/core/math.h"

#include <limits>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace shell {

void CoinManager::onCreate() {
  if (const auto* first = Instance.in(world()); first && first != this) {
    gameObject().destroy();
  } else {
    Instance.set(*this);
  }
  gameObject().markSurviveLoads();
}

// A rejected duplicate comes through here too, so the clear is conditional on this object being
// the registered one.
void CoinManager::onDestroy() { Instance.clearIf(*this); }

void CoinManager::onStart() {
  eng::Store& store = world().store();
  {
    // Every key a first start makes is made in one transaction, and any that
    // is missing is made on a later start too: a start killed half-way (or a
    // save that lost a key) never leaves construction without capacities.
    eng::StoreTransaction firstStart(store);
    // Only missing keys are written, so totals already saved are kept.
    for (const char* k : {coin, candy, key, food, wood, stone, iron})
      if (!store.hasKey(k)) store.setInt(k, 0);
    for (const char* k : {woodCapacity, stoneCapacity, ironCapacity})
      if (!store.hasKey(k)) store.setInt(k, kFirstRunCapacity);
    if (!store.hasKey(foodNeedToIncrease)) store.setInt(foodNeedToIncrease, kFirstRunFoodNeed);
  }
  // Adding 0 leaves each total as it is but raises its channel, which gives listeners their
  // starting values. This has to follow the block above, because SetFood also reads
  // foodNeedToIncrease.
  SetCoin(0);
  SetCandy(0);
  SetKey(0);
  SetFood(0);
  SetWood(0);
  SetStone(0);
  SetIron(0);
}

void CoinManager::add(const char* k, int32_t delta, eng::Channel<int>& channel) {
  eng::Store& store = world().store();
  // The sum stops at the int32 limits instead of wrapping. There is no floor at zero: 3 with a
  // delta of -5 stores -2, so whoever spends must check the total first.
  store.setInt(k, eng::saturatingAdd(store.getInt(k), delta));
  // Listeners get the new total, not the delta.
  if (!channel.empty()) channel.raise(store.getInt(k));
}

void CoinManager::SetCoin(int32_t value) { add(coin, value, OnGoldChanged); }
void CoinManager::SetCandy(int32_t value) { add(candy, value, OnCandyChanged); }
void CoinManager::SetKey(int32_t value) { add(key, value, OnKeyChanged); }
void CoinManager::SetWood(int32_t value) { add(wood, value, OnWoodChanged); }
void CoinManager::SetStone(int32_t value) { add(stone, value, OnStoneChanged); }
void CoinManager::SetIron(int32_t value) { add(iron, value, OnIronChanged); }

void CoinManager::SetFood(int32_t value) {
  add(food, value, OnFoodChanged);
  const eng::Store& store = world().store();
  // Raised on every call, true or false: with a need of 20, a total of 19 gives false and 20 gives
  // true.
  OnFoodReadyToUpgrade.raise(store.getInt(food) >= store.getInt(foodNeedToIncrease));
}

void CoinManager::SetCapacity(int32_t value) {
  eng::Store& store = world().store();
  for (const char* k : {woodCapacity, stoneCapacity, ironCapacity})
    store.setInt(k, eng::saturatingAdd(store.getInt(k), value));
  // The channel carries one number, so the wood capacity stands for all three, which have just
  // grown by the same value.
  OnCapacityChanged.raise(store.getInt(woodCapacity));
}

void CoinManager::announce(std::string_view k) {
  const eng::Store& store = world().store();
  const struct {
    const char* key;
    eng::Channel<int>& channel;
  } totals[] = {{coin, OnGoldChanged}, {candy, OnCandyChanged}, {key, OnKeyChanged},  {food, OnFoodChanged},
                {wood, OnWoodChanged}, {stone, OnStoneChanged}, {iron, OnIronChanged}};
  for (const auto& t : totals)
    if (k == t.key && !t.channel.empty()) t.channel.raise(store.getInt(t.key));
  // The threshold has no channel of its own, but a change to it can alter readiness just as a
  // change of food can.
  if (k == food || k == foodNeedToIncrease)
    OnFoodReadyToUpgrade.raise(store.getInt(food) >= store.getInt(foodNeedToIncrease));
  if (k == woodCapacity || k == stoneCapacity || k == ironCapacity) OnCapacityChanged.raise(store.getInt(woodCapacity));
}

int32_t CoinManager::GetCoin() const { return world().store().getInt(coin); }
int32_t CoinManager::GetCandy() const { return world().store().getInt(candy); }
int32_t CoinManager::GetFood() const { return world().store().getInt(food); }
int32_t CoinManager::GetWood() const { return world().store().getInt(wood); }
int32_t CoinManager::GetStone() const { return world().store().getInt(stone); }
int32_t CoinManager::GetIron() const { return world().store().getInt(iron); }
int32_t CoinManager::GetWoodCapacity() const { return world().store().getInt(woodCapacity); }
int32_t CoinManager::GetStoneCapacity() const { return world().store().getInt(stoneCapacity); }
int32_t CoinManager::GetIronCapacity() const { return world().store().getInt(ironCapacity); }

}  // namespace shell
