/*
 * Maps picture names to functions that build their sketches, with an optional emoji beside each.
 * Lookups by sprite name go through pictureName first, while the add methods store the name
 * exactly as given. Sketches are built anew on each request, not cached.
 */
#include "engine/render/pictures.h"

#include "engine/scene/world.h"

namespace eng {

std::string_view pictureName(std::string_view spriteName) {
  constexpr std::string_view prefix = "icon/";
  // substr clamps to the name's length, so names shorter than the prefix pass through unchanged.
  if (spriteName.substr(0, prefix.size()) == prefix) spriteName.remove_prefix(prefix.size());
  return spriteName;
}

Pictures& Pictures::of(World& world) { return world.context().get<Pictures>(); }
const Pictures* Pictures::find(const World& world) { return world.context().find<Pictures>(); }

void Pictures::add(const std::string& name, Maker make) {
  makers_[name] = std::move(make);
  // A leftover emoji would still be returned by emoji() beside the new sketch.
  emoji_.erase(name);
}

void Pictures::addEmoji(const std::string& name, std::string utf8, Maker fallback) {
  makers_[name] = std::move(fallback);
  emoji_[name] = std::move(utf8);
}

const std::string& Pictures::emoji(std::string_view spriteName) const {
  // Static, so the returned reference stays valid after the call.
  static const std::string none;
  auto it = emoji_.find(pictureName(spriteName));
  return it == emoji_.end() ? none : it->second;
}

bool Pictures::has(std::string_view spriteName) const { return makers_.count(pictureName(spriteName)) > 0; }

std::string Pictures::resolve(std::string_view spriteName) const {
  return has(spriteName) ? std::string(pictureName(spriteName)) : std::string(kFallback);
}

std::vector<std::string> Pictures::names() const {
  std::vector<std::string> out;
  for (const auto& [name, make] : makers_) out.push_back(name);
  return out;
}

Sketch Pictures::sketch(std::string_view spriteName) const {
  auto it = makers_.find(pictureName(spriteName));
  if (it == makers_.end()) it = makers_.find(kFallback);
  if (it != makers_.end()) return it->second();
  Sketch disc;
  disc.circle(0.5f, 0.5f, 0.4f, Color::rgb(0x81d4fa));
  return disc;
}

}  // namespace eng
