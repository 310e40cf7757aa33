// The one place the game changes and reads its currencies and construction
// materials. Totals live only in the saved-state store; every change is a
// signed delta added to the stored total, then announced on a channel.
// A single instance (on the menu's persistent root) that survives scene loads;
// a copy brought by reloading the menu destroys itself.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/world_instance.h"

namespace shell {

class CoinManager : public eng::Component {
 public:
  static inline eng::WorldInstance<CoinManager> Instance;  // per world

  static constexpr const char* coin = "coin";
  static constexpr const char* candy = "candy";
  static constexpr const char* key = "key";
  static constexpr const char* food = "food";
  static constexpr const char* wood = "wood";
  static constexpr const char* stone = "stone";
  static constexpr const char* iron = "iron";
  static constexpr const char* woodCapacity = "woodCapacity";
  static constexpr const char* stoneCapacity = "stoneCapacity";
  static constexpr const char* ironCapacity = "ironCapacity";
  static constexpr const char* foodNeedToIncrease = "foodNeedToIncrease";
  static constexpr int32_t kFirstRunCapacity = 20;
  static constexpr int32_t kFirstRunFoodNeed = 20;

  static inline eng::Channel<int> OnGoldChanged{"CoinManager.OnGoldChanged"};
  static inline eng::Channel<int> OnCandyChanged{"CoinManager.OnCandyChanged"};
  static inline eng::Channel<int> OnKeyChanged{"CoinManager.OnKeyChanged"};
  static inline eng::Channel<int> OnFoodChanged{"CoinManager.OnFoodChanged"};
  static inline eng::Channel<int> OnWoodChanged{"CoinManager.OnWoodChanged"};
  static inline eng::Channel<int> OnStoneChanged{"CoinManager.OnStoneChanged"};
  static inline eng::Channel<int> OnIronChanged{"CoinManager.OnIronChanged"};
  static inline eng::Channel<int> OnCapacityChanged{"CoinManager.OnCapacityChanged"};
  static inline eng::Channel<bool> OnFoodReadyToUpgrade{"CoinManager.OnFoodReadyToUpgrade"};

  void SetCoin(int32_t value);
  void SetCandy(int32_t value);
  void SetKey(int32_t value);
  void SetFood(int32_t value);
  void SetWood(int32_t value);
  void SetStone(int32_t value);
  void SetIron(int32_t value);
  void SetCapacity(int32_t value);

  int32_t GetCoin() const;
  int32_t GetCandy() const;
  int32_t GetFood() const;
  int32_t GetWood() const;
  int32_t GetStone() const;
  int32_t GetIron() const;
  int32_t GetWoodCapacity() const;
  int32_t GetStoneCapacity() const;
  int32_t GetIronCapacity() const;

  // Announces the total stored under `key` as it is now, on its channel,
  // writing nothing: for a total written behind the manager's back (a
  // scripted `set`), so that what shows it follows. Other keys are ignored.
  void announce(std::string_view key);

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  void add(const char* key, int32_t delta, eng::Channel<int>& channel);
};

}  // namespace shell
