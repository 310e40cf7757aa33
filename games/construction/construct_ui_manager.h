// The construction material bar of the HUD (on constructionUpperPanel): wood,
// stone and iron as total/capacity, food as its total. Every change rewrites
// its label and gives the label's box a small bounce; a capacity upgrade
// rewrites all three material labels and bounces them harder. Listens while
// enabled (the menu shows the bar for construction visits only), and writes
// every label when it becomes enabled, so a visit opens on the real totals.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace construction {

class ConstructUIManager : public eng::Component {
 public:
  eng::ObjectRef woodText, stoneText, ironText, foodText;

  void OnWoodChanged(int total);
  void OnStoneChanged(int total);
  void OnIronChanged(int total);
  void OnFoodChanged(int total);
  void OnCapacityChanged(int capacity);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  enum class Bounce { None, Change, Upgrade };
  void writeMaterial(const eng::ObjectRef& label, int total, int capacity, Bounce bounce);
  void writeFood(Bounce bounce);
  void writeAll(Bounce materials);
  std::vector<eng::Subscription> subscriptions;
};

}  // namespace construction
