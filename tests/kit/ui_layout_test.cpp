/*
 * Checks where UI elements land on the screen and how they move, turn and fade over time. Kit
 * units are thousandths of the screen's width and height counted from the top left, pixels count
 * from the bottom left, and sprites and labels in the scene use world units. Tests that depend on
 * pixels set the screen first, build elements under the canvas and read them back, running time
 * with seconds() where something moves. The asset tests write tiny files to a temporary folder,
 * load them by name and delete the folder afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/audio.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/builder.h"
#include "engine/ui/ui.h"
#include "kit/positioner.h"
#include "kit/ui_assets.h"
#include "kit/ui_label_image.h"
#include "kit/ui_motion.h"
#include "kit/ui_positioner.h"

namespace kit {
namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 64.0f;  // exact in binary

class UiLayoutTest : public ::testing::Test {
 protected:
  void screen(int w, int h) { world.setScreen(eng::Screen{w, h, eng::Orientation::Portrait}); }
  // Runs whole frames: 0.25 s is 16 and 0.125 s is 8. As kFrame is a power of two they add up to
  // the exact time, so a motion of 0.25 s can be checked right after its last frame.
  void seconds(float s) {
    for (int i = 0, n = static_cast<int>(std::lround(s / kFrame)); i < n; ++i) world.step(kFrame);
  }
  eng::World world;
  // Made from world, so it has to be declared after it.
  eng::GameObject& canvas = eng::ui::canvas(world, "kitCanvas");
};

// ---------------------------------------------------------------- kit units

TEST_F(UiLayoutTest, AnElementTakesItsPixelSizeAndCentreFromTheScreen) {
  // The size is a share of each side, and the centre is the corner plus half the size, with y
  // turned over. On 1280 x 720, 200 x 100 gives 256 x 72, centred at (100 + 100) * 1.28 = 256 and
  // 720 - (50 + 50) * 0.72 = 648.
  struct Case {
    int w, h;
    eng::Vec2 size, centre;
  };
  // Both rounds use one world, so a value kept from the first screen would show up in the second.
  for (const Case c : {Case{1000, 2000, {200, 200}, {200, 1800}}, Case{1280, 720, {256, 72}, {256, 648}}}) {
    screen(c.w, c.h);
    eng::GameObject& o = UIPositioner::Image(canvas, "icon/star", 200, 100, 100, 50);
    EXPECT_EQ(UIPositioner::pixelSize(o), c.size) << c.w << "x" << c.h;
    EXPECT_EQ(UIPositioner::pixelPosition(o), c.centre) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(UIPositioner::getX(o), 100);
    EXPECT_FLOAT_EQ(UIPositioner::getY(o), 50);
    // Pixel 0 is the bottom edge, which is 1000 in kit units; the full height is the top edge, 0.
    EXPECT_FLOAT_EQ(UIPositioner::getPixelToY(0), 1000);
    EXPECT_FLOAT_EQ(UIPositioner::getPixelToY(static_cast<float>(c.h)), 0);
    EXPECT_FLOAT_EQ(UIPositioner::getScaledX(500), c.w / 2.0f);
    EXPECT_FLOAT_EQ(UIPositioner::getScaledYX(), static_cast<float>(c.h) / c.w);
    EXPECT_FLOAT_EQ(UIPositioner::cameraSizeX(world), 20.0f * c.w / c.h) << "read for the screen of the moment";
  }
}

TEST_F(UiLayoutTest, PositionsAreTopLeftCornersInKitUnitsUnderAnyParent) {
  screen(1000, 2000);
  eng::GameObject& panel = UIPositioner::Image(canvas, "panel", 500, 500, 250, 250);
  eng::GameObject& child = UIPositioner::Image(panel, "dot", 100, 50, 300, 300);
  // The position counts from the screen's corner, not the panel's: 300 + 50 = 350 across, and 2000
  // - (300 + 25) * 2 = 1350 up. Counted from the panel, x would be 600.
  EXPECT_EQ(UIPositioner::pixelPosition(child), (eng::Vec2{350, 2000 - 600 - 50}));
  UIPositioner::setPosition(child, 400, 500);
  EXPECT_FLOAT_EQ(UIPositioner::getX(child), 400);
  EXPECT_FLOAT_EQ(UIPositioner::getY(child), 500);
  UIPositioner::shiftPosition(child, 10, 20);
  EXPECT_FLOAT_EQ(UIPositioner::getX(child), 410);
  EXPECT_FLOAT_EQ(UIPositioner::getY(child), 520) << "kit y grows downwards";
  // 200 x 100 kit units make a square here because the screen is twice as high as it is wide.
  UIPositioner::setSize(child, 200, 100);
  EXPECT_EQ(UIPositioner::pixelSize(child), (eng::Vec2{200, 200}));
}

TEST_F(UiLayoutTest, LabelsTruncateTheirFontSizeAndBestFitShrinksLongTexts) {
  screen(1280, 720);
  eng::GameObject& plain =
      UIPositioner::Label(canvas, "round", "Hi", 300, 100, 0, 0, 45, eng::TextAlign::Left, eng::Color{});
  EXPECT_EQ(plain.getComponent<eng::Text>()->fontSize, 32.0f) << "720 * 45 / 1000 = 32.4";
  EXPECT_EQ(plain.getComponent<eng::Text>()->align, eng::TextAlign::Left);
  // The name asked for is kept although no such font is loaded; only the path shows the fallback.
  EXPECT_EQ(plain.getComponent<UIFont>()->name, "round");
  EXPECT_EQ(plain.getComponent<UIFont>()->path, "") << "no such font loaded: the default font";
  eng::GameObject& fit = UIPositioner::Label(canvas, "", "a long long long long text", 100, 100, 0, 0, 45,
                                             eng::TextAlign::Center, eng::Color{}, true);
  auto* t = fit.getComponent<eng::Text>();
  EXPECT_LT(t->fontSize, 32.0f);
  EXPECT_LE(t->preferredWidth(), UIPositioner::pixelSize(fit).x);
  // The new text is fitted from the largest size again, not from the shrunken one. Unlike the
  // plain label's size, this one is not truncated and stays at 32.4.
  UIPositioner::setText(fit, "ok");
  EXPECT_FLOAT_EQ(t->fontSize, 720 * 45 / 1000.0f) << "a short text fits at the largest size again";
  // The text is measured in pixels and reported in kit units, so 1280 px would be 1000.
  EXPECT_NEAR(UIPositioner::getTextWidth(fit), t->preferredWidth() * 1000 / 1280, 1e-3);
}

TEST_F(UiLayoutTest, WorldSpritesSpanTheirShareOfTheCameraView) {
  screen(1280, 720);
  eng::GameObject& s = UIPositioner::Sprite(canvas, "unknown", 500, 250, 0, 0);
  // The renderer's size times the object's scale is the size in the world. The view is 20 units
  // high and 20 * 1280 / 720 = 35.6 wide, so 500 x 250 kit units are 17.8 x 5.
  const auto* r = s.getComponent<eng::SpriteRenderer>();
  const eng::Vec3 scale = s.transform().localScale();
  EXPECT_NEAR(r->size.x * scale.x, 20.0f * 1280 / 720 * 0.5f, 1e-4);
  EXPECT_NEAR(r->size.y * scale.y, 5.0f, 1e-4);
  eng::GameObject& n = UIPositioner::SpriteNew(canvas, "icon/star", 100, 100, 0, 0);
  EXPECT_NEAR(UIPositioner::pixelSize(n).x, 128, 1e-3);
  EXPECT_NEAR(UIPositioner::pixelSize(n).y, 72, 1e-3);
  EXPECT_EQ(n.transform().localScale().z, 0.0f);
}

// ---------------------------------------------------------------- assets

class UiAssetsTest : public UiLayoutTest {
 protected:
  // Clears the folder first, since files left by a run that ended early would change the counts.
  // The bar pictures share a height of 40, so their ratios are 0.5, 0.25 and 0.75 and a mix-up of
  // the parts would show.
  void SetUp() override {
    fs::remove_all(root);
    fs::create_directories(root / "textures" / "sub");
    fs::create_directories(root / "fonts");
    fs::create_directories(root / "sounds");
    png(root / "textures" / "bar_l.png", 20, 40);
    png(root / "textures" / "bar.png", 10, 40);
    png(root / "textures" / "bar_r.png", 30, 40);
    png(root / "textures" / "sub" / "bar.png", 99, 1);  // same name, later in path order
    std::ofstream(root / "textures" / "broken.png") << "not a picture";
    std::ofstream(root / "fonts" / "round.ttf") << "font";
    wav(root / "sounds" / "pop.wav", 22050, 33075);  // three quarters of a second of 16-bit mono at 22050 Hz
    // Ends after four bytes, so it has neither a format nor samples to read.
    std::ofstream(root / "sounds" / "cut.wav") << "RIFF";
  }
  void TearDown() override { fs::remove_all(root); }
  // Writes only the first 24 bytes of a PNG: the signature, the start of the IHDR chunk, then
  // width and height with the highest byte first. There are no pixels, so these files serve only
  // as long as loading takes the size from the header and does not decode the picture.
  static void png(const fs::path& p, uint32_t w, uint32_t h) {
    std::ofstream out(p, std::ios::binary);
    const unsigned char head[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    out.write(reinterpret_cast<const char*>(head), 16);
    for (uint32_t v : {w, h})
      for (int shift = 24; shift >= 0; shift -= 8) out.put(static_cast<char>((v >> shift) & 0xFF));
  }
  // Writes a silent file with one channel of 16 bits. A sample is 2 bytes, so a second takes rate
  // * 2 bytes, and 33075 / 44100 gives 0.75 s. The size fields have to agree with each other for
  // the length to come out right.
  static void wav(const fs::path& p, uint32_t rate, uint32_t dataBytes) {
    std::ofstream out(p, std::ios::binary);
    // WAV stores the lowest byte first, the opposite of the PNG sizes above.
    auto u32 = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](uint16_t v) {
      out.put(static_cast<char>(v & 0xFF));
      out.put(static_cast<char>(v >> 8));
    };
    out << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the head of the data chunk make 36, plus the samples.
    u32(36 + dataBytes);
    out << "WAVEfmt ";
    u32(16);
    // Format 1 is plain PCM; the 1 after it is the number of channels.
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(dataBytes);
    out << std::string(dataBytes, '\0');
  }
  // One folder per test and process: CTest runs the cases side by side.
  const fs::path root = fs::temp_directory_path() /
                        ("kit_assets_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                         "_" + std::to_string(::getpid()));
};

TEST_F(UiAssetsTest, AssetsAreFoundByNameAndBrokenOrMissingOnesAreSafelyAbsent) {
  UIAssets& assets = UIAssets::of(world);
  assets.loadAssets(root);
  assets.loadAssets(root);  // once each
  // Both pictures named bar stay in the list beside bar_l and bar_r, which makes four; loading
  // twice adds nothing. Only the lookup by name stops at the first, 10 / 40 = 0.25, where the
  // other would give 99.
  EXPECT_EQ(assets.sprites().size(), 4u) << "the broken picture is skipped";
  EXPECT_FLOAT_EQ(assets.getSpriteRatio("bar"), 0.25f) << "the first of a name wins";
  EXPECT_FLOAT_EQ(assets.getSpriteRatio("icon/coin"), 1.0f) << "built-in pictograms are square";
  // An unknown name gives 0, so code that divides by the ratio has to check it first.
  EXPECT_EQ(assets.getSpriteRatio("missing"), 0.0f);
  EXPECT_EQ(assets.getSprite("broken"), nullptr);
  ASSERT_NE(assets.getFont("round"), nullptr);
  EXPECT_EQ(assets.getFont("missing"), nullptr);
  ASSERT_NE(assets.getClip("pop"), nullptr);
  EXPECT_FLOAT_EQ(assets.getClip("pop")->seconds, 0.75f);
  // Loading also has to enter the sound in the engine's own clip list, under the same name as in
  // the kit's.
  EXPECT_FLOAT_EQ(eng::AudioClips::of(world).length("pop"), 0.75f) << "the sound's data was read";
  EXPECT_EQ(assets.getClip("cut"), nullptr);
  EXPECT_EQ(UIPositioner::Sound(canvas, "pop", 0.5f, true).clip, "pop");
  EXPECT_EQ(UIPositioner::Sound(canvas, "missing", 1, false).clip, "") << "silence, not a crash";

  eng::World other;
  // A folder that does not exist leaves the lists empty and raises no error.
  UIAssets::of(other).loadAssets(root / "nowhere");
  EXPECT_TRUE(UIAssets::of(other).sprites().empty()) << "each world has its own lists";
}

TEST_F(UiAssetsTest, AThreePartImageKeepsItsCapsInShapeInEvenPixels) {
  screen(1000, 2000);
  UIAssets::of(world).loadAssets(root);
  // Returns the right cap; the box around the three parts is its parent. The area is 501 x 42 px,
  // and widths go down to even numbers: 500 in all, the left cap 42 * 20 / 40 = 21 to 20, the
  // right cap 42 * 30 / 40 = 31.5 to 30. The middle takes the 450 left over.
  eng::GameObject& right = UIPositioner::ImageNonScaled(canvas, "bar", 501, 21, 101, 11);
  eng::GameObject& box = *right.parent();
  ASSERT_EQ(box.childCount(), 3u);
  const eng::Vec2 l = UIPositioner::pixelSize(*box.child(0)), m = UIPositioner::pixelSize(*box.child(1)),
                  r = UIPositioner::pixelSize(right);
  EXPECT_EQ(l, (eng::Vec2{20, 42})) << "42 high, half as wide again";
  EXPECT_EQ(r, (eng::Vec2{30, 42}));
  EXPECT_EQ(l.x + m.x + r.x, 500.0f);
  for (const eng::GameObject* part : {box.child(0), box.child(1), &right}) {
    // Each part must also start on an even pixel, so that neighbours meet without a seam.
    const eng::Rect rect = part->getComponent<eng::RectTransform>()->screenRect();
    EXPECT_EQ(std::fmod(rect.x, 2.0f), 0.0f) << part->name();
  }
  EXPECT_EQ(right.getComponent<eng::Image>()->sprite, "bar_r");
}

// ---------------------------------------------------------------- element motion

TEST_F(UiLayoutTest, AMovingParentCarriesAMovingElementAlong) {
  screen(1000, 1000);
  eng::GameObject& panel = UIPositioner::Image(canvas, "panel", 500, 500, 0, 0);
  eng::GameObject& star = UIPositioner::Image(panel, "star", 100, 100, 0, 0);
  int done = 0;
  // The target is a centre in pixels, 400 to the right of the start at {50, 950}. The panel shifts
  // by 100 halfway and the star ends at 450 + 100 = 550: the mover has to add its steps to
  // wherever the parent carries the element, not force the first target.
  UIMover::startMoveNonScaled(
      star, 450, 950, 1.0f, [&](eng::GameObject&, int32_t p) { done = p; }, 4);
  seconds(0.5f);
  UIPositioner::shiftPosition(panel, 100, 0);  // the panel moves 100 px right meanwhile
  seconds(0.5f);
  EXPECT_EQ(UIPositioner::pixelPosition(star), (eng::Vec2{550, 950}));
  EXPECT_EQ(done, 4);
  // Has no callback and no distance, so the end of the move must cope with both being empty.
  UIMover::startMoveBy(star, 0, 0, 0.25f, {}, 0);
  seconds(0.5f);
  EXPECT_EQ(UIPositioner::pixelPosition(star), (eng::Vec2{550, 950})) << "a move by nothing stays put";
  // This target is a top left corner in kit units, counted from the screen and not from the
  // shifted panel.
  UIMover::startMove(star, 100, 100, 0.25f, {}, 0);
  seconds(0.5f);
  EXPECT_FLOAT_EQ(UIPositioner::getX(star), 100);
  EXPECT_FLOAT_EQ(UIPositioner::getY(star), 100);
}

TEST_F(UiLayoutTest, AShakeOfThreeMakesFourLegsAndIsHomeAfterThreeDurations) {
  screen(1000, 1000);
  eng::GameObject& o = UIPositioner::Image(canvas, "o", 100, 100, 450, 450);
  const eng::Vec2 home = UIPositioner::pixelPosition(o);
  std::vector<float> xs;
  int doneAtFrame = 0;
  UIShaker::shake(
      o, 10, 0, 0.25f, 3, [&](eng::GameObject&, int32_t) { doneAtFrame = static_cast<int>(world.time().frameCount); },
      0);
  // The first and last legs are half as long, from rest and back to it. Samples at 0.125, 0.375,
  // 0.625 and 0.75 s hit the turning points, and 0.75 s is 48 frames of 1/64 s.
  for (float t : {0.125f, 0.25f, 0.25f, 0.125f}) {
    seconds(t);
    xs.push_back(UIPositioner::pixelPosition(o).x - home.x);
  }
  EXPECT_EQ(xs, (std::vector<float>{-10, 10, -10, 0}));
  EXPECT_EQ(doneAtFrame, 48) << "after 3 x 0.25 s";
  seconds(0.5f);
  EXPECT_TRUE(o.getComponents<UIShaker>().empty());
}

TEST_F(UiLayoutTest, AWobbleSwingsToAndFroThenComesToRestAtZero) {
  eng::GameObject& o = UIPositioner::Image(canvas, "o", 100, 100, 0, 0);
  // Two swings of 10 degrees: 0.5 s to -10, then 1 s for each 20 degrees to the other side, and
  // 0.5 s back to 0, which makes 4 s.
  UIRotater::rotate(o, 2, 10.0f, 0.5f);
  // An angle of -10 can be read back as 350, so values above 180 are folded to the negative side
  // before they are compared.
  auto z = [&] {
    const float a = o.transform().localEulerAngles().z;
    return a > 180 ? a - 360 : a;
  };
  std::vector<float> turns;
  for (float t : {0.5f, 1.0f, 1.0f, 1.0f, 0.5f}) {
    seconds(t);
    turns.push_back(std::round(z()));
  }
  EXPECT_EQ(turns, (std::vector<float>{-10, 10, -10, 10, 0}));
  world.step(kFrame);
  EXPECT_TRUE(o.getComponents<UIRotater>().empty());
  // Without a count the element turns once, by the given angle, and stays there.
  UIRotater::rotate(o, 90.0f, 0.5f);
  seconds(0.5f);
  EXPECT_NEAR(o.transform().localEulerAngles().z, 90.0f, 1e-3);
  eng::GameObject& plain = world.createObject("plain");
  UIRotater::rotate(plain, 90.0f, 0.5f);
  seconds(0.5f);
  EXPECT_EQ(plain.transform().localEulerAngles().z, 0.0f) << "no rectangle: nothing turns";
}

TEST_F(UiLayoutTest, AnElementFadeAddsACanvasGroupAndEndsExactly) {
  eng::GameObject& o = UIPositioner::Image(canvas, "o", 100, 100, 0, 0);
  int done = 0;
  UIFader::fadeOut(o, 0.5f, [&] { ++done; });
  // The group has to exist before any frame runs, with the alpha from which the fade starts.
  ASSERT_NE(o.getComponent<eng::CanvasGroup>(), nullptr);
  EXPECT_EQ(o.getComponent<eng::CanvasGroup>()->alpha, 1.0f);
  EXPECT_TRUE(UIFader::isFading(o));
  seconds(0.25f);
  EXPECT_NEAR(o.getComponent<eng::CanvasGroup>()->alpha, 0.5f, 1e-5);
  seconds(0.25f);
  EXPECT_EQ(o.getComponent<eng::CanvasGroup>()->alpha, 0.0f);
  EXPECT_EQ(done, 1);
  UIFader::setAlpha(o, 0.3f);
  // A fade still at work would write its own alpha over the 0.3 on this frame, so the check comes
  // after it.
  world.step(kFrame);
  EXPECT_FALSE(UIFader::isFading(o));
  EXPECT_EQ(o.getComponent<eng::CanvasGroup>()->alpha, 0.3f);
}

TEST_F(UiLayoutTest, ALabelWithAnIconLaysOutByItsAlignment) {
  screen(1000, 1000);
  // The negative numbers mark places that depend on the measured text width and are worked out in
  // the loop: -1 for a label on the right, -2 for a centred label and -3 for a centred icon.
  struct Case {
    int align;
    bool iconFirst;
    float labelLeft, iconLeft;
  };
  // Box 400 wide from 100; icon 50; gap 10; the text "12" is w kit units wide.
  for (const Case c : {Case{UILabelImage::ALIGN_LEFT, true, 160, 100}, Case{UILabelImage::ALIGN_RIGHT, false, -1, 450},
                       Case{UILabelImage::ALIGN_CENTER, true, -2, -3}}) {
    UILabelImage li(canvas, 400, 50, 100, 20, 50, 40, 10, "icon/coin", "", "12", c.align, eng::Color{}, c.iconFirst);
    const float w = UIPositioner::getTextWidth(*li.text.get());
    // With a width of 0 the expected places would also fit a layout that ignores the text.
    ASSERT_GT(w, 0);
    const float labelX = UIPositioner::getX(*li.text.get()), iconX = UIPositioner::getX(*li.image.get());
    // The space on each side when icon, gap and text are centred as one block. The icon starts
    // there and the label 50 + 10 = 60 after it.
    const float spare = (400 - 50 - 10 - w) / 2;
    // On the right the icon comes last, at 500 - 50 = 450, so the label has to end 10 before it.
    // On the left the label follows the icon at 100 + 50 + 10 = 160.
    const float wantLabel = c.labelLeft == -1   ? 100 + 400 - 50 - 10 - w
                            : c.labelLeft == -2 ? 100 + spare + 60
                                                : c.labelLeft;
    const float wantIcon = c.iconLeft == -3 ? 100 + spare : c.iconLeft;
    EXPECT_NEAR(labelX, wantLabel, 1e-2) << c.align;
    EXPECT_NEAR(iconX, wantIcon, 1e-2) << c.align;
    EXPECT_NEAR(UIPositioner::getY(*li.image.get()), 20, 1e-3);
    li.setText(345);
    EXPECT_EQ(li.text->getComponent<eng::Text>()->text, "345");
  }
}

}  // namespace
}  // namespace kit

namespace kit {
namespace {

// A MyText is a handle held by value, so it can outlive its label, and its methods have to cope
// with that.
TEST(WorldLabelTest, ALabelShrinksToItsRectangleAndKeepsItsOwnStyle) {
  eng::World world;
  MyText a = Positioner::text(world, nullptr, "a rather long price tag", {0, 2, 0}, {3, 1}, {0, 90, 0}, 1.0f,
                              eng::TextAlign::Left, eng::Color{}, false);
  MyText b = Positioner::text(world, nullptr, "12", {0, 0, 0}, {3, 1}, {0, 0, 0}, 1.0f, eng::TextAlign::Center,
                              eng::Color{}, false);
  // The text has to be too wide at first, or the shrinking would prove nothing. checkSize then
  // brings its width down to the rectangle's 3 units.
  ASSERT_GT(a.text->preferredWidth(), 3.0f);
  a.checkSize();
  EXPECT_NEAR(a.text->preferredWidth(), 3.0f, 1e-4);
  b.checkSize();
  EXPECT_EQ(b.text->fontSize, 1.0f) << "a text that fits keeps its size";
  a.setOutline(0.2f, eng::Color{0, 0, 0, 1});
  a.setWrapped(true);
  // Read after the first label was changed, so a style shared between the two would show its
  // outline on the second.
  const auto* styleA = a.object->getComponent<TextStyle>();
  const auto* styleB = b.object->getComponent<TextStyle>();
  EXPECT_TRUE(styleA->outline && styleA->wrapped);
  EXPECT_FALSE(styleB->outline) << "another label is not restyled";
  a.disableOutline();
  EXPECT_FALSE(styleA->outline);
  a.object->destroy();
  // After this frame the label and its style are gone, so styleA must not be read any more, and
  // the handle has to notice the loss before it touches its parts.
  world.step(1.0f / 60.0f);
  a.checkSize();  // gone: does nothing
  a.setUnderlaying(1, 1, eng::Color{}, 0, 0);
}

}  // namespace
}  // namespace kit
