// The paint game's pictures, registered with the world at install time:
// "paint/splat" and "paint/spray" (the marks on the paper, tinted by their
// colour), "paint/sticker0" to "paint/sticker11" (the stickers, in sticker
// order), "paint/flash" (the photo button's flash).
#pragma once

#include <string>

#include "engine/scene/world.h"

namespace paint {

inline constexpr int kStickerPictures = 12;
std::string stickerPicture(int number);
void registerPictures(eng::World& world);

}  // namespace paint
