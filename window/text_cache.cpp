/*
 * Turns strings into textures of white text and keeps them for reuse. get() looks a text up by its
 * key and on a miss goes through font() and render(), then converts the surface and uploads it.
 * Each use stamps the entry with frame_, which endFrame() advances and compares to find stale
 * entries. measure() shares render() but touches neither the cache nor GL. An empty fontFile_
 * switches all of this off through ok().
 */
#include "window/text_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace window {

namespace {
constexpr int kMinPixelSize = 6;
constexpr int kMaxPixelSize = 320;
constexpr size_t kCacheSoftLimit = 256;  // entries kept before unused ones go
constexpr uint64_t kKeepFrames = 120;

// Tests by opening the file for reading, so one that is there but cannot be read counts as absent.
bool exists(const std::string& path) {
  if (path.empty()) return false;
  SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
  if (!f) return false;
  SDL_RWclose(f);
  return true;
}
}  // namespace

std::string findFontFile() {
  // A variable naming a file that cannot be opened is passed over, and the list below decides.
  if (const char* env = std::getenv("KIVORA_FONT"); env && exists(env)) return env;
  const char* candidates[] = {
      "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
      "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
  };
  for (const char* c : candidates)
    if (exists(c)) return c;
  return "";
}

TextCache::TextCache() : fontFile_(findFontFile()) {
  if (fontFile_.empty()) return;
  if (TTF_Init() != 0) {  // counted: every TextCache pairs it with TTF_Quit
    // Clearing the name makes ok() false, which keeps get() and measure() away from a library that
    // did not start.
    fontFile_.clear();
    return;
  }
  ttfStarted_ = true;
}

TextCache::~TextCache() {
  for (auto& [key, e] : entries_) {
    (void)key;
    glDeleteTextures(1, &e.picture.texture);
  }
  // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
  for (auto& [size, f] : fonts_) {
    (void)size;
    TTF_CloseFont(f);
  }
  if (ttfStarted_) TTF_Quit();
}

TTF_Font* TextCache::font(int pixelSize) {
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(fontFile_.c_str(), pixelSize);
  // A failed open is stored as nullptr too, so the file is not tried again at that size.
  fonts_[pixelSize] = f;
  return f;
}

SDL_Surface* TextCache::render(const std::string& text, int pixelSize, int align, int wrapWidth) {
  TTF_Font* f = font(pixelSize);
  if (!f) return nullptr;
  // The font object is shared by all texts of its size and keeps its last alignment, so it is set
  // before every rendering.
  TTF_SetFontWrappedAlign(f, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                             : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                          : TTF_WRAPPED_ALIGN_CENTER);
  // A negative width would turn into a huge unsigned one, so it becomes 0, which breaks lines at
  // newlines only.
  return TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                        static_cast<Uint32>(std::max(wrapWidth, 0)));
}

TextPicture TextCache::measure(const std::string& text, int pixelSize, int align, int wrapWidth) {
  if (!ok() || text.empty()) return {};
  // The size is clamped just as in get(); otherwise the two would disagree for very small or very
  // large text. The text is rendered anew on every call.
  SDL_Surface* rendered = render(text, std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize), align, wrapWidth);
  if (!rendered) return {};
  const TextPicture size{0, rendered->w, rendered->h};
  SDL_FreeSurface(rendered);
  return size;
}

const TextPicture& TextCache::get(const std::string& text, int pixelSize, int align, int wrapWidth) {
  if (!ok() || text.empty()) return empty_;
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  // The key holds the clamped values, so sizes 400 and 320 share one entry. Alignment belongs in
  // it because it changes the pixels of a text with several lines.
  auto key = std::make_tuple(text, pixelSize, align, std::max(wrapWidth, 0));
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.picture;
  }
  SDL_Surface* rendered = render(text, pixelSize, align, wrapWidth);
  // Failures are not cached; the next call for this text renders again.
  if (!rendered) return empty_;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);  // r, g, b, a bytes
  SDL_FreeSurface(rendered);
  if (!surface) return empty_;
  // White text: premultiplied, every channel is the coverage. Rows bottom first.
  const int w = surface->w, h = surface->h;
  std::vector<unsigned char> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  SDL_LockSurface(surface);
  for (int y = 0; y < h; ++y) {
    // Rows are stepped by pitch, which may be more than w * 4 bytes. The destination is tightly
    // packed and upside down: with h = 20, source row 0 lands in row 19.
    const auto* row = static_cast<const unsigned char*>(surface->pixels) +
                      static_cast<size_t>(y) * static_cast<size_t>(surface->pitch);
    unsigned char* dst = &rgba[static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) * 4];
    for (int x = 0; x < w; ++x) {
      const unsigned char a = row[x * 4 + 3];
      dst[x * 4 + 0] = dst[x * 4 + 1] = dst[x * 4 + 2] = dst[x * 4 + 3] = a;
    }
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  Entry e;
  e.picture = {gl::texture(w, h, rgba.data()), w, h};
  e.lastUsed = frame_;
  // Map entries do not move when others are added, so references handed out earlier stay good.
  return entries_.emplace(std::move(key), e).first->second.picture;
}

void TextCache::endFrame() {
  ++frame_;
  if (entries_.size() <= kCacheSoftLimit) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // An entry last used at frame 10 goes when frame_ reaches 131, as 121 is the first difference
    // above 120, and only if the cache is over its soft limit at that time.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      glDeleteTextures(1, &it->second.picture.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace window
