/*
 * Turns presses on the clothes shop's buttons into purchases and changes of clothes. At start it
 * seeds the two bought-flag strings, hides the price tags of owned items and gives the buttons
 * their listeners. A press reaches OnItemButtonClicked or OnOtherButtonClicked; both find the
 * item's flag and tag, let buy() decide, then change what is worn, play the animation and raise
 * OnItemBuy. While the scene runs, an active tag stands for "not bought", so tags have to match
 * the stored flags before the first press.
 */
#include "shell/shop_character_manager.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "shell/button_feedback.h"
#include "shell/coin_manager.h"
#include "shell/saved_state.h"
#include "shell/services.h"
#include "shell/shop_layout.h"

namespace shell {

namespace {
constexpr size_t kCharacterChild = 1;  // of this component's parent

eng::GameObject* tagOf(const eng::ObjectRef& panel, int group, int item) {
  const eng::GameObject* p = panel.get();
  return p ? shop::priceTag(*p, group, item) : nullptr;
}

// Tells which six-flag block of OtherButtonSave a holder owns, since the accessory handler is
// given neither character nor kind. Boy caps start at 18, so item 2 there is flag 20.
std::optional<size_t> otherOffset(const UICharacterManager& m, const eng::ObjectRef& holder) {
  if (holder == m.handItemGirl) return shop::kGirlHandItemOffset;
  if (holder == m.handItemBoy) return shop::kBoyHandItemOffset;
  if (holder == m.capItemGirl) return shop::kGirlCapOffset;
  if (holder == m.capItemBoy) return shop::kBoyCapOffset;
  return std::nullopt;
}
}  // namespace

void UICharacterManager::onStart() {
  if (eng::GameObject* parent = gameObject().parent())
    if (eng::GameObject* character = parent->child(kCharacterChild))
      playerAnimation = character->getComponent<eng::Animator>();

  eng::Store& store = world().store();
  if (!store.hasKey(shop::keys::itemButtonSave))
    store.setString(shop::keys::itemButtonSave, std::string(shop::kItemFlagCount, '0'));
  if (!store.hasKey(shop::keys::otherButtonSave))
    store.setString(shop::keys::otherButtonSave, std::string(shop::kOtherFlagCount, '0'));

  // Price tags of what was bought.
  for (bool boy : {false, true}) {
    const eng::ObjectRef& panel = boy ? boyItemButtons : girlItemButtons;
    // itemFlagPosition is dereferenced unchecked because these bounds keep it in range: boy, group
    // 2, item 3 gives 15 + 5 + 3 = 23.
    for (int group = shop::kFirstClothingGroup; group <= shop::kLastClothingGroup; ++group)
      for (int item = 0; item < shop::kClothingItemsPerGroup; ++item)
        if (eng::GameObject* tag = tagOf(panel, group, item))
          if (flagIsSet(store, shop::keys::itemButtonSave, *shop::itemFlagPosition(boy, group, item)))
            tag->setActive(false);
    for (int group : {shop::kHandItemGroup, shop::kCapGroup}) {
      // Has to agree with otherOffset(), which picks the flag written at purchase.
      const size_t offset = group == shop::kHandItemGroup ? (boy ? shop::kBoyHandItemOffset : shop::kGirlHandItemOffset)
                                                          : (boy ? shop::kBoyCapOffset : shop::kGirlCapOffset);
      for (int item = 0; item < shop::kAccessoriesPerGroup; ++item)
        if (eng::GameObject* tag = tagOf(panel, group, item))
          if (flagIsSet(store, shop::keys::otherButtonSave, offset + static_cast<size_t>(item))) tag->setActive(false);
    }
  }

  bindPanel(girlItemButtons, false);
  bindPanel(boyItemButtons, true);
}

// The listeners keep copies of the references and look the objects up at press time. The panel
// reference also serves as an identity: OnItemButtonClicked compares it with boyItemButtons to
// learn the character.
void UICharacterManager::bindPanel(const eng::ObjectRef& panelRef, bool boy) {
  eng::GameObject* panel = panelRef.get();
  if (!panel) return;
  for (int group = 0; group < shop::kGroups; ++group) {
    eng::GameObject* g = panel->child(static_cast<size_t>(group));
    if (!g) continue;
    const bool clothing = group >= shop::kFirstClothingGroup && group <= shop::kLastClothingGroup;
    const int most = clothing ? shop::kClothingItemsPerGroup : shop::kAccessoriesPerGroup;
    for (int item = 0; item < most && item < static_cast<int>(g->childCount()); ++item) {
      auto* button = g->child(static_cast<size_t>(item))->getComponent<eng::Button>();
      if (!button) continue;
      if (clothing) {
        const eng::ObjectRef pack = boy ? boyPack : girlPack;
        button->addListener([this, panelRef, pack, group, item] { OnItemButtonClicked(panelRef, pack, group, item); });
      } else {
        const eng::ObjectRef holder =
            group == shop::kHandItemGroup ? (boy ? handItemBoy : handItemGirl) : (boy ? capItemBoy : capItemGirl);
        // Item comes before group here, the reverse of the clothing call.
        button->addListener(
            [this, panelRef, holder, group, item] { OnOtherButtonClicked(panelRef, holder, item, group); });
      }
    }
  }
}

// True means the item may be worn, whether owned already or paid for now; false leaves coins, flag
// and tag as they were.
bool UICharacterManager::buy(eng::GameObject& tag, const char* key, size_t length, size_t position) {
  if (!tag.activeSelf()) return true;  // bought before: just put it on
  eng::GameObject* label = tag.child(0);
  auto* text = label ? label->getComponent<eng::Text>() : nullptr;
  const std::optional<int> price = text ? shop::parsePrice(text->text) : std::nullopt;
  CoinManager* coins = CoinManager::Instance;
  // parsePrice accepts no sign, so the cost is never negative and passing -cost below cannot add
  // coins.
  if (!price || !coins) return false;
  const int cost = *price;
  if (coins->GetCoin() < cost) {
    ButtonFeedback::OnPurchaseRefused.raise(tag.parent());  // the item button
    return false;
  }
  {
    eng::StoreTransaction purchase(world().store());  // the flag and the coins together, or neither
    writeFlag(world().store(), key, length, position, true);
    coins->SetCoin(-cost);
  }
  // From now on the hidden tag makes buy() return early, so the item is not charged twice.
  tag.setActive(false);
  return true;
}

void UICharacterManager::OnItemButtonClicked(const eng::ObjectRef& objButton, const eng::ObjectRef& obj, int index1,
                                             int index2) {
  const std::optional<size_t> position = shop::itemFlagPosition(objButton == boyItemButtons, index1, index2);
  eng::GameObject* tag = tagOf(objButton, index1, index2);
  if (!position || !tag) return;
  // Read before buy(), which hides the tag; afterwards a new purchase would look like an old one
  // and send no analytics event.
  const bool wasForSale = tag->activeSelf();
  // The purchase and the outfit it puts on (saved by OnItemBuy's listener)
  // reach the save together.
  eng::StoreTransaction choice(world().store());
  if (!buy(*tag, shop::keys::itemButtonSave, shop::kItemFlagCount, *position)) return;
  // Groups count from 1 and slots from 0, so group 3 dresses slot 2.
  if (eng::GameObject* pack = obj.get())
    if (eng::GameObject* slot = pack->child(static_cast<size_t>(index1 - 1))) shop::wearOnly(*slot, index2);
  playClothChange();
  if (wasForSale)
    if (auto* a = Services::get().analytics) a->designEvent(shop::kItemBuyEvent, 1.0f);
  // Raised after wearOnly because Save() reads the worn variant from the active children, and
  // while choice is still open so that those writes join it.
  OnItemBuy.raise();
}

void UICharacterManager::OnOtherButtonClicked(const eng::ObjectRef& objButton, const eng::ObjectRef& obj, int index,
                                              int index2) {
  const std::optional<size_t> offset = otherOffset(*this, obj);
  eng::GameObject* tag = tagOf(objButton, index2, index);
  // The index check keeps a press inside its block: girl hand item 6 would otherwise be flag 6,
  // the boy's first.
  if (!offset || !tag || index < 0 || index >= shop::kAccessoriesPerGroup) return;
  const bool wasForSale = tag->activeSelf();
  eng::StoreTransaction choice(world().store());  // the purchase and the outfit together
  if (!buy(*tag, shop::keys::otherButtonSave, shop::kOtherFlagCount, *offset + static_cast<size_t>(index))) return;
  if (eng::GameObject* holder = obj.get()) shop::wearOnly(*holder, index);
  playClothChange();
  if (wasForSale)
    if (auto* a = Services::get().analytics) a->designEvent(shop::kItemBuyEvent, 1.0f);
  OnItemBuy.raise();
}

void UICharacterManager::playClothChange() {
  if (eng::Animator* animator = playerAnimation.get()) animator->play(shop::kClothChangeState);
}

}  // namespace shell
