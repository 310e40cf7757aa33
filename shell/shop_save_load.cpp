#include "shell/shop_save_load.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "shell/saved_state.h"
#include "shell/shop_character_manager.h"
#include "shell/shop_layout.h"

namespace shell {

namespace {
// The variant stored for `slot`: its digit, or 0 where the digit is missing,
// not a digit or beyond the slot's variants.
int storedVariant(const std::string& digits, size_t slot, const eng::GameObject& slotObject) {
  if (slot >= digits.size() || digits[slot] < '0' || digits[slot] > '9') return 0;
  const int v = digits[slot] - '0';
  return static_cast<size_t>(v) < slotObject.childCount() ? v : 0;
}

void restorePack(eng::GameObject* pack, const std::string& digits) {
  if (!pack) return;
  pack->setActive(true);
  for (size_t s = 0; s < shop::slotCount(*pack); ++s) {
    eng::GameObject& slot = *pack->child(s);
    shop::wearOnly(slot, storedVariant(digits, s, slot));
  }
}

void savePack(eng::GameObject* pack, std::array<int, 5>& worn) {
  if (!pack) return;
  for (size_t s = 0; s < shop::slotCount(*pack); ++s) {
    const eng::GameObject& slot = *pack->child(s);
    for (size_t v = 0; v < slot.childCount(); ++v)
      if (slot.child(v)->activeSelf()) worn[s] = static_cast<int>(v);
  }
}

std::string digitsOf(const std::array<int, 5>& worn) {
  std::string out;
  // One character per slot, whatever was recorded: a slot with more than ten
  // variants is a layout mistake and is saved as 0 rather than as two digits.
  for (int v : worn) out += static_cast<char>('0' + (v >= 0 && v <= 9 ? v : 0));
  return out;
}

void saveHolder(eng::Store& store, eng::GameObject* holder, const char* key) {
  if (!holder) return;
  int shown = -1;
  for (size_t i = 0; i < holder->childCount(); ++i)
    if (holder->child(i)->activeSelf()) shown = static_cast<int>(i);
  if (shown >= 0) store.setInt(key, shown);
}

// Shows the chosen character's model and hides the other's. What a model
// wears (its clothing set, caps and hand items) always stays switched on
// below it: the model alone decides whether it shows, so switching characters
// later (which shows only the model) finds every bought item in place.
void showChosen(eng::GameObject* pack, eng::GameObject* caps, eng::GameObject* hands, bool shown) {
  for (eng::GameObject* o : {pack, caps, hands})
    if (o) o->setActive(true);
  if (pack && pack->parent()) pack->parent()->setActive(shown);
}
}  // namespace

void UIItemObjectsSaveLoad::onEnable() {
  Restore();
  chosen = join(UICharacterManager::OnItemBuy, [this] { Save(); });
}

void UIItemObjectsSaveLoad::onDisable() { chosen.reset(); }

void UIItemObjectsSaveLoad::onAppPause(bool) { Save(); }

void UIItemObjectsSaveLoad::Restore() {
  eng::Store& store = world().store();
  if (!store.hasKey(shop::keys::girlObjects)) {
    store.setString(shop::keys::girlObjects, "000");
    store.setString(shop::keys::boyObjects, "000");
    for (const char* k :
         {shop::keys::handItemGirl, shop::keys::handItemBoy, shop::keys::capItemGirl, shop::keys::capItemBoy})
      store.setInt(k, 0);
  }
  restorePack(girlPack.get(), store.getString(shop::keys::girlObjects));
  restorePack(boyPack.get(), store.getString(shop::keys::boyObjects));
  const std::pair<const eng::ObjectRef*, const char*> holders[] = {{&handItemGirl, shop::keys::handItemGirl},
                                                                   {&handItemBoy, shop::keys::handItemBoy},
                                                                   {&capItemGirl, shop::keys::capItemGirl},
                                                                   {&capItemBoy, shop::keys::capItemBoy}};
  for (const auto& [ref, key] : holders)
    if (eng::GameObject* holder = ref->get()) shop::wearOnly(*holder, store.getInt(key));
  const bool girl = store.getInt(keys::gender) == 0;
  showChosen(girlPack.get(), capItemGirl.get(), handItemGirl.get(), girl);
  showChosen(boyPack.get(), capItemBoy.get(), handItemBoy.get(), !girl);
}

void UIItemObjectsSaveLoad::Save() {
  eng::Store& store = world().store();
  savePack(girlPack.get(), girlPackSaveItemChar);
  savePack(boyPack.get(), boyPackSaveItemChar);
  saveHolder(store, handItemGirl.get(), shop::keys::handItemGirl);
  saveHolder(store, handItemBoy.get(), shop::keys::handItemBoy);
  saveHolder(store, capItemGirl.get(), shop::keys::capItemGirl);
  saveHolder(store, capItemBoy.get(), shop::keys::capItemBoy);
  store.setString(shop::keys::girlObjects, digitsOf(girlPackSaveItemChar));
  store.setString(shop::keys::boyObjects, digitsOf(boyPackSaveItemChar));
}

}  // namespace shell
