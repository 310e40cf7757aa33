// Text pictures for the renderer: SDL2_ttf renders a string at a pixel size
// in white (the renderer tints it); pictures are cached by string and size
// and dropped when unused for a while.
//
// The font is the first that exists of: $KIVORA_FONT, Comfortaa Bold
// (fonts-comfortaa), Quicksand Bold (fonts-quicksand), DejaVu Sans Bold
// (fonts-dejavu-core). Without any font, text is not drawn (ok() is false).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "window/gl.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace window {

struct TextPicture {
  GLuint texture = 0;
  int width = 0;   // pixels
  int height = 0;  // pixels (the font's line height times the lines)
};

// The font file the renderer uses ("" when none is installed).
std::string findFontFile();

class TextCache {
 public:
  TextCache();
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  bool ok() const { return !fontFile_.empty(); }
  const std::string& fontFile() const { return fontFile_; }
  // The picture of `text` at `pixelSize` (an empty picture for empty text or
  // when no font is there), its lines broken between words to `wrapWidth`
  // pixels when that is above 0. Valid until endFrame() drops it.
  const TextPicture& get(const std::string& text, int pixelSize, int align, int wrapWidth = 0);
  // The size get() would make, in pixels, without drawing (no GL needed: for
  // tests of what fits where).
  TextPicture measure(const std::string& text, int pixelSize, int align, int wrapWidth = 0);
  // Drops pictures not used for a while; call once per drawn frame.
  void endFrame();

 private:
  TTF_Font* font(int pixelSize);
  // The white text as SDL renders it (nullptr without a font); the caller frees it.
  ::SDL_Surface* render(const std::string& text, int pixelSize, int align, int wrapWidth);

  struct Entry {
    TextPicture picture;
    uint64_t lastUsed = 0;
  };
  std::string fontFile_;
  bool ttfStarted_ = false;
  std::map<int, TTF_Font*> fonts_;
  std::map<std::tuple<std::string, int, int, int>, Entry> entries_;  // by text, size, alignment and wrap width
  uint64_t frame_ = 0;
  TextPicture empty_;
};

}  // namespace window
