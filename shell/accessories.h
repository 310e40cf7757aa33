// The accessories of the shared character, by variant: which kind of cap and
// of hand item each child of the accessory holders is, so that the model
// (character_build.cpp) and the shop's buttons (shop_build.cpp) agree, and
// each button shows the item it gives as it is worn. Plain data.
#pragma once

#include <array>
#include <cstddef>

namespace shell {

enum class CapKind { Cap, TallHat, Beret };
enum class HandItemKind { Ball, Cube, Cone };

inline constexpr std::array<CapKind, 6> kCapKinds = {CapKind::Cap,   CapKind::TallHat, CapKind::Beret,
                                                     CapKind::Beret, CapKind::Cap,     CapKind::TallHat};
inline constexpr std::array<HandItemKind, 6> kHandItemKinds = {HandItemKind::Ball, HandItemKind::Cube,
                                                               HandItemKind::Cone, HandItemKind::Ball,
                                                               HandItemKind::Cube, HandItemKind::Cone};

inline CapKind capKindOf(size_t variant) { return kCapKinds[variant % kCapKinds.size()]; }
inline HandItemKind handItemKindOf(size_t variant) { return kHandItemKinds[variant % kHandItemKinds.size()]; }

// The tinted pictures (white, multiplied by the item's colour) of each kind.
inline const char* pictureOf(CapKind kind) {
  switch (kind) {
    case CapKind::TallHat:
      return "icon/tallhat-tint";
    case CapKind::Beret:
      return "icon/beret-tint";
    case CapKind::Cap:
      break;
  }
  return "icon/cap-tint";
}
inline const char* pictureOf(HandItemKind kind) {
  switch (kind) {
    case HandItemKind::Cube:
      return "icon/cube-tint";
    case HandItemKind::Cone:
      return "icon/cone-tint";
    case HandItemKind::Ball:
      break;
  }
  return "icon/ball-tint";
}

}  // namespace shell
