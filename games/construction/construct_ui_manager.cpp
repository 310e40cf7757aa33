/*
 * Keeps the material bar's labels equal to CoinManager's totals and capacities. Change events
 * serve only as a signal: the handlers ignore the number sent and read the current values from
 * CoinManager. writeMaterial and writeFood set the text and then bounce the box around it, with a
 * small punch for a changed total and a larger one for a capacity upgrade.
 */
#include "games/construction/construct_ui_manager.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "shell/coin_manager.h"
#include "shell/ui_manager.h"

namespace construction {

namespace {
constexpr eng::Vec3 kChangePunch{0.1f};
// Shorter than the 0.1 s between the items of a heap, so a bounce can end before the next unit
// arrives.
constexpr float kChangePunchSeconds = 0.06f;
constexpr int kChangePunchVibrato = 5;
constexpr float kChangePunchElasticity = 0.4f;
constexpr eng::Vec3 kUpgradePunch{0.4f};
constexpr float kUpgradePunchSeconds = 1.0f;
constexpr int kUpgradePunchVibrato = 6;
constexpr float kUpgradePunchElasticity = 0.5f;
}  // namespace

void ConstructUIManager::onEnable() {
  using shell::CoinManager;
  subscriptions.push_back(join(CoinManager::OnWoodChanged, [this](int v) { OnWoodChanged(v); }));
  subscriptions.push_back(join(CoinManager::OnStoneChanged, [this](int v) { OnStoneChanged(v); }));
  subscriptions.push_back(join(CoinManager::OnIronChanged, [this](int v) { OnIronChanged(v); }));
  subscriptions.push_back(join(CoinManager::OnFoodChanged, [this](int v) { OnFoodChanged(v); }));
  subscriptions.push_back(join(CoinManager::OnCapacityChanged, [this](int v) { OnCapacityChanged(v); }));
  // The totals were announced once at launch, long before the bar was shown.
  writeAll(Bounce::None);
  // Food is written apart because writeAll covers only the materials that have a capacity.
  writeFood(Bounce::None);
}

void ConstructUIManager::onDisable() { subscriptions.clear(); }

// A total above the capacity is shown as it is, for example 39/30 after ten items taken at 29.
void ConstructUIManager::writeMaterial(const eng::ObjectRef& label, int total, int capacity, Bounce bounce) {
  eng::GameObject* o = label.get();
  if (!o) return;
  shell::setText(o, std::to_string(total) + "/" + std::to_string(capacity));
  // The box is the label's parent, so picture and label scale together.
  eng::GameObject* box = o->parent();
  // Bounce::None ends here, with the text already written.
  if (!box || bounce == Bounce::None) return;
  // A new bounce replaces one under way, so the box always settles at its own size.
  world().tweens().kill(*box, true);
  if (bounce == Bounce::Change)
    eng::tween::punchScale(*box, kChangePunch, kChangePunchSeconds, kChangePunchVibrato, kChangePunchElasticity);
  else
    eng::tween::punchScale(*box, kUpgradePunch, kUpgradePunchSeconds, kUpgradePunchVibrato, kUpgradePunchElasticity);
}

void ConstructUIManager::writeFood(Bounce bounce) {
  shell::CoinManager* coins = shell::CoinManager::Instance;
  eng::GameObject* o = foodText.get();
  if (!coins || !o) return;
  shell::setText(o, std::to_string(coins->GetFood()));
  eng::GameObject* box = o->parent();
  if (!box || bounce == Bounce::None) return;
  world().tweens().kill(*box, true);
  eng::tween::punchScale(*box, kChangePunch, kChangePunchSeconds, kChangePunchVibrato, kChangePunchElasticity);
}

void ConstructUIManager::writeAll(Bounce materials) {
  shell::CoinManager* coins = shell::CoinManager::Instance;
  // Without a CoinManager the labels keep their text until a later event finds one.
  if (!coins) return;
  writeMaterial(woodText, coins->GetWood(), coins->GetWoodCapacity(), materials);
  writeMaterial(stoneText, coins->GetStone(), coins->GetStoneCapacity(), materials);
  writeMaterial(ironText, coins->GetIron(), coins->GetIronCapacity(), materials);
}

void ConstructUIManager::OnWoodChanged(int) {
  if (shell::CoinManager* c = shell::CoinManager::Instance)
    writeMaterial(woodText, c->GetWood(), c->GetWoodCapacity(), Bounce::Change);
}
void ConstructUIManager::OnStoneChanged(int) {
  if (shell::CoinManager* c = shell::CoinManager::Instance)
    writeMaterial(stoneText, c->GetStone(), c->GetStoneCapacity(), Bounce::Change);
}
void ConstructUIManager::OnIronChanged(int) {
  if (shell::CoinManager* c = shell::CoinManager::Instance)
    writeMaterial(ironText, c->GetIron(), c->GetIronCapacity(), Bounce::Change);
}
void ConstructUIManager::OnFoodChanged(int) { writeFood(Bounce::Change); }
// The capacity stands in all three material labels, so all three are rewritten and bounce
// together; food has none and stays still.
void ConstructUIManager::OnCapacityChanged(int) { writeAll(Bounce::Upgrade); }

}  // namespace construction
