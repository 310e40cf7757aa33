// Full-colour pictures from a colour emoji font through SDL2_ttf, for the
// world's pictures that name an emoji (engine/render/pictures.h). Where no
// emoji font is installed, or the font lacks the character, there is no
// picture and the renderer draws the picture's sketch instead.
//
// The font is $KIVORA_EMOJI_FONT when that is set (set to a path that does
// not exist, it turns emoji off), otherwise Noto Color Emoji
// (fonts-noto-color-emoji). Lifetime: one per renderer; it starts SDL2_ttf
// and stops it again when destroyed.
#pragma once

#include <optional>
#include <string>

#include "engine/render/sketch.h"

typedef struct _TTF_Font TTF_Font;

namespace window {

// The emoji font file ("" when none is there).
std::string findEmojiFontFile();

class EmojiPictures {
 public:
  EmojiPictures();
  ~EmojiPictures();
  EmojiPictures(const EmojiPictures&) = delete;
  EmojiPictures& operator=(const EmojiPictures&) = delete;

  bool ok() const { return font_ != nullptr; }
  // `utf8` drawn into a square picture of `size` pixels (at least 8): the
  // glyph's coloured part fills it, centred, in proportion. Premultiplied,
  // rows from the bottom, as eng::rasterize gives. nullopt without a font or
  // when the font does not have the emoji's first character.
  std::optional<eng::Picture> render(const std::string& utf8, int size) const;

 private:
  TTF_Font* font_ = nullptr;
  bool ttfStarted_ = false;
};

}  // namespace window
