// The clothes shop's buttons: buying with coins and putting on. An unbought
// item's button shows a price tag; its first press buys it (if the coins
// suffice), hides the tag, writes the bought flag at once and puts it on;
// later presses just put it on. Every accepted press raises OnItemBuy (the
// purchase sound listens, and the saved outfit, UIItemObjectsSaveLoad, within
// the press's own transaction). Lives on the menu's persistent canvas; its parent's
// child 1 is the character, whose animation plays the change of clothes.
//
// Stored flag strings may be damaged: flags are read as "not bought" where
// missing or odd and always written at full length. A price label that is not
// a whole number of coins makes the press do nothing.
#pragma once

#include "engine/render/animator.h"
#include "engine/scene/component.h"

namespace shell {

class UICharacterManager : public eng::Component {
 public:
  static inline eng::Channel<> OnItemBuy{"UICharacterManager.OnItemBuy"};

  eng::ObjectRef capItemGirl, capItemBoy, handItemGirl, handItemBoy;  // accessory holders
  eng::ObjectRef girlPack, boyPack;                                   // clothing sets
  eng::ObjectRef girlItemButtons, boyItemButtons;                     // button panels
  eng::Ref<eng::Animator> playerAnimation;                            // taken when the scene starts
  eng::ObjectRef selectedGroup;                                       // no behaviour

  // A clothing button: `objButton` the panel, `obj` the clothing set, group
  // `index1` (1-3), item `index2`.
  void OnItemButtonClicked(const eng::ObjectRef& objButton, const eng::ObjectRef& obj, int index1, int index2);
  // An accessory button: `obj` the holder, item `index`, group `index2` (0
  // hand items, 4 caps).
  void OnOtherButtonClicked(const eng::ObjectRef& objButton, const eng::ObjectRef& obj, int index, int index2);

 protected:
  void onStart() override;

 private:
  // Buys (if the tag is shown) and tells whether the press goes on.
  bool buy(eng::GameObject& tag, const char* key, size_t length, size_t position);
  void playClothChange();
  void bindPanel(const eng::ObjectRef& panel, bool boy);
};

}  // namespace shell
