/*
 * Runs the repair popup, from the tapped place to the buy press. While enabled it listens to the
 * decoration manager's channel and activates the one picture that matches the place; closing or
 * disabling hides them all. A buy press reads the price from the button's label, broadcasts it and
 * uses the coin balance to choose the refusal feedback.
 */
#include "games/decoration/popup_repair.h"

#include "engine/scene/game_object.h"
#include "engine/ui/ui.h"
#include "games/decoration/decoration_manager.h"
#include "shell/button_feedback.h"
#include "shell/coin_manager.h"

namespace decoration {

namespace {
void bind(const eng::ObjectRef& ref, std::function<void()> fn) {
  if (eng::GameObject* o = ref.get())
    if (auto* b = o->getComponent<eng::Button>()) b->addListener(std::move(fn));
}
}  // namespace

void PopupRepair::onCreate() {
  bind(closeButton, [this] { ClosePopupRepair(); });
  bind(buyButton, [this] { ClickBuyButton(); });
}

void PopupRepair::onEnable() {
  tapped = join(DecorationManager::activatePopupRepair, [this](eng::GameObject& place) { SetupItemIcon(place); });
}

void PopupRepair::onDisable() {
  tapped.reset();
  // A popup hidden from outside (the home button) keeps no picture for the
  // next visit.
  hideIcons();
}

void PopupRepair::SetupItemIcon(eng::GameObject& place) {
  const std::optional<int> item = parseNumber(place.name());
  if (!item || *item < 1 || *item > kItemsPerRoom) return;
  const eng::GameObject* group = place.parent();
  const std::optional<int> room = group ? parseNumber(group->name()) : std::nullopt;
  if (!room) return;
  eng::GameObject* icons = gameObject().child(0);
  // The sign is tested before the cast, since -1 as size_t would become a huge index. Place "4" in
  // group "2" ends at child 3 of icon group 2.
  eng::GameObject* roomIcons = icons && *room >= 0 ? icons->child(static_cast<size_t>(*room)) : nullptr;
  if (eng::GameObject* icon = roomIcons ? roomIcons->child(static_cast<size_t>(*item - 1)) : nullptr)
    icon->setActive(true);
}

void PopupRepair::hideIcons() {
  for (const eng::ObjectRef& group : rooms)
    if (eng::GameObject* g = group.get())
      for (size_t i = 0; i < static_cast<size_t>(kItemsPerRoom); ++i)
        if (eng::GameObject* icon = g->child(i)) icon->setActive(false);
}

void PopupRepair::ClosePopupRepair() {
  hideIcons();
  // Raised while the popup is still active; deactivating it afterwards runs onDisable, where
  // hiding the pictures a second time changes nothing.
  activateBoxCollider.raise();
  gameObject().setActive(false);
}

void PopupRepair::ClickBuyButton() {
  eng::GameObject* buy = buyButton.get();
  eng::GameObject* label = buy ? buy->child(0) : nullptr;
  auto* text = label ? label->getComponent<eng::Text>() : nullptr;
  const std::optional<int> price = text ? parseNumber(text->text) : std::nullopt;
  // A label that is not a whole number, such as "50 coins", makes the press do nothing.
  if (!price) return;
  if (shell::CoinManager* coins = shell::CoinManager::Instance; coins && coins->GetCoin() < *price)
    if (eng::GameObject* item = gameObject().child(0)) shell::ButtonFeedback::OnPurchaseRefused.raise(item);
  // The price goes out even after a refusal, so a listener cannot take this event as proof of
  // enough coins.
  activateObjects.raise(*price);
  if (shell::CoinManager::Instance && *price < shell::CoinManager::Instance->GetCoin()) hideIcons();
}

}  // namespace decoration
