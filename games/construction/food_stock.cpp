/*
 * Turns stored food into carrying capacity: one component on the HUD popup sells the upgrade,
 * another in the scene shows and hides that popup. They meet through channels: a sale or a close
 * raises one, and the scene side answers by hiding the popup and giving the joystick back. Price
 * and capacities are read afresh from the store and the coin manager, so neither component keeps a
 * copy.
 */
#include "games/construction/food_stock.h"

#include <string>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "games/construction/construct_hud.h"
#include "shell/coin_manager.h"
#include "shell/services.h"
#include "shell/ui_manager.h"

namespace construction {

namespace {
constexpr const char* kJoystickTag = "JoyStick";

// Tries the tag first and falls back on the joystick the UI manager holds; null when neither
// exists or the object found has no Joystick.
eng::Joystick* findJoystick(eng::World& world) {
  eng::GameObject* o = world.findWithTag(kJoystickTag);
  if (!o && shell::UIManager::Instance) o = shell::UIManager::Instance->joystick.get();
  return o ? o->getComponent<eng::Joystick>() : nullptr;
}
}  // namespace

// --- FoodStockManager ---

void FoodStockManager::onEnable() {
  subscriptions.push_back(join(FoodPopUp::OnFoodUpgraded, [this](int food) { OnFoodUpgraded(food); }));
  subscriptions.push_back(join(FoodPopUp::OnFoodPopupClosed, [this](bool flag) { ClosePopup(flag); }));
  subscriptions.push_back(join(shell::CoinManager::OnFoodReadyToUpgrade, [this](bool ready) { OnRedDot(ready); }));
}

// onEnable joins all three channels again, so the list has to be emptied here or a second enabling
// would answer each event twice.
void FoodStockManager::onDisable() { subscriptions.clear(); }

void FoodStockManager::onStart() {
  if (eng::GameObject* panel = hudPanel(world())) {
    upgradeButton = panel->child(ConstructHud::kUpgradeButtonChild);
    foodPopUp = panel->child(ConstructHud::kFoodPopupChild);
  }
  buttonSubscription = join(ConstructHud::OnUpgradeButtonPressed, [this] { OnUpGradeButtonClicked(); });
  dynamicJoystick = findJoystick(world());
  // The dot only follows food changes while this scene is open; after an app
  // restart it would stay dark with enough food stored, so it is set once here.
  if (shell::CoinManager* coins = shell::CoinManager::Instance)
    OnRedDot(coins->GetFood() >= world().store().getInt(FoodPopUp::foodNeedToIncrease));
}

void FoodStockManager::OnUpGradeButtonClicked() {
  shell::setShown(foodPopUp, true);
  if (eng::Joystick* stick = dynamicJoystick.get()) stick->gameObject().setActive(false);
  OnFoodPopupOpened.raise(true);
}

void FoodStockManager::ClosePopup(bool) { startRoutine(ClosePopupEnum(0.0f)); }

void FoodStockManager::OnFoodUpgraded(int) { startRoutine(ClosePopupEnum(kCloseAfterUpgradeSeconds)); }

// Undoes the opening after the wait: 0 for the close button, 0.1 seconds after a sale. The false
// raised last pairs with the opening's true and ends the takeover of the character.
eng::Routine FoodStockManager::ClosePopupEnum(float timeToClose) {
  co_await eng::seconds(timeToClose);
  shell::setShown(foodPopUp, false);
  if (eng::Joystick* stick = dynamicJoystick.get()) stick->gameObject().setActive(true);
  OnFoodPopupOpened.raise(false);
}

void FoodStockManager::OnRedDot(bool ready) {
  if (eng::GameObject* button = upgradeButton.get())
    if (eng::GameObject* dot = button->child(ConstructHud::kRedDotChild)) dot->setActive(ready);
}

// --- FoodPopUp ---

void FoodPopUp::onCreate() {
  eng::Ref<FoodPopUp> self = this;
  if (eng::GameObject* o = closeButton.get())
    if (auto* b = o->getComponent<eng::Button>())
      b->addListener([self] {
        if (FoodPopUp* p = self.get()) p->OnCloseButton();
      });
  if (eng::GameObject* o = upgradeButton.get())
    if (auto* b = o->getComponent<eng::Button>())
      b->addListener([self] {
        if (FoodPopUp* p = self.get()) p->OnUpgradeButton();
      });
  // Written only when the key is absent, so a price already raised to, say, 40 survives a restart.
  if (!world().store().hasKey(foodNeedToIncrease)) world().store().setInt(foodNeedToIncrease, kFirstPrice);
  writeLabels();
}

int32_t FoodPopUp::GetFoodNeedToIncrease() const { return world().store().getInt(foodNeedToIncrease); }

// The capacities shown are those after the next upgrade: with 20 now, the label reads 30. The
// price needs only the store, so it is written even without a coin manager.
void FoodPopUp::writeLabels() {
  shell::CoinManager* coins = shell::CoinManager::Instance;
  shell::setText(foodText.get(), std::to_string(GetFoodNeedToIncrease()));
  if (!coins) return;
  shell::setText(woodText.get(), std::to_string(eng::saturatingAdd(coins->GetWoodCapacity(), kCapacityStep)));
  shell::setText(stoneText.get(), std::to_string(eng::saturatingAdd(coins->GetStoneCapacity(), kCapacityStep)));
  shell::setText(ironText.get(), std::to_string(eng::saturatingAdd(coins->GetIronCapacity(), kCapacityStep)));
}

void FoodPopUp::OnCloseButton() { OnFoodPopupClosed.raise(false); }

void FoodPopUp::OnUpgradeButton() {
  shell::CoinManager* coins = shell::CoinManager::Instance;
  if (!coins) return;
  const int32_t price = GetFoodNeedToIncrease();
  if (coins->GetFood() < price) return;
  {
    // The food paid, the next price and the capacities change together.
    eng::StoreTransaction upgrade(world().store());
    // SetFood takes a change, not a total: 25 food at price 20 leaves 5, and the next price
    // becomes 30.
    coins->SetFood(-price);
    SetFoodNeedToIncrease(kPriceStep);
  }
  OnFoodUpgraded.raise(price);
  // SetFood announced the readiness against the old price; announce it again
  // against the new one, or the red dot could promise an upgrade that the
  // button then refuses.
  coins->SetFood(0);
  if (auto* analytics = shell::Services::get().analytics) analytics->designEvent(kUpgradeEvent, 1.0f);
}

// Adds to the price instead of replacing it and raises the capacities in the same call, so the
// caller must already have taken the food. The labels come last because they read both new values.
void FoodPopUp::SetFoodNeedToIncrease(int32_t addValue) {
  world().store().setInt(foodNeedToIncrease, eng::saturatingAdd(GetFoodNeedToIncrease(), addValue));
  if (shell::CoinManager* coins = shell::CoinManager::Instance) coins->SetCapacity(kCapacityStep);
  writeLabels();
}

}  // namespace construction
