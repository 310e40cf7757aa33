// What each character wears, kept across launches: restored when this
// component is enabled (the menu's first build), saved the moment the child
// puts something on (every accepted shop press, UICharacterManager::OnItemBuy,
// in the press's own transaction) and again whenever the app is paused or
// resumed. Worn clothing is one decimal digit per slot
// ("girlObjects", "boyObjects", five digits), accessories one int per holder.
//
// Stored values may be damaged: a character that is not a digit, a digit
// beyond a slot's variants and an index beyond a holder's children all wear
// variant 0; what is written always has five digits.
#pragma once

#include <array>

#include "engine/scene/component.h"

namespace shell {

class UIItemObjectsSaveLoad : public eng::Component {
 public:
  eng::ObjectRef capItemGirl, capItemBoy, handItemGirl, handItemBoy;
  eng::ObjectRef girlPack, boyPack;
  std::array<int, 5> girlPackSaveItemChar{};  // worn variant per slot, filled when saving
  std::array<int, 5> boyPackSaveItemChar{};

  void Restore();
  void Save();

 protected:
  void onEnable() override;
  void onDisable() override;
  void onAppPause(bool paused) override;

 private:
  eng::Subscription chosen;
};

}  // namespace shell
