// The construction pieces of the persistent HUD, filled into the objects the
// menu creates ("Panel" children 9 constructionUpperPanel, 10 foodPopup,
// 11 rewardedGiftButton, 12 constructUpgradeButton):
//   constructionUpperPanel  four boxes (wood, stone, iron, food), each a
//                           picture and its label; carries ConstructUIManager
//   foodPopup               the price (food picture + "foodText"), an arrow, the
//                           capacities after the upgrade (wood, stone, iron
//                           pictures + "woodText", "stoneText", "ironText"),
//                           "upgradeButton" and "closeButton"; carries FoodPopUp
//   rewardedGiftButton      children 0-2 the wood, stone and iron pictures, each
//                           with its amount label at child 0; child 3
//                           "destroyTimerText", the countdown
//   constructUpgradeButton  children 0-2 its pictures, child 3 "redDot"
// Pictures, not words: nothing here needs reading; numbers are counts.
//
// The two HUD buttons belong to the persistent HUD but are answered by
// components of the construction scene, one visit after another. Each button
// raises a class-level channel here, and the scene's component joins it for
// its own life, so a finished visit's component is never called again.
#pragma once

#include <cstddef>

#include "engine/events/channel.h"
#include "shell/scenes.h"

namespace construction {

struct ConstructHud {
  static inline eng::Channel<> OnUpgradeButtonPressed{"ConstructHud.OnUpgradeButtonPressed"};
  static inline eng::Channel<> OnGiftButtonPressed{"ConstructHud.OnGiftButtonPressed"};

  static constexpr size_t kUpperPanelChild = 9;
  static constexpr size_t kFoodPopupChild = 10;
  static constexpr size_t kGiftButtonChild = 11;
  static constexpr size_t kUpgradeButtonChild = 12;
  static constexpr size_t kRedDotChild = 3;
  static constexpr size_t kCountdownChild = 3;
};

void buildConstructionHud(const shell::Hud& hud);

// The HUD panel "Panel" of the running game, or nullptr.
eng::GameObject* hudPanel(eng::World& world);

}  // namespace construction
