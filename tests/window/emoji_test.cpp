// Pictures from the colour emoji font: drawn in full colour where the font
// is there, and the picture's own sketch where it is not (or lacks the
// character), so nothing ever shows blank.
#include <cstdlib>
#include <optional>

#include "engine/render/pictures.h"
#include "engine/ui/builder.h"
#include "tests/window/frame_view.h"
#include "window/emoji.h"

namespace window::testing {
namespace {

constexpr const char* kSofaEmoji = "\xF0\x9F\x9B\x8B\xEF\xB8\x8F";
constexpr const char* kPrivateUse = "\xEE\x80\x80";  // U+E000: no font draws it
const Color kFallbackRed = Color::rgb(0xe53935);

// Sets an environment variable for the life of the guard.
class EnvGuard {
 public:
  EnvGuard(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~EnvGuard() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Counts pixels of a picture by what they are.
struct Census {
  int covered = 0, colourful = 0;
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
};
Census census(const eng::Picture& p) {
  Census c;
  for (int y = 0; y < p.size; ++y)
    for (int x = 0; x < p.size; ++x) {
      const uint8_t* px = &p.rgba[(static_cast<size_t>(y) * static_cast<size_t>(p.size) + static_cast<size_t>(x)) * 4];
      if (px[3] < 128) continue;
      ++c.covered;
      if (std::max({px[0], px[1], px[2]}) - std::min({px[0], px[1], px[2]}) > 80) ++c.colourful;
      c.x0 = std::min(c.x0, x), c.x1 = std::max(c.x1, x), c.y0 = std::min(c.y0, y), c.y1 = std::max(c.y1, y);
    }
  return c;
}

TEST(EmojiPictures, AnEmojiFillsItsSquareInFullColour) {
  EmojiPictures emoji;
  if (!emoji.ok()) GTEST_SKIP() << "no colour emoji font installed (fonts-noto-color-emoji)";
  for (int size : {128, 256}) {
    SCOPED_TRACE(size);
    const std::optional<eng::Picture> p = emoji.render(kSofaEmoji, size);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->size, size);
    ASSERT_EQ(p->rgba.size(), static_cast<size_t>(size * size * 4));
    const Census c = census(*p);
    EXPECT_GT(c.colourful, c.covered / 3) << "a colour picture, not a white mask";
    // The glyph's wider side spans the square but for a small margin, centred.
    const int wide = std::max(c.x1 - c.x0, c.y1 - c.y0) + 1;
    EXPECT_GE(wide, size * 85 / 100);
    EXPECT_NEAR((c.x0 + c.x1) * 0.5, size * 0.5, size * 0.05);
    EXPECT_NEAR((c.y0 + c.y1) * 0.5, size * 0.5, size * 0.05);
  }
  // Rows go from the bottom: the sofa's lamp stands at its top right.
  const eng::Picture p = *emoji.render(kSofaEmoji, 128);
  const auto yellowAt = [&](int x, int y) {
    const uint8_t* px = &p.rgba[(static_cast<size_t>(y) * 128 + static_cast<size_t>(x)) * 4];
    return px[0] > 180 && px[1] > 150 && px[2] < 100;
  };
  int top = 0, bottom = 0;
  for (int y = 0; y < 128; ++y)
    for (int x = 64; x < 128; ++x) (y >= 64 ? top : bottom) += yellowAt(x, y) ? 1 : 0;
  EXPECT_GT(top, bottom) << "the lamp shade is in the upper half";
}

TEST(EmojiPictures, WhatTheFontLacksOrCannotReadGivesNoPicture) {
  EmojiPictures emoji;
  if (!emoji.ok()) GTEST_SKIP() << "no colour emoji font installed";
  EXPECT_FALSE(emoji.render(kPrivateUse, 128));
  EXPECT_FALSE(emoji.render("", 128));
  EXPECT_FALSE(emoji.render("\xF0\x9F", 128)) << "a cut-off character";
}

TEST(EmojiPictures, AMissingFontTurnsEmojiOff) {
  const EnvGuard guard("KIVORA_EMOJI_FONT", "/nonexistent/emoji.ttf");
  EXPECT_EQ(findEmojiFontFile(), "");
  EmojiPictures emoji;
  EXPECT_FALSE(emoji.ok());
  EXPECT_FALSE(emoji.render(kSofaEmoji, 128));
}

// A picture registered as an emoji with a plain red disc as its sketch,
// shown big in the middle of the screen.
class EmojiDrawTest : public WindowSceneTest {
 protected:
  void SetUp() override {
    WindowSceneTest::SetUp();
    eng::Pictures::of(world).addEmoji("testSofa", kSofaEmoji,
                                      [] { return eng::Sketch().circle(0.5f, 0.5f, 0.45f, kFallbackRed); });
    eng::Pictures::of(world).addEmoji("testUnknown", kPrivateUse,
                                      [] { return eng::Sketch().circle(0.5f, 0.5f, 0.45f, kFallbackRed); });
    GameObject& canvas = eng::ui::canvas(world, "canvas");
    image = &eng::ui::image(canvas, "picture", eng::ui::kCenter, {0, 0}, {300, 300}, Color::rgb(0xffffff), "");
  }
  double redShare(const char* sprite) {
    image->getComponent<eng::Image>()->sprite = sprite;
    draw(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" + sprite);
    return share(frame, {540, 260, 200, 200}, rgbOf(kFallbackRed), 60);
  }
  GameObject* image = nullptr;
};

TEST_F(EmojiDrawTest, TheFontsPictureIsDrawnAndTheSketchWhereTheFontLacksIt) {
  if (!EmojiPictures().ok()) GTEST_SKIP() << "no colour emoji font installed";
  EXPECT_LT(redShare("testSofa"), 0.02) << "the emoji, not the sketch";
  EXPECT_GT(share(frame, {540, 260, 200, 200}, Rgb{61, 170, 224}, 90), 0.2) << "the sofa's blue";
  EXPECT_GT(redShare("testUnknown"), 0.8) << "the sketch where the font has no such character";
}

class NoEmojiFontTest : public EmojiDrawTest {
 protected:
  void SetUp() override {
    guard = std::make_unique<EnvGuard>("KIVORA_EMOJI_FONT", "/nonexistent/emoji.ttf");
    EmojiDrawTest::SetUp();
  }
  void TearDown() override {
    EmojiDrawTest::TearDown();
    guard.reset();
  }
  std::unique_ptr<EnvGuard> guard;
};

TEST_F(NoEmojiFontTest, WithoutTheFontTheSketchIsDrawn) { EXPECT_GT(redShare("testSofa"), 0.8); }

}  // namespace
}  // namespace window::testing
