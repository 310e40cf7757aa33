#include "window/emoji.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace window {

namespace {
// The colour emoji font is a bitmap font with one strike; asking for it
// picks that strike, whatever the size drawn on screen.
constexpr int kEmojiPointSize = 109;
constexpr float kMargin = 0.04f;  // of the picture, on each side
constexpr const char* kNotoColorEmoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

bool exists(const std::string& path) {
  if (path.empty()) return false;
  SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
  if (!f) return false;
  SDL_RWclose(f);
  return true;
}

// The first code point of a UTF-8 string (0 when it is not well formed).
uint32_t firstCodePoint(const std::string& s) {
  if (s.empty()) return 0;
  const auto b = [&](size_t i) { return i < s.size() ? static_cast<uint8_t>(s[i]) : 0u; };
  const uint32_t c = b(0);
  if (c < 0x80) return c;
  const int extra = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : -1;
  if (extra < 0 || s.size() < static_cast<size_t>(extra) + 1) return 0;
  uint32_t cp = c & (0x3fu >> extra);
  for (int i = 1; i <= extra; ++i) {
    if ((b(static_cast<size_t>(i)) & 0xc0u) != 0x80u) return 0;
    cp = (cp << 6) | (b(static_cast<size_t>(i)) & 0x3fu);
  }
  return cp;
}
}  // namespace

std::string findEmojiFontFile() {
  if (const char* env = std::getenv("KIVORA_EMOJI_FONT")) return exists(env) ? env : "";
  return exists(kNotoColorEmoji) ? kNotoColorEmoji : "";
}

EmojiPictures::EmojiPictures() {
  const std::string file = findEmojiFontFile();
  if (file.empty()) return;
  if (TTF_Init() != 0) return;  // counted: paired with TTF_Quit
  ttfStarted_ = true;
  font_ = TTF_OpenFont(file.c_str(), kEmojiPointSize);
}

EmojiPictures::~EmojiPictures() {
  if (font_) TTF_CloseFont(font_);
  if (ttfStarted_) TTF_Quit();
}

std::optional<eng::Picture> EmojiPictures::render(const std::string& utf8, int size) const {
  if (!font_) return std::nullopt;
  const uint32_t first = firstCodePoint(utf8);
  if (first == 0 || !TTF_GlyphIsProvided32(font_, first)) return std::nullopt;
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font_, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return std::nullopt;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);  // r, g, b, a bytes
  SDL_FreeSurface(rendered);
  if (!surface) return std::nullopt;

  SDL_LockSurface(surface);
  const int w = surface->w, h = surface->h;
  const auto pixel = [&](int x, int y) {
    return static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * static_cast<size_t>(surface->pitch) +
           static_cast<size_t>(x) * 4;
  };
  // The coloured part of the glyph (the line box around it is empty).
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (pixel(x, y)[3] > 8) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) {
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return std::nullopt;
  }

  size = std::max(size, 8);
  eng::Picture out;
  out.size = size;
  out.rgba.assign(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
  const float boxW = static_cast<float>(x1 - x0 + 1), boxH = static_cast<float>(y1 - y0 + 1);
  const float inner = static_cast<float>(size) * (1.0f - 2.0f * kMargin);
  const float scale = inner / std::max(boxW, boxH);  // output pixels per glyph pixel
  const float offX = (static_cast<float>(size) - boxW * scale) * 0.5f;
  const float offY = (static_cast<float>(size) - boxH * scale) * 0.5f;
  // Premultiplied glyph pixel, zero outside the glyph's box.
  const auto at = [&](int x, int y, int c) -> float {
    if (x < x0 || x > x1 || y < y0 || y > y1) return 0.0f;
    const uint8_t* p = pixel(x, y);
    const float a = p[3] / 255.0f;
    return c == 3 ? a : p[c] / 255.0f * a;
  };
  // Each output pixel averages the glyph over its footprint (a box filter
  // when shrinking, bilinear when growing).
  const float footprint = std::max(1.0f, 1.0f / scale);
  const int taps = static_cast<int>(std::ceil(footprint));
  for (int oy = 0; oy < size; ++oy) {
    for (int ox = 0; ox < size; ++ox) {
      float sum[4] = {0, 0, 0, 0};
      for (int ty = 0; ty < taps; ++ty)
        for (int tx = 0; tx < taps; ++tx) {
          // Rows of the output go from the bottom, the surface's from the top.
          const float gx =
              static_cast<float>(x0) +
              (static_cast<float>(ox) + (static_cast<float>(tx) + 0.5f) / static_cast<float>(taps) - offX) / scale -
              0.5f;
          const float gy =
              static_cast<float>(y1) -
              (static_cast<float>(oy) + (static_cast<float>(ty) + 0.5f) / static_cast<float>(taps) - offY) / scale +
              0.5f;
          const int ix = static_cast<int>(std::floor(gx)), iy = static_cast<int>(std::floor(gy));
          const float fx = gx - static_cast<float>(ix), fy = gy - static_cast<float>(iy);
          for (int c = 0; c < 4; ++c)
            sum[c] += (at(ix, iy, c) * (1 - fx) + at(ix + 1, iy, c) * fx) * (1 - fy) +
                      (at(ix, iy + 1, c) * (1 - fx) + at(ix + 1, iy + 1, c) * fx) * fy;
        }
      uint8_t* dst = &out.rgba[(static_cast<size_t>(oy) * static_cast<size_t>(size) + static_cast<size_t>(ox)) * 4];
      for (int c = 0; c < 4; ++c)
        dst[c] =
            static_cast<uint8_t>(std::lround(std::clamp(sum[c] / static_cast<float>(taps * taps), 0.0f, 1.0f) * 255));
    }
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return out;
}

}  // namespace window
