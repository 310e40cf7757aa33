// The pictures of one world by name: what a sprite name ("icon/home", or
// "home") shows on a button, an image or a world sprite. The shell and each
// game register their own at install time; a backend rasterises them.
//
// A sprite name is looked up with its "icon/" prefix dropped. A name nobody
// registered shows the picture registered as "fallback" (a plain disc if
// none is), so a new sprite never shows nothing; the game's tests check that
// every sprite its scenes name is registered.
//
// A picture may also name an emoji (UTF-8): a backend that has a colour emoji
// font draws that in full colour and the sketch only where it has none, so
// the sketch is always the picture headless and without the font.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sketch.h"

namespace eng {

class World;

class Pictures {
 public:
  using Maker = std::function<Sketch()>;
  static constexpr std::string_view kFallback = "fallback";

  static Pictures& of(World& world);
  static const Pictures* find(const World& world);

  // Registers `name` (without the "icon/" prefix); a name added again is replaced.
  void add(const std::string& name, Maker make);
  // Registers `name` as the emoji `utf8`, drawn as `fallback` where no emoji
  // font is there.
  void addEmoji(const std::string& name, std::string utf8, Maker fallback);
  // True when `spriteName` names a registered picture.
  bool has(std::string_view spriteName) const;
  // The registered name a sprite shows, or "fallback".
  std::string resolve(std::string_view spriteName) const;
  std::vector<std::string> names() const;
  // The picture for a sprite name (the fallback for unknown names).
  Sketch sketch(std::string_view spriteName) const;
  // The emoji a sprite name shows ("" when it has none, or is unknown).
  const std::string& emoji(std::string_view spriteName) const;

 private:
  std::map<std::string, Maker, std::less<>> makers_;
  std::map<std::string, std::string, std::less<>> emoji_;
};

// The "icon/" prefix dropped.
std::string_view pictureName(std::string_view spriteName);

}  // namespace eng
