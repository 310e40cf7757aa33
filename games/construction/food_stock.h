// Food buys carrying capacity. The HUD's food-upgrade button (with a red dot
// that lights while enough food is stored) opens the food popup; the popup's
// upgrade button spends the price, raises all three capacities by 10 and
// makes the next upgrade 10 food dearer. The price is saved under
// "foodNeedToIncrease".
//
// FoodStockManager lives in the construction scene: it opens and closes the
// popup (taking the character over while it is open) and drives the red dot.
// FoodPopUp lives on the popup in the persistent HUD and does the upgrade.
// CapacityPopup is an empty marker component of the scene.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/joystick.h"

namespace construction {

class FoodStockManager : public eng::Component {
 public:
  // True when the food popup opens, false when it closes (takes the character over).
  static inline eng::Channel<bool> OnFoodPopupOpened{"FoodStockManager.OnFoodPopupOpened"};
  static constexpr float kCloseAfterUpgradeSeconds = 0.1f;

  eng::ObjectRef foodPopUp;                 // child 10 of "Panel"
  eng::Ref<eng::Joystick> dynamicJoystick;  // on the object tagged "JoyStick"
  eng::ObjectRef upgradeButton;             // child 12 of "Panel"; its child 3 is the red dot

  void OnUpGradeButtonClicked();
  void ClosePopup(bool flag);
  void OnFoodUpgraded(int food);
  void OnRedDot(bool ready);

 protected:
  void onEnable() override;
  void onStart() override;
  void onDisable() override;

 private:
  eng::Routine ClosePopupEnum(float timeToClose);
  std::vector<eng::Subscription> subscriptions;
  eng::Subscription buttonSubscription;
};

class FoodPopUp : public eng::Component {
 public:
  // Raised with false by the close button.
  static inline eng::Channel<bool> OnFoodPopupClosed{"FoodPopUp.OnFoodPopupClosed"};
  // The food spent, after a successful upgrade.
  static inline eng::Channel<int> OnFoodUpgraded{"FoodPopUp.OnFoodUpgraded"};
  static constexpr const char* foodNeedToIncrease = "foodNeedToIncrease";
  static constexpr int32_t kFirstPrice = 20;
  static constexpr int32_t kPriceStep = 10;
  static constexpr int32_t kCapacityStep = 10;
  static constexpr const char* kUpgradeEvent = "ConstructUpgradedEvent";

  eng::ObjectRef closeButton, upgradeButton;
  eng::ObjectRef woodText, stoneText, ironText, foodText;

  void OnCloseButton();
  void OnUpgradeButton();
  int32_t GetFoodNeedToIncrease() const;
  void SetFoodNeedToIncrease(int32_t addValue);

 protected:
  void onCreate() override;

 private:
  void writeLabels();
};

class CapacityPopup : public eng::Component {};

}  // namespace construction
