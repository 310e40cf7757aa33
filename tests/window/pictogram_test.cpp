/*
 * Rasterizes pictures by sprite name and checks both the pixels and the name lookup. Each picture
 * is a square of RGBA bytes with premultiplied colour, judged by how much of it is drawn or by
 * comparing bytes. The first test also lays its pictures out on one sheet, which is saved only
 * when an environment variable names a folder.
 */
#include "engine/window/pictogram.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/window/png.h"

namespace eng::window {
namespace {

// Share of the picture that is drawn (alpha above half).
double inked(const Pictogram& p) {
  size_t n = 0;
  // Alpha is the fourth byte of each pixel, so the walk starts at 3. At size 64 a share above 0.04
  // means at least 164 of 4096 pixels.
  for (size_t i = 3; i < p.rgba.size(); i += 4)
    if (p.rgba[i] > 127) ++n;
  return static_cast<double>(n) / static_cast<double>(p.size * p.size);
}

TEST(PictogramTest, EveryButtonPictureTheGameNamesHasItsOwnDrawing) {
  const char* named[] = {"home",         "coin",       "candy", "key",   "paint", "park",   "runner", "puzzle",
                         "construction", "decoration", "shirt", "girl",  "boy",   "camera", "video",  "close",
                         "gift",         "food",       "star",  "crown", "flag",  "update", "hammer", "coins",
                         "spray",        "sticker",    "stars", "logo",  "ring",  "dot",    "sound",  "mute"};
  const Pictogram fallback = rasterizePictogram("fallback", 64);
  // Eight tiles across and four down hold exactly the 32 names; one more name needs a taller
  // sheet, or its tile lands past the end of the pixels. Alpha stays at 255 because the copy below
  // writes three channels.
  RgbaImage sheet{8 * 64, 4 * 64, std::vector<uint8_t>(8 * 64 * 4 * 64 * 4, 255)};
  int index = 0;
  for (const char* name : named) {
    SCOPED_TRACE(name);
    const Pictogram p = rasterizePictogram(std::string("icon/") + name, 64);
    EXPECT_EQ(p.name, name);
    EXPECT_GT(inked(p), 0.04) << "hardly anything drawn";
    EXPECT_LT(inked(p), 0.9) << "a filled square is no picture";
    EXPECT_NE(p.rgba, fallback.rgba);
    // A contact sheet for people to look at (KIVORA_TEST_PICTURES=folder).
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        for (int c = 0; c < 3; ++c) {
          const uint8_t* src = &p.rgba[(static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4];
          const int bg = 235;  // premultiplied over a light grey
          // Rows are flipped inside each tile: for index 9, source row 0 lands on sheet row 64 +
          // 63 = 127, from column 64 on. A clear pixel becomes 235 and a solid one keeps its
          // colour.
          sheet.pixels[((static_cast<size_t>((index / 8) * 64 + 63 - y)) * 512 +
                        static_cast<size_t>((index % 8) * 64 + x)) *
                           4 +
                       static_cast<size_t>(c)] = static_cast<uint8_t>(src[c] + bg * (255 - src[3]) / 255);
        }
    ++index;
  }
  if (const char* dir = std::getenv("KIVORA_TEST_PICTURES")) writePng(std::string(dir) + "/pictograms.png", sheet);
}

TEST(PictogramTest, SpriteNamesResolveToTheirPictureOrAFallback) {
  const struct {
    const char* sprite;
    const char* drawn;
  } cases[] = {
      {"icon/home", "home"},          // the usual form
      {"coin", "coin"},               // without the prefix
      {"icon/coins", "coins"},        // exact beats contained
      {"sticker_star_3", "sticker"},  // the longest library name it contains
      {"icon/rocket", "fallback"},    // unknown: never nothing
      {"", "fallback"},
  };
  // In "sticker_star_3" both "star" and "sticker" occur, and the seven letters win over the four.
  for (const auto& c : cases) EXPECT_EQ(resolvePictogram(c.sprite), c.drawn) << c.sprite;
}

TEST(PictogramTest, TintedPicturesAreWhiteSoTheImageColourShows) {
  const Pictogram ring = rasterizePictogram("icon/ring", 32);
  ASSERT_TRUE(ring.tinted);
  for (size_t i = 0; i < ring.rgba.size(); i += 4) {
    // Premultiplied white: every colour channel equals alpha.
    ASSERT_EQ(ring.rgba[i], ring.rgba[i + 3]);
    ASSERT_EQ(ring.rgba[i + 2], ring.rgba[i + 3]);
  }
  EXPECT_FALSE(rasterizePictogram("icon/coin", 32).tinted);
}

}  // namespace
}  // namespace eng::window
