// The shell's pictures: every button picture the menu and HUD name has a
// drawing of its own, names resolve within one world, tinted pictures take
// the image's colour.
#include "shell/pictures.h"

#include <gtest/gtest.h>

#include "engine/render/pictures.h"
#include "engine/scene/world.h"
#include "tests/shell/harness.h"

namespace shell {
namespace {

// Share of the picture that is drawn (alpha above half).
double inked(const eng::Picture& p) {
  size_t n = 0;
  for (size_t i = 3; i < p.rgba.size(); i += 4)
    if (p.rgba[i] > 127) ++n;
  return static_cast<double>(n) / static_cast<double>(p.size * p.size);
}

class PicturesTest : public ::testing::Test {
 protected:
  void SetUp() override { registerShellPictures(world); }
  eng::Picture draw(const std::string& sprite, int size = 64) {
    return eng::rasterize(eng::Pictures::of(world).sketch(sprite), size);
  }
  eng::World world;
};

TEST_F(PicturesTest, EveryButtonPictureTheShellNamesHasItsOwnDrawing) {
  const char* named[] = {"home",         "coin",       "candy", "key",   "paint", "park",   "runner", "puzzle",
                         "construction", "decoration", "shirt", "girl",  "boy",   "camera", "video",  "close",
                         "gift",         "food",       "star",  "crown", "flag",  "update", "coins",  "spray",
                         "sticker",      "stars",      "logo",  "ring",  "dot",   "sound",  "mute"};
  const eng::Picture fallback = draw("fallback");
  for (const char* name : named) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(eng::Pictures::of(world).has(std::string("icon/") + name));
    const eng::Picture p = draw(std::string("icon/") + name);
    EXPECT_GT(inked(p), 0.04) << "hardly anything drawn";
    EXPECT_LT(inked(p), 0.9) << "a filled square is no picture";
    EXPECT_NE(p.rgba, fallback.rgba);
  }
}

TEST_F(PicturesTest, SpriteNamesResolveToTheirPictureOrTheFallback) {
  const struct {
    const char* sprite;
    const char* drawn;
  } cases[] = {
      {"icon/home", "home"},           // the usual form
      {"coin", "coin"},                // without the prefix
      {"icon/coins", "coins"},         // exact, not a shorter name it contains
      {"sticker_star_3", "fallback"},  // no guessing from parts of a name
      {"icon/rocket", "fallback"},     // unknown: never nothing
      {"", "fallback"},
  };
  for (const auto& c : cases) EXPECT_EQ(eng::Pictures::of(world).resolve(c.sprite), c.drawn) << c.sprite;
  EXPECT_EQ(draw("icon/rocket").rgba, draw("fallback").rgba);
}

TEST_F(PicturesTest, PicturesBelongToTheirWorld) {
  eng::World other;
  EXPECT_FALSE(eng::Pictures::of(other).has("icon/home"));
  eng::Pictures::of(other).add("home", [] { return eng::Sketch().circle(0.5f, 0.5f, 0.1f, eng::Color{}); });
  EXPECT_NE(eng::rasterize(eng::Pictures::of(other).sketch("home"), 32).rgba, draw("home", 32).rgba);
}

TEST_F(PicturesTest, TintedPicturesAreWhiteSoTheImageColourShows) {
  const eng::Picture ring = draw("icon/ring", 32);
  ASSERT_TRUE(ring.tinted);
  for (size_t i = 0; i < ring.rgba.size(); i += 4) {
    // Premultiplied white: every colour channel equals alpha.
    ASSERT_EQ(ring.rgba[i], ring.rgba[i + 3]);
    ASSERT_EQ(ring.rgba[i + 2], ring.rgba[i + 3]);
  }
  EXPECT_FALSE(draw("icon/coin", 32).tinted);
}

class ShellSpritesTest : public testing::GameTest {};

TEST_F(ShellSpritesTest, EverySpriteTheBootAndMenuShowIsRegistered) {
  game->boot();
  EXPECT_EQ(testing::unregisteredSprites(world()), std::vector<std::string>{}) << "in the boot scene";
  toMenu();
  ASSERT_NE(find("StartButton1"), nullptr);
  EXPECT_EQ(testing::unregisteredSprites(world()), std::vector<std::string>{}) << "in the menu";
}

}  // namespace
}  // namespace shell
