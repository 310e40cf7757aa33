/*
 * Reads price labels and finds children in the shop's object tree. Input that is malformed or out
 * of range ends in nullopt, a null pointer or child 0, so callers must expect a missing price or
 * tag.
 */
#include "shell/shop_layout.h"

#include <algorithm>
#include <charconv>

namespace shell::shop {

std::optional<int> parsePrice(const std::string& label) {
  if (label.empty()) return std::nullopt;
  // from_chars would accept a leading minus, so this check refuses it first: "-5" gives nullopt,
  // "007" gives 7.
  for (char c : label)
    if (c < '0' || c > '9') return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(label.data(), label.data() + label.size(), value);
  if (error != std::errc{} || end != label.data() + label.size()) return std::nullopt;
  return value;
}

eng::GameObject* priceTag(const eng::GameObject& panel, int group, int item) {
  if (group < 0 || item < 0) return nullptr;
  eng::GameObject* g = panel.child(static_cast<size_t>(group));
  eng::GameObject* button = g ? g->child(static_cast<size_t>(item)) : nullptr;
  return button ? button->child(kPriceTagChild) : nullptr;
}

void wearOnly(eng::GameObject& holder, int index) {
  if (holder.childCount() == 0) return;
  const size_t worn = index >= 0 && static_cast<size_t>(index) < holder.childCount() ? static_cast<size_t>(index) : 0;
  for (size_t i = 0; i < holder.childCount(); ++i) holder.child(i)->setActive(i == worn);
}

size_t slotCount(const eng::GameObject& pack) {
  const size_t n = pack.childCount();
  // The test guards the unsigned subtraction, which would wrap for a pack of fewer than two
  // children; 5 children give 3 slots.
  return n > kPackChildrenAfterSlots ? std::min(n - kPackChildrenAfterSlots, static_cast<size_t>(kSavedSlots)) : 0;
}

}  // namespace shell::shop
