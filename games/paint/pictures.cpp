#include "games/paint/pictures.h"

#include <cmath>
#include <functional>

#include "engine/render/pictures.h"
#include "shell/palette.h"

namespace paint {

namespace {
using eng::Sketch;
using namespace shell::palette;  // NOLINT(google-build-using-namespace): the pictures read as drawings

// The angle in radians of item i of n spread evenly round a circle. turn shifts the whole ring by
// a fraction of one step: with n = 5, a turn of 0.25 is 18 degrees.
float around(int i, int n, float turn = 0.0f) { return 2.0f * eng::kPi * (static_cast<float>(i) + turn) / n; }

Sketch star() { return Sketch().star(0.5f, 0.52f, 0.42f, kGold); }

// The two circles make the lobes, and the polygon fills the space between them and runs down to
// the tip at y = 0.13.
Sketch heart() {
  Sketch s;
  s.circle(0.34f, 0.6f, 0.2f, kRed).circle(0.66f, 0.6f, 0.2f, kRed);
  s.poly({{0.15f, 0.56f}, {0.5f, 0.13f}, {0.85f, 0.56f}, {0.5f, 0.6f}}, kRed, 0.03f);
  s.circle(0.3f, 0.66f, 0.06f, hex(0xffffff, 0.7f)).bare();
  return s;
}

Sketch flower() {
  Sketch s;
  s.line(0.5f, 0.5f, 0.5f, 0.06f, 0.06f, kLeaf);
  // The quarter turn puts the petals at 18, 90, 162, 234 and 306 degrees, so one points straight
  // up. They reach inwards to 0.06 from the middle, and the centre of radius 0.11, drawn
  // afterwards, covers where they meet.
  for (int i = 0; i < 5; ++i)
    s.circle(0.5f + 0.2f * std::cos(around(i, 5, 0.25f)), 0.58f + 0.2f * std::sin(around(i, 5, 0.25f)), 0.14f, kPink);
  s.circle(0.5f, 0.58f, 0.11f, kGold);
  return s;
}

Sketch sun() {
  Sketch s;
  for (int i = 0; i < 8; ++i) {
    const float a = around(i, 8);
    // A ray runs from 0.3 to 0.44 from the middle, starting outside the disc of radius 0.25.
    s.line(0.5f + 0.3f * std::cos(a), 0.5f + 0.3f * std::sin(a), 0.5f + 0.44f * std::cos(a), 0.5f + 0.44f * std::sin(a),
           0.06f, kGoldDark);
  }
  s.circle(0.5f, 0.5f, 0.25f, kGold);
  s.circle(0.42f, 0.54f, 0.03f, kInk).bare().circle(0.58f, 0.54f, 0.03f, kInk).bare();
  // From 200 to 340 degrees the arc passes through 270, the lowest point of its circle, which
  // makes a smile.
  s.arc(0.5f, 0.48f, 0.1f, 0.03f, 200, 340, kInk).bare();
  return s;
}

Sketch smiley() {
  Sketch s;
  s.circle(0.5f, 0.5f, 0.4f, kGoldLight);
  s.ellipse(0.38f, 0.58f, 0.05f, 0.08f, kInk).bare().ellipse(0.62f, 0.58f, 0.05f, 0.08f, kInk).bare();
  s.arc(0.5f, 0.48f, 0.2f, 0.05f, 200, 340, kInk).bare();
  s.circle(0.28f, 0.42f, 0.06f, hex(0xff8a80, 0.7f)).bare().circle(0.72f, 0.42f, 0.06f, hex(0xff8a80, 0.7f)).bare();
  return s;
}

Sketch balloon() {
  Sketch s;
  // String and knot come first, so that the balloon, whose lower edge is at y = 0.28, covers their
  // upper ends.
  s.line(0.5f, 0.3f, 0.44f, 0.04f, 0.025f, kDarkGrey);
  s.poly({{0.46f, 0.26f}, {0.54f, 0.26f}, {0.5f, 0.32f}}, kBlue);
  s.ellipse(0.5f, 0.6f, 0.27f, 0.32f, kBlue);
  s.ellipse(0.4f, 0.7f, 0.05f, 0.09f, hex(0xffffff, 0.7f), -20).bare();
  return s;
}

Sketch fish() {
  Sketch s;
  // The tail starts at x = 0.72 and the body reaches 0.8, so the body drawn over it hides the
  // joint.
  s.poly({{0.72f, 0.5f}, {0.94f, 0.72f}, {0.94f, 0.28f}}, kOrange, 0.04f);
  s.ellipse(0.46f, 0.5f, 0.34f, 0.22f, kOrange);
  s.arc(0.56f, 0.5f, 0.14f, 0.03f, 120, 240, hex(0xffab91)).bare();
  s.circle(0.3f, 0.56f, 0.06f, kWhite).bare().circle(0.29f, 0.56f, 0.03f, kInk).bare();
  return s;
}

Sketch moon() {
  Sketch s;
  // The cut comes before the stars because they overlap it: the one at (0.8, 0.74) is about 0.21
  // from the centre of the cut, whose radius is 0.3.
  s.circle(0.46f, 0.5f, 0.36f, kGold).cutCircle(0.64f, 0.6f, 0.3f);
  s.star(0.76f, 0.3f, 0.1f, kGoldLight).star(0.8f, 0.74f, 0.07f, kGoldLight);
  return s;
}

Sketch rainbow() {
  Sketch s;
  const eng::Color bands[] = {kRed, kOrange, kGold, kGreen, kBlue, kPurple};
  // The radii shrink from 0.42 to 0.145 in steps of 0.055. The bands are 0.06 wide, so neighbours
  // overlap by 0.005 and leave no gap.
  for (int i = 0; i < 6; ++i) s.arc(0.5f, 0.22f, 0.42f - 0.055f * i, 0.06f, 0, 180, bands[i]);
  s.circle(0.14f, 0.22f, 0.1f, kWhite).circle(0.86f, 0.22f, 0.1f, kWhite);
  return s;
}

Sketch cloud() {
  Sketch s;
  for (float x : {0.3f, 0.46f, 0.62f}) s.line(x, 0.28f, x - 0.04f, 0.12f, 0.05f, kBlue);
  s.circle(0.32f, 0.5f, 0.18f, kSky).circle(0.55f, 0.6f, 0.22f, kSky).circle(0.72f, 0.48f, 0.16f, kSky);
  s.rect(0.52f, 0.42f, 0.3f, 0.1f, 0.1f, kSky);
  return s;
}

Sketch apple() {
  Sketch s;
  s.line(0.5f, 0.7f, 0.54f, 0.86f, 0.05f, kBrown);
  s.ellipse(0.62f, 0.84f, 0.12f, 0.06f, kLeaf, 20);
  s.circle(0.38f, 0.44f, 0.27f, kRed).circle(0.62f, 0.44f, 0.27f, kRed);
  s.circle(0.34f, 0.54f, 0.06f, hex(0xffffff, 0.7f)).bare();
  return s;
}

Sketch butterfly() {
  Sketch s;
  // The wings mirror each other about x = 0.5, so a change to one side needs the same change on
  // the other, with the angle negated.
  s.ellipse(0.3f, 0.62f, 0.2f, 0.17f, kPurple, 20).ellipse(0.7f, 0.62f, 0.2f, 0.17f, kPurple, -20);
  s.ellipse(0.33f, 0.34f, 0.14f, 0.12f, kPink, -20).ellipse(0.67f, 0.34f, 0.14f, 0.12f, kPink, 20);
  s.circle(0.3f, 0.64f, 0.06f, kGoldLight).bare().circle(0.7f, 0.64f, 0.06f, kGoldLight).bare();
  s.rect(0.5f, 0.48f, 0.04f, 0.24f, 0.04f, kInk);
  s.line(0.5f, 0.7f, 0.4f, 0.86f, 0.02f, kInk).line(0.5f, 0.7f, 0.6f, 0.86f, 0.02f, kInk);
  return s;
}

// A blob of paint with drops around it, in the colour of the sprite.
Sketch splat() {
  // White throughout, so that the sprite's colour can tint it.
  Sketch s(true);
  s.circle(0.5f, 0.5f, 0.28f, kWhite);
  for (int i = 0; i < 7; ++i) {
    const float a = around(i, 7, 0.3f);
    // Even blobs are the larger ones. With seven of them, blobs 6 and 0 are neighbours of the same
    // size, which keeps the outline uneven.
    const float r = (i % 2 == 0) ? 0.13f : 0.1f;
    s.circle(0.5f + 0.27f * std::cos(a), 0.5f + 0.27f * std::sin(a), r, kWhite);
    // The drops sit between the blobs and reach 0.43 + 0.035 = 0.465 from the middle, just inside
    // the square's edge at 0.5.
    s.circle(0.5f + 0.43f * std::cos(a + 0.4f), 0.5f + 0.43f * std::sin(a + 0.4f), 0.035f, kWhite);
  }
  return s;
}

// A cloud of dots, solid in the middle and thinning out, in the colour of
// the sprite: bold enough to read at a glance as the spray's mark, and no
// wider than the fine cloud it replaced (a sprite is drawn over the square
// its picture covers, and the paper holds many).
Sketch sprayCloud() {
  Sketch s(true);
  s.circle(0.5f, 0.5f, 0.27f, kWhite);
  for (int ring = 0; ring < 3; ++ring) {
    const int n = 10 + ring * 6;
    const float distance = 0.26f + 0.055f * ring;
    for (int i = 0; i < n; ++i) {
      const float a = around(i, n, 0.37f * ring);
      s.circle(0.5f + distance * std::cos(a), 0.5f + distance * std::sin(a), 0.055f - 0.013f * ring, kWhite);
    }
  }
  return s;
}

Sketch flash() {
  Sketch s;
  s.poly({{0.56f, 0.94f}, {0.22f, 0.46f}, {0.46f, 0.46f}, {0.38f, 0.06f}, {0.8f, 0.58f}, {0.54f, 0.58f}}, kGoldLight,
         0.03f);
  return s;
}

// The position is the sticker number, so the order must match kStickerEmoji below. A missing entry
// would leave an empty function that throws when called.
const std::function<Sketch()> kStickers[kStickerPictures] = {star, heart, flower,  sun,   smiley, balloon,
                                                             fish, moon,  rainbow, cloud, apple,  butterfly};
// The same stickers from the colour emoji font (UTF-8), where it is
// installed and shows them better: the star, the moon and the cloud stay
// hand-drawn (the font's are pale, hollow or white on the white card).
const char* const kStickerEmoji[kStickerPictures] = {
    "",                          // star
    "\xE2\x9D\xA4\xEF\xB8\x8F",  // heart
    "\xF0\x9F\x8C\xB8",          // flower
    "\xE2\x98\x80\xEF\xB8\x8F",  // sun
    "\xF0\x9F\x98\x8A",          // smiley
    "\xF0\x9F\x8E\x88",          // balloon
    "\xF0\x9F\x90\x9F",          // fish
    "",                          // moon
    "\xF0\x9F\x8C\x88",          // rainbow
    "",                          // cloud
    "\xF0\x9F\x8D\x8E",          // apple
    "\xF0\x9F\xA6\x8B",          // butterfly
};
}  // namespace

// Builds the name used for registering, such as "paint/sticker3" for 3. The number is not checked,
// and only 0 to kStickerPictures - 1 are registered here.
std::string stickerPicture(int number) { return "paint/sticker" + std::to_string(number); }

void registerPictures(eng::World& world) {
  eng::Pictures& pictures = eng::Pictures::of(world);
  for (int i = 0; i < kStickerPictures; ++i) {
    // A sticker with an emoji text passes its drawing along with it; the others register the
    // drawing alone.
    if (*kStickerEmoji[i])
      pictures.addEmoji(stickerPicture(i), kStickerEmoji[i], kStickers[i]);
    else
      pictures.add(stickerPicture(i), kStickers[i]);
  }
  pictures.add("paint/splat", splat);
  pictures.add("paint/spray", sprayCloud);
  pictures.add("paint/flash", flash);
}

}  // namespace paint
