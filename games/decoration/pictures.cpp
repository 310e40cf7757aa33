/*
 * Draws the decoration game's furniture and tools as sketches and registers them by name with the
 * world's picture collection. Each furniture function builds a fresh Sketch from shapes placed in
 * a unit square, with y growing upward and later shapes lying over earlier ones. Registration
 * hands over the functions themselves, and some entries pass an emoji string along with the
 * drawing.
 */
#include "games/decoration/pictures.h"

#include "engine/render/pictures.h"
#include "shell/palette.h"

namespace decoration {

namespace {
using eng::Sketch;
using namespace shell::palette;  // NOLINT(google-build-using-namespace): the pictures read as drawings

// Emoji (UTF-8) for the furniture a colour emoji font shows well.
constexpr const char* kSofaEmoji = "\xF0\x9F\x9B\x8B\xEF\xB8\x8F";      // couch and lamp
constexpr const char* kPaintingEmoji = "\xF0\x9F\x96\xBC\xEF\xB8\x8F";  // framed picture
constexpr const char* kPlantEmoji = "\xF0\x9F\xAA\xB4";                 // potted plant
constexpr const char* kBedEmoji = "\xF0\x9F\x9B\x8F\xEF\xB8\x8F";       // bed
constexpr const char* kToyEmoji = "\xF0\x9F\xA7\xB8";                   // teddy bear
constexpr const char* kClockEmoji = "\xF0\x9F\x95\xB0\xEF\xB8\x8F";     // mantelpiece clock
constexpr const char* kChairEmoji = "\xF0\x9F\xAA\x91";                 // chair

Sketch sofa() {
  Sketch s;
  // A rect takes its centre, then half its width and half its height: this one spans x 0.14 to
  // 0.86 and y 0.34 to 0.66.
  s.rect(0.5f, 0.5f, 0.36f, 0.16f, 0.08f, kOrange);       // back
  s.rect(0.5f, 0.36f, 0.4f, 0.1f, 0.05f, hex(0xff8a65));  // seat
  s.rect(0.12f, 0.4f, 0.07f, 0.16f, 0.06f, kOrange);      // arms
  s.rect(0.88f, 0.4f, 0.07f, 0.16f, 0.06f, kOrange);
  s.rect(0.16f, 0.2f, 0.03f, 0.05f, 0.01f, kBrown).rect(0.84f, 0.2f, 0.03f, 0.05f, 0.01f, kBrown);
  return s;
}

Sketch lamp() {
  Sketch s;
  s.rect(0.5f, 0.12f, 0.16f, 0.04f, 0.03f, kDarkGrey);  // foot
  // The stem starts inside the foot and ends at y 0.6, just past the shade's lower edge at 0.58,
  // so the parts join without a gap.
  s.line(0.5f, 0.14f, 0.5f, 0.6f, 0.05f, kDarkGrey);
  s.poly({{0.3f, 0.58f}, {0.7f, 0.58f}, {0.6f, 0.88f}, {0.4f, 0.88f}}, kGoldLight, 0.03f);  // shade
  return s;
}

// Shared by two registered tables that differ only in the colour of the top.
Sketch table(eng::Color top) {
  Sketch s;
  s.rect(0.24f, 0.34f, 0.04f, 0.2f, 0.02f, kBrown).rect(0.76f, 0.34f, 0.04f, 0.2f, 0.02f, kBrown);
  // The top reaches down to y 0.52 and the legs up to 0.54; drawn last, it covers their ends.
  s.rect(0.5f, 0.58f, 0.4f, 0.06f, 0.03f, top);
  return s;
}

Sketch painting() {
  Sketch s;
  s.rect(0.5f, 0.5f, 0.38f, 0.3f, 0.03f, kWood);
  // Half sizes 0.08 smaller than the wood's leave an even frame 0.08 wide on all four sides.
  s.rect(0.5f, 0.5f, 0.3f, 0.22f, 0.01f, kSky).bare();
  s.poly({{0.22f, 0.3f}, {0.42f, 0.58f}, {0.56f, 0.4f}, {0.66f, 0.5f}, {0.78f, 0.3f}}, kGreen).bare();
  // The sun's lowest point is 0.6 - 0.06 = 0.54, clear of the nearby hilltop at 0.5.
  s.circle(0.68f, 0.6f, 0.06f, kGold).bare();
  return s;
}

Sketch plant() {
  Sketch s;
  // The two side leaves mirror each other about x 0.5, with opposite tilts of 25 degrees.
  s.ellipse(0.36f, 0.62f, 0.1f, 0.2f, kLeaf, 25).ellipse(0.64f, 0.62f, 0.1f, 0.2f, kLeaf, -25);
  s.ellipse(0.5f, 0.7f, 0.09f, 0.22f, kGreen);
  s.poly({{0.3f, 0.42f}, {0.7f, 0.42f}, {0.62f, 0.12f}, {0.38f, 0.12f}}, kOrange, 0.03f);  // pot
  return s;
}

Sketch bed() {
  Sketch s;
  s.rect(0.14f, 0.44f, 0.05f, 0.26f, 0.03f, kWood);  // head board
  s.rect(0.54f, 0.36f, 0.36f, 0.1f, 0.04f, kWhite);  // mattress
  // Starts at x 0.34 while the mattress starts at 0.18, which leaves the head end free for the
  // pillow. The pillow comes later, so it lies over the blanket's edge.
  s.rect(0.62f, 0.4f, 0.28f, 0.09f, 0.04f, kBlue);   // blanket
  s.ellipse(0.3f, 0.5f, 0.1f, 0.06f, kWhite);        // pillow
  s.rect(0.86f, 0.26f, 0.04f, 0.1f, 0.02f, kWood);
  return s;
}

Sketch wardrobe() {
  Sketch s;
  s.rect(0.5f, 0.5f, 0.3f, 0.4f, 0.04f, kWood);
  s.line(0.5f, 0.14f, 0.5f, 0.86f, 0.02f, kBrown).bare();
  // The knobs sit 0.06 to either side of the door gap at x 0.5.
  s.circle(0.44f, 0.5f, 0.03f, kBrown).bare().circle(0.56f, 0.5f, 0.03f, kBrown).bare();
  return s;
}

Sketch toyBox() {
  Sketch s;
  // The red ball's lowest point, 0.66 - 0.1 = 0.56, meets the box's top edge, 0.36 + 0.2.
  s.circle(0.36f, 0.66f, 0.1f, kRed).circle(0.62f, 0.7f, 0.09f, kBlue);
  s.rect(0.5f, 0.36f, 0.34f, 0.2f, 0.04f, hex(0xffb74d));
  s.star(0.5f, 0.36f, 0.1f, kWhite).bare();
  return s;
}

Sketch clock() {
  Sketch s;
  s.circle(0.5f, 0.5f, 0.38f, kGold);
  s.circle(0.5f, 0.5f, 0.3f, kWhite).bare();
  // The long hand points up and the short one right, so the clock shows three.
  s.line(0.5f, 0.5f, 0.5f, 0.72f, 0.05f, kInk).bare().line(0.5f, 0.5f, 0.66f, 0.5f, 0.05f, kInk).bare();
  return s;
}

Sketch rug() {
  Sketch s;
  // Three ellipses share one centre and go from largest to smallest; the reverse order would bury
  // the inner ones.
  s.ellipse(0.5f, 0.45f, 0.42f, 0.22f, kPurple);
  s.ellipse(0.5f, 0.45f, 0.3f, 0.14f, kPinkLight).bare();
  s.ellipse(0.5f, 0.45f, 0.14f, 0.06f, kPink).bare();
  return s;
}

Sketch fridge() {
  Sketch s;
  s.rect(0.5f, 0.5f, 0.24f, 0.42f, 0.06f, hex(0xe3f2fd));
  s.line(0.28f, 0.62f, 0.72f, 0.62f, 0.02f, kGrey).bare();
  // One handle for each door: the upper lies above the dividing line at y 0.62, the lower below
  // it.
  s.line(0.36f, 0.7f, 0.36f, 0.8f, 0.04f, kDarkGrey).bare().line(0.36f, 0.32f, 0.36f, 0.5f, 0.04f, kDarkGrey).bare();
  return s;
}

Sketch stove() {
  Sketch s;
  s.rect(0.5f, 0.4f, 0.34f, 0.3f, 0.04f, kWhite);
  s.rect(0.5f, 0.34f, 0.24f, 0.14f, 0.03f, kDarkGrey).bare();                                    // oven door
  s.rect(0.5f, 0.72f, 0.34f, 0.04f, 0.02f, kGrey);                                               // hob
  // The pan's bottom, 0.8 - 0.05 = 0.75, rests on the hob, whose top is at 0.76. Its handle starts
  // inside the pan, so the two stay joined.
  s.ellipse(0.36f, 0.8f, 0.12f, 0.05f, kRed).line(0.46f, 0.8f, 0.66f, 0.86f, 0.04f, kDarkGrey);  // a pan
  return s;
}

Sketch cupboard() {
  Sketch s;
  s.rect(0.5f, 0.45f, 0.36f, 0.3f, 0.04f, hex(0xa5d6a7));
  s.line(0.5f, 0.17f, 0.5f, 0.73f, 0.02f, kLeaf).bare();
  s.circle(0.44f, 0.5f, 0.03f, kInk).bare().circle(0.56f, 0.5f, 0.03f, kInk).bare();
  s.rect(0.5f, 0.8f, 0.38f, 0.04f, 0.02f, kWood);
  return s;
}

Sketch chair() {
  Sketch s;
  s.rect(0.36f, 0.62f, 0.05f, 0.26f, 0.02f, kWood);  // back
  // The seat spans y 0.37 to 0.47 and the back starts at 0.36, so they overlap at the joint.
  s.rect(0.5f, 0.42f, 0.2f, 0.05f, 0.02f, kWood);    // seat
  s.rect(0.34f, 0.24f, 0.03f, 0.14f, 0.01f, kBrown).rect(0.66f, 0.24f, 0.03f, 0.14f, 0.01f, kBrown);
  return s;
}
}  // namespace

void registerPictures(eng::World& world) {
  eng::Pictures& pictures = eng::Pictures::of(world);
  pictures.add("hammer", [] {
    Sketch s;
    s.line(0.3f, 0.16f, 0.62f, 0.58f, 0.1f, kWood);
    s.rect(0.64f, 0.66f, 0.24f, 0.1f, 0.03f, kGrey, -53);
    return s;
  });
  // The backdrop behind the item to repair: a plain disc in the image's colour.
  pictures.add("circle", [] { return Sketch(true).circle(0.5f, 0.5f, 0.48f, kWhite); });

  // The furniture, room by room: emoji where the font has a clear picture.
  pictures.addEmoji("sofa", kSofaEmoji, sofa);
  pictures.add("lamp", lamp);
  // table needs a colour, so a lambda binds it to give a builder without arguments.
  pictures.add("table", [] { return table(kWood); });
  pictures.addEmoji("painting", kPaintingEmoji, painting);
  pictures.addEmoji("plant", kPlantEmoji, plant);
  pictures.addEmoji("bed", kBedEmoji, bed);
  pictures.add("wardrobe", wardrobe);
  pictures.addEmoji("toy-box", kToyEmoji, toyBox);
  pictures.addEmoji("clock", kClockEmoji, clock);
  pictures.add("rug", rug);
  pictures.add("fridge", fridge);
  pictures.add("stove", stove);
  pictures.add("kitchen-table", [] { return table(hex(0xffe0b2)); });
  pictures.add("cupboard", cupboard);
  pictures.addEmoji("chair", kChairEmoji, chair);
}

}  // namespace decoration
