/*
 * Draws the shell's icons and tintable item pictures from code, as circles, polygons, lines and
 * arcs, and registers each under a name with the world's Pictures. Helper functions build the
 * drawings that come in variants (faces, speaker, garments) and the worn or held items; the rest
 * are lambdas at their registration. Coordinates are fractions of the picture, with y growing
 * upwards, and rect takes a centre and half sizes. Shapes are painted in the order they are
 * called, so a part that must hide another comes after it.
 */
#include "shell/pictures.h"

#include <cmath>

#include "engine/render/pictures.h"
#include "shell/palette.h"

namespace shell {

namespace {
using eng::Sketch;
using namespace palette;  // NOLINT(google-build-using-namespace): the pictures read as drawings

// The layers run from back to front: back hair, skin, fringe, then eyes, cheeks and mouth. `girl`
// adds the back hair and the bow and picks the fringe's outline; the features are the same for
// both.
Sketch face(eng::Color skin, eng::Color hair, bool girl) {
  Sketch s;
  if (girl) {
    s.circle(0.5f, 0.52f, 0.34f, hair);                                   // hair behind
    s.circle(0.13f, 0.5f, 0.11f, hair).circle(0.87f, 0.5f, 0.11f, hair);  // pigtails
    s.circle(0.2f, 0.6f, 0.05f, kPink).circle(0.8f, 0.6f, 0.05f, kPink);  // hair ties
  }
  s.circle(0.5f, 0.46f, 0.3f, skin);
  // The fringe must follow the skin, because it hides the top of the head: the skin reaches y 0.76
  // and the fringe's lower edge dips to about 0.65. The eyes end at 0.5, so they stay clear of it.
  if (girl)
    s.poly({{0.2f, 0.56f}, {0.28f, 0.8f}, {0.5f, 0.86f}, {0.72f, 0.8f}, {0.8f, 0.56f}, {0.62f, 0.66f}, {0.4f, 0.64f}},
           hair, 0.03f);
  else
    s.poly({{0.2f, 0.52f}, {0.26f, 0.74f}, {0.5f, 0.82f}, {0.74f, 0.74f}, {0.8f, 0.52f}, {0.66f, 0.64f}, {0.4f, 0.62f}},
           hair, 0.04f);
  // bare() is repeated after each circle because it belongs to the shape just before it, not to
  // the whole chain.
  s.circle(0.4f, 0.46f, 0.04f, kInk).bare().circle(0.6f, 0.46f, 0.04f, kInk).bare();
  s.circle(0.33f, 0.37f, 0.045f, hex(0xff8a80, 0.7f)).bare().circle(0.67f, 0.37f, 0.045f, hex(0xff8a80, 0.7f)).bare();
  // Arc angles are degrees, counter-clockwise from the right. 200 to 340 passes through 270, the
  // bottom, so the arc is a smile with its lowest point at y 0.3; 20 to 160 would turn it into a
  // frown.
  s.arc(0.5f, 0.4f, 0.1f, 0.035f, 200, 340, kInk).bare();
  if (girl) s.circle(0.33f, 0.82f, 0.07f, kPink).circle(0.45f, 0.8f, 0.04f, kPink);  // a bow
  return s;
}

// Without waves the space right of the horn, which ends at x 0.55, stays empty; "mute" puts its
// red cross there, from 0.66 to 0.9.
Sketch speaker(bool waves) {
  Sketch s;
  s.rect(0.28f, 0.5f, 0.1f, 0.12f, 0.03f, kWhite);
  s.poly({{0.3f, 0.5f}, {0.55f, 0.78f}, {0.55f, 0.22f}}, kWhite, 0.03f);
  if (waves) {
    // Both waves share one centre and the same -45 to 45 degrees, so they stay parallel and open
    // to the right; only the radius differs.
    s.arc(0.58f, 0.5f, 0.16f, 0.06f, -45, 45, kWhite);
    s.arc(0.58f, 0.5f, 0.3f, 0.06f, -45, 45, kWhite);
  }
  return s;
}

// Garments of the clothes shop. Coloured (outlined) for the shop's tabs;
// tinted (white, multiplied by the image colour) so each item's picture shows
// the item in its own colour.
enum class Garment { Shirt, Trousers, Shoes, Cap, Toy };

// `tinted` has to reach both the Sketch and `paint`, and it also drops the small details. The
// switch has no default, so a new Garment without a case of its own would give an empty picture.
Sketch garment(Garment kind, bool tinted) {
  Sketch s(tinted);
  // The colours named in the cases below count only for the untinted picture; a tinted one gets
  // white whatever is passed.
  const auto paint = [tinted](eng::Color c) { return tinted ? kWhite : c; };
  switch (kind) {
    case Garment::Shirt:
      s.poly({{0.34f, 0.84f},
              {0.1f, 0.68f},
              {0.2f, 0.5f},
              {0.3f, 0.56f},
              {0.3f, 0.14f},
              {0.7f, 0.14f},
              {0.7f, 0.56f},
              {0.8f, 0.5f},
              {0.9f, 0.68f},
              {0.66f, 0.84f}},
             paint(kSky), 0.03f);
      // The collar is white, so on the white tinted shirt it would not stand out.
      if (!tinted) s.arc(0.5f, 0.86f, 0.13f, 0.05f, 200, 340, kWhite).bare();
      break;
    case Garment::Trousers:
      s.poly({{0.24f, 0.86f},
              {0.76f, 0.86f},
              {0.82f, 0.12f},
              {0.56f, 0.12f},
              {0.5f, 0.56f},
              {0.44f, 0.12f},
              {0.18f, 0.12f}},
             paint(kBlue), 0.03f);
      // The belt spans x 0.24 to 0.76, exactly the waist corners of the polygon above; change them
      // together.
      if (!tinted) s.rect(0.5f, 0.8f, 0.26f, 0.04f, 0.01f, kDarkGrey).bare();
      break;
    case Garment::Shoes:
      // The two shoes are the same drawing at two centres. The soles cover x 0.13 to 0.47 and 0.53
      // to 0.87, leaving a gap of 0.06. The upper part is shifted left by 0.05 on both, so both
      // toes point right.
      for (float x : {0.3f, 0.7f}) {
        s.rect(x, 0.3f, 0.17f, 0.09f, 0.08f, paint(kRed));
        s.rect(x - 0.05f, 0.44f, 0.1f, 0.11f, 0.05f, paint(kRed));
        if (!tinted) s.rect(x, 0.23f, 0.17f, 0.02f, 0.01f, kWhite).bare();
      }
      break;
    case Garment::Cap:
      // The cut removes everything from y 0 to 0.4 over the full width, which leaves the upper
      // half of the circle as a dome. The peak is drawn after it because its lower edge, at 0.37,
      // lies inside the cut band.
      s.circle(0.46f, 0.4f, 0.3f, paint(kOrange)).cutRect(0.5f, 0.2f, 0.5f, 0.2f);
      s.rect(0.62f, 0.42f, 0.3f, 0.05f, 0.04f, paint(kOrange));
      if (!tinted) s.circle(0.46f, 0.72f, 0.05f, kWhite).bare();
      break;
    case Garment::Toy:
      // The seam is part of a large circle centred at x 0.12, just outside the ball's left edge.
      // At 52 degrees its ends lie about 0.35 from the ball's centre, just inside the radius of
      // 0.36; a wider angle or radius would push them over the rim.
      s.circle(0.5f, 0.5f, 0.36f, paint(kRed));
      // A ball: a curved seam and a shine (a straight bar would read as "no entry").
      if (!tinted)
        s.arc(0.12f, 0.5f, 0.42f, 0.08f, -52, 52, kGoldLight).bare().circle(0.36f, 0.7f, 0.06f, kWhite).bare();
      break;
  }
  return s;
}

// Caps and hand items as they are worn, tinted (white and shades of grey,
// multiplied by the item's colour), each kind its own shape.
const eng::Color kLit = hex(0xffffff), kHalfLit = hex(0xd6d6d6), kShaded = hex(0xa8a8a8);

Sketch tallHat() {
  Sketch s(true);
  // Greys become shades of the item's colour: kShaded is 168/255, so the brim shows about 0.66 of
  // it, while the crown in kLit shows it in full.
  s.ellipse(0.5f, 0.2f, 0.42f, 0.09f, kShaded);        // the brim
  s.rect(0.5f, 0.52f, 0.23f, 0.31f, 0.03f, kLit);      // the crown
  // Slightly wider than the crown (0.235 against 0.23), so the band covers the crown's sides as
  // well.
  s.rect(0.5f, 0.28f, 0.235f, 0.06f, 0.01f, kShaded);  // the band
  s.ellipse(0.5f, 0.83f, 0.23f, 0.06f, kHalfLit);      // its top
  return s;
}

Sketch beret() {
  Sketch s(true);
  // Body and rim share the angle of -10 degrees; change both, or the rim comes away from the body.
  s.ellipse(0.48f, 0.44f, 0.42f, 0.2f, kLit, -10.0f);    // flat and round, worn askew
  s.ellipse(0.5f, 0.32f, 0.3f, 0.07f, kShaded, -10.0f);  // its rim
  s.rect(0.56f, 0.67f, 0.035f, 0.06f, 0.02f, kShaded);   // the little stalk
  return s;
}

Sketch ball() {
  Sketch s(true);
  s.circle(0.5f, 0.5f, 0.38f, kHalfLit);
  // The light circle must stay inside the darker one: its centre is about 0.085 away, and 0.085 +
  // 0.28 = 0.365 is below 0.38.
  s.circle(0.44f, 0.56f, 0.28f, kLit);  // lit from the upper left
  return s;
}

Sketch cube() {
  Sketch s(true);
  // The three faces meet at (0.5, 0.5) and share their other edges in pairs. A corner that moves
  // has to move in each face that uses it, or a gap opens.
  s.poly({{0.5f, 0.86f}, {0.84f, 0.68f}, {0.5f, 0.5f}, {0.16f, 0.68f}}, kLit);     // the top
  s.poly({{0.16f, 0.68f}, {0.5f, 0.5f}, {0.5f, 0.12f}, {0.16f, 0.3f}}, kHalfLit);  // the left side
  s.poly({{0.5f, 0.5f}, {0.84f, 0.68f}, {0.84f, 0.3f}, {0.5f, 0.12f}}, kShaded);   // the right side
  return s;
}

Sketch cone() {
  Sketch s(true);
  s.ellipse(0.5f, 0.2f, 0.32f, 0.08f, kShaded);                    // its round foot
  // The body ends in a straight edge at y 0.2, the middle of the foot's ellipse, so the ellipse's
  // lower half shows beneath it and rounds the base.
  s.poly({{0.5f, 0.9f}, {0.82f, 0.2f}, {0.18f, 0.2f}}, kHalfLit);  // standing on it, point up
  s.poly({{0.5f, 0.9f}, {0.42f, 0.14f}, {0.18f, 0.2f}}, kLit);     // its lit side
  return s;
}

}  // namespace

// Pairs each name with a function that returns a finished Sketch. None of the lambdas captures
// anything, so they depend on no local of this function. Names ending in "-tint" are tinted
// sketches, but so are "glow", "ring" and "dot", which lack the suffix.
void registerShellPictures(eng::World& world) {
  eng::Pictures& pictures = eng::Pictures::of(world);
  pictures.add("home", [] {
    Sketch s;
    s.rect(0.5f, 0.34f, 0.27f, 0.22f, 0.04f, kCream);
    // The roof's base at y 0.52 overlaps the walls, which reach 0.56, so no gap shows between
    // them.
    s.poly({{0.1f, 0.52f}, {0.5f, 0.88f}, {0.9f, 0.52f}}, kRed, 0.04f);
    s.rect(0.5f, 0.24f, 0.075f, 0.12f, 0.04f, kBrown);
    s.rect(0.32f, 0.38f, 0.06f, 0.06f, 0.015f, kSky);
    s.rect(0.68f, 0.38f, 0.06f, 0.06f, 0.015f, kSky);
    return s;
  });
  pictures.add("coin", [] {
    Sketch s;
    s.circle(0.5f, 0.5f, 0.42f, kGold);
    s.ring(0.5f, 0.5f, 0.31f, 0.05f, kGoldDark).bare();
    s.star(0.5f, 0.5f, 0.2f, kGoldLight).bare();
    return s;
  });
  pictures.add("coins", [] {
    Sketch s;
    // Each coin is finished with its ring before the next one starts. Drawing all the rings last
    // would let the rear coins' rings show through the front coin.
    s.circle(0.34f, 0.36f, 0.26f, kGold).ring(0.34f, 0.36f, 0.18f, 0.04f, kGoldDark).bare();
    s.circle(0.66f, 0.42f, 0.26f, kGold).ring(0.66f, 0.42f, 0.18f, 0.04f, kGoldDark).bare();
    s.circle(0.5f, 0.64f, 0.26f, kGold).ring(0.5f, 0.64f, 0.18f, 0.04f, kGoldDark).bare();
    s.star(0.5f, 0.64f, 0.12f, kGoldLight).bare();
    return s;
  });
  pictures.add("candy", [] {
    Sketch s;
    // The wrapper's tips, at x 0.32 and 0.68, lie under the sweet, which covers 0.26 to 0.74 and
    // is painted over them.
    s.poly({{0.32f, 0.5f}, {0.08f, 0.72f}, {0.08f, 0.28f}}, kPinkLight, 0.03f);
    s.poly({{0.68f, 0.5f}, {0.92f, 0.72f}, {0.92f, 0.28f}}, kPinkLight, 0.03f);
    s.circle(0.5f, 0.5f, 0.24f, kPink);
    s.arc(0.5f, 0.5f, 0.13f, 0.05f, 30, 300, kWhite).bare();
    return s;
  });
  pictures.add("key", [] {
    Sketch s;
    s.line(0.42f, 0.52f, 0.84f, 0.18f, 0.12f, kGold);
    // Both teeth start on the shank's centre line: at x 0.72 that line is at y 0.277, and at x
    // 0.62 at 0.358. Moving the shank means moving them too.
    s.line(0.72f, 0.28f, 0.8f, 0.38f, 0.09f, kGold);
    s.line(0.62f, 0.36f, 0.68f, 0.44f, 0.09f, kGold);
    s.circle(0.34f, 0.62f, 0.22f, kGold).cutCircle(0.3f, 0.66f, 0.08f);
    return s;
  });
  pictures.add("paint", [] {
    Sketch s;
    s.ellipse(0.5f, 0.5f, 0.42f, 0.36f, kWood, -10).cutCircle(0.62f, 0.3f, 0.07f);
    s.circle(0.3f, 0.56f, 0.08f, kRed).bare();
    s.circle(0.44f, 0.72f, 0.08f, kGold).bare();
    s.circle(0.64f, 0.68f, 0.08f, kBlue).bare();
    s.circle(0.38f, 0.34f, 0.08f, kGreen).bare();
    return s;
  });
  pictures.add("spray", [] {
    Sketch s;
    s.rect(0.56f, 0.38f, 0.17f, 0.3f, 0.07f, kSky);
    s.rect(0.56f, 0.74f, 0.1f, 0.07f, 0.03f, kRed);
    s.rect(0.56f, 0.4f, 0.17f, 0.06f, 0.0f, kWhite).bare();
    s.circle(0.26f, 0.8f, 0.04f, kPink).circle(0.16f, 0.7f, 0.035f, kPurple).circle(0.28f, 0.64f, 0.03f, kBlue);
    return s;
  });
  pictures.add("sticker", [] {
    Sketch s;
    s.rect(0.5f, 0.5f, 0.38f, 0.38f, 0.1f, kWhite);
    s.star(0.5f, 0.5f, 0.28f, kGold).bare();
    // The folded corner runs from the sheet's right edge (x 0.88) to its bottom edge (y 0.12), so
    // it depends on the sheet's size.
    s.poly({{0.88f, 0.3f}, {0.7f, 0.12f}, {0.7f, 0.3f}}, hex(0xe0e0e0), 0.02f);
    return s;
  });
  pictures.add("park", [] {
    Sketch s;
    s.line(0.5f, 0.56f, 0.28f, 0.08f, 0.07f, kBrown).line(0.5f, 0.56f, 0.72f, 0.08f, 0.07f, kBrown);
    s.ring(0.5f, 0.56f, 0.32f, 0.06f, kOrange);
    for (int i = 0; i < 4; ++i) {
      // Four lines make eight spokes, since each runs through the hub to both sides. At i = 2 the
      // angle is 90 degrees and the line goes from y 0.26 to 0.86.
      const float a = static_cast<float>(i) * 3.14159265f / 4.0f;
      s.line(0.5f - std::cos(a) * 0.3f, 0.56f - std::sin(a) * 0.3f, 0.5f + std::cos(a) * 0.3f,
             0.56f + std::sin(a) * 0.3f, 0.03f, kOrange)
          .bare();
    }
    const eng::Color cabins[] = {kBlue, kGreen, kPink, kGold, kPurple, kSky};
    for (int i = 0; i < 6; ++i) {
      // Six cabins stand 60 degrees apart, turned by 0.3 radians (about 17 degrees) so that none
      // is level with the hub. The loop's bound must match the number of colours in `cabins`.
      const float a = static_cast<float>(i) * 3.14159265f / 3.0f + 0.3f;
      s.circle(0.5f + std::cos(a) * 0.32f, 0.56f + std::sin(a) * 0.32f, 0.075f, cabins[i]);
    }
    s.circle(0.5f, 0.56f, 0.06f, kGold);
    return s;
  });
  pictures.add("runner", [] {
    Sketch s;
    s.line(0.08f, 0.6f, 0.26f, 0.6f, 0.05f, kWhite).line(0.12f, 0.44f, 0.28f, 0.44f, 0.05f, kWhite);
    // Each limb is two lines sharing a joint, and the body comes later to cover the hip and
    // shoulder ends.
    s.line(0.52f, 0.48f, 0.34f, 0.3f, 0.11f, kBlue).line(0.34f, 0.3f, 0.28f, 0.1f, 0.11f, kBlue);
    s.line(0.52f, 0.48f, 0.62f, 0.26f, 0.11f, kBlue).line(0.62f, 0.26f, 0.8f, 0.18f, 0.11f, kBlue);
    s.line(0.56f, 0.66f, 0.4f, 0.56f, 0.1f, kOrange).line(0.4f, 0.56f, 0.32f, 0.66f, 0.1f, kOrange);
    s.line(0.58f, 0.66f, 0.72f, 0.56f, 0.1f, kOrange).line(0.72f, 0.56f, 0.84f, 0.62f, 0.1f, kOrange);
    s.line(0.58f, 0.7f, 0.52f, 0.46f, 0.18f, kOrange);
    s.circle(0.64f, 0.84f, 0.1f, kSkin);
    return s;
  });
  pictures.add("puzzle", [] {
    Sketch s;
    s.rect(0.44f, 0.44f, 0.28f, 0.28f, 0.05f, kPurple);
    s.circle(0.44f, 0.76f, 0.11f, kPurple).circle(0.76f, 0.44f, 0.11f, kPurple);
    // The hollows are centred on the body's left and bottom edges, both at 0.16, so each takes a
    // half circle out of it. The knobs sit on the opposite two sides.
    s.cutCircle(0.16f, 0.44f, 0.09f).cutCircle(0.44f, 0.16f, 0.09f);
    return s;
  });
  pictures.add("construction", [] {
    Sketch s;
    const eng::Color brick = hex(0xe57350);
    // The cut spans y 0.18 to 0.46 and leaves only the helmet's dome. The upper brick lies within
    // that band, so the bricks have to be drawn after the cut.
    s.circle(0.5f, 0.52f, 0.3f, kGold).cutRect(0.5f, 0.32f, 0.5f, 0.14f);
    s.rect(0.5f, 0.52f, 0.4f, 0.055f, 0.05f, kGoldDark);
    s.rect(0.5f, 0.7f, 0.05f, 0.13f, 0.04f, kGoldLight).bare();
    s.rect(0.29f, 0.14f, 0.17f, 0.07f, 0.02f, brick).rect(0.71f, 0.14f, 0.17f, 0.07f, 0.02f, brick);
    s.rect(0.5f, 0.32f, 0.17f, 0.07f, 0.02f, brick);
    return s;
  });
  pictures.add("decoration", [] {
    Sketch s;
    const eng::Color sofa = hex(0xff8a65), cushion = hex(0xffab91);
    s.rect(0.5f, 0.52f, 0.3f, 0.18f, 0.08f, sofa);
    s.rect(0.5f, 0.34f, 0.38f, 0.1f, 0.05f, cushion);
    s.rect(0.14f, 0.38f, 0.08f, 0.16f, 0.07f, sofa).rect(0.86f, 0.38f, 0.08f, 0.16f, 0.07f, sofa);
    s.rect(0.2f, 0.18f, 0.03f, 0.06f, 0.02f, kBrown).rect(0.8f, 0.18f, 0.03f, 0.06f, 0.02f, kBrown);
    s.star(0.5f, 0.86f, 0.1f, kGoldLight);
    return s;
  });
  pictures.add("shirt", [] {
    // Starts from the shop's coloured shirt, so changes to that garment show here too; the star is
    // added only here and is not in "shirt-tint".
    Sketch s = garment(Garment::Shirt, false);
    s.star(0.5f, 0.46f, 0.12f, kGoldLight).bare();
    return s;
  });
  pictures.add("girl", [] { return face(kSkin, kHair, true); });
  pictures.add("boy", [] { return face(kSkin, hex(0x4e342e), false); });
  pictures.add("camera", [] {
    Sketch s;
    // The shutter button goes first: the body, whose top is at y 0.73, hides its lower part and
    // leaves 0.73 to 0.8 showing.
    s.rect(0.38f, 0.74f, 0.1f, 0.06f, 0.03f, kDarkGrey);
    s.rect(0.5f, 0.46f, 0.4f, 0.27f, 0.08f, kGrey);
    s.circle(0.5f, 0.45f, 0.2f, kWhite).circle(0.5f, 0.45f, 0.13f, kBlue).bare();
    s.circle(0.46f, 0.49f, 0.04f, kWhite).bare();
    s.circle(0.78f, 0.63f, 0.04f, kRed).bare();
    return s;
  });
  pictures.add("video", [] {
    Sketch s;
    s.line(0.5f, 0.76f, 0.34f, 0.92f, 0.05f, kDarkGrey).line(0.5f, 0.76f, 0.66f, 0.92f, 0.05f, kDarkGrey);
    s.rect(0.5f, 0.46f, 0.4f, 0.3f, 0.08f, kPurple);
    s.rect(0.5f, 0.46f, 0.33f, 0.23f, 0.05f, kSky).bare();
    s.poly({{0.42f, 0.62f}, {0.66f, 0.46f}, {0.42f, 0.3f}}, kWhite, 0.03f);
    return s;
  });
  pictures.add("close", [] {
    Sketch s;
    s.line(0.25f, 0.25f, 0.75f, 0.75f, 0.16f, kWhite).line(0.25f, 0.75f, 0.75f, 0.25f, 0.16f, kWhite);
    return s;
  });
  pictures.add("gift", [] {
    Sketch s;
    s.rect(0.5f, 0.36f, 0.32f, 0.26f, 0.04f, kRed);
    s.rect(0.5f, 0.64f, 0.38f, 0.08f, 0.04f, hex(0xe53935));
    // The ribbon runs from the box's bottom at y 0.1 up to 0.78, past the lid's top at 0.72, so
    // that it meets the bow.
    s.rect(0.5f, 0.44f, 0.07f, 0.34f, 0.0f, kGold).bare();
    s.ellipse(0.38f, 0.8f, 0.12f, 0.07f, kGold, 25).ellipse(0.62f, 0.8f, 0.12f, 0.07f, kGold, -25);
    return s;
  });
  pictures.add("food", [] {
    Sketch s;
    s.line(0.5f, 0.7f, 0.54f, 0.86f, 0.05f, kBrown);
    s.ellipse(0.68f, 0.84f, 0.12f, 0.06f, kLeaf, 20);
    s.circle(0.36f, 0.44f, 0.28f, kRed).circle(0.64f, 0.44f, 0.28f, kRed);
    s.ellipse(0.36f, 0.54f, 0.06f, 0.1f, hex(0xffffff, 0.6f), 30).bare();
    return s;
  });
  pictures.add("star", [] { return Sketch().star(0.5f, 0.48f, 0.44f, kGold, 0.04f); });
  pictures.add("stars", [] {
    Sketch s;
    s.star(0.2f, 0.4f, 0.16f, kGold).star(0.5f, 0.56f, 0.24f, kGold).star(0.8f, 0.4f, 0.16f, kGold);
    return s;
  });
  pictures.add("crown", [] {
    Sketch s;
    s.poly({{0.12f, 0.26f}, {0.1f, 0.72f}, {0.32f, 0.5f}, {0.5f, 0.8f}, {0.68f, 0.5f}, {0.9f, 0.72f}, {0.88f, 0.26f}},
           kGold, 0.03f);
    s.rect(0.5f, 0.24f, 0.39f, 0.05f, 0.03f, kGoldDark);
    s.circle(0.5f, 0.42f, 0.05f, kRed).bare().circle(0.3f, 0.38f, 0.04f, kBlue).bare();
    s.circle(0.7f, 0.38f, 0.04f, kGreen).bare();
    return s;
  });
  // Rays of light round a bright middle, tinted: a glow behind a banner.
  pictures.add("glow", [] {
    Sketch s(true);
    constexpr int kRays = 14;
    for (int i = 0; i < kRays; ++i) {
      // Rays start every 2π/14, about 0.45 radians, and each is 0.18 wide, which leaves dark gaps
      // between them.
      const float a = 2.0f * 3.14159265f * static_cast<float>(i) / kRays, half = 0.09f;
      // Long and short rays alternate, so kRays should stay even; with an odd number the last ray
      // and the first would both be short. The long ones reach the picture's edge (0.5 + 0.5 = 1).
      const float reach = i % 2 ? 0.5f : 0.42f;
      s.poly({{0.5f, 0.5f},
              {0.5f + reach * std::cos(a - half), 0.5f + reach * std::sin(a - half)},
              {0.5f + reach * std::cos(a + half), 0.5f + reach * std::sin(a + half)}},
             hex(0xffffff, 0.75f));
    }
    s.circle(0.5f, 0.5f, 0.3f, hex(0xffffff, 0.6f)).circle(0.5f, 0.5f, 0.22f, kWhite);
    return s;
  });
  pictures.add("flag", [] {
    Sketch s;
    s.line(0.26f, 0.1f, 0.26f, 0.88f, 0.07f, kBrown);
    s.poly({{0.28f, 0.86f}, {0.86f, 0.72f}, {0.28f, 0.52f}}, kRed, 0.03f);
    s.circle(0.26f, 0.9f, 0.05f, kGold);
    return s;
  });
  pictures.add("update", [] {
    Sketch s;
    s.arc(0.5f, 0.5f, 0.28f, 0.11f, 20, 160, kWhite).arc(0.5f, 0.5f, 0.28f, 0.11f, 200, 340, kWhite);
    // The arrowheads fill the gaps the arcs leave at the left and right. The left one points down
    // and the right one up, so both turn the same way; the second is the first rotated by 180
    // degrees about the centre.
    s.poly({{0.06f, 0.56f}, {0.34f, 0.56f}, {0.2f, 0.34f}}, kWhite, 0.02f);
    s.poly({{0.94f, 0.44f}, {0.66f, 0.44f}, {0.8f, 0.66f}}, kWhite, 0.02f);
    return s;
  });
  pictures.add("logo", [] {
    Sketch s;
    s.circle(0.18f, 0.82f, 0.06f, kPink).circle(0.84f, 0.8f, 0.05f, kBlue).circle(0.86f, 0.2f, 0.06f, kGreen);
    s.circle(0.14f, 0.22f, 0.05f, kPurple);
    s.star(0.5f, 0.5f, 0.42f, kGold, 0.06f);
    s.circle(0.42f, 0.52f, 0.035f, kInk).bare().circle(0.58f, 0.52f, 0.035f, kInk).bare();
    s.arc(0.5f, 0.46f, 0.08f, 0.03f, 200, 340, kInk).bare();
    return s;
  });
  pictures.add("lock", [] {
    Sketch s;
    s.arc(0.5f, 0.56f, 0.17f, 0.08f, 0, 180, kGrey);
    // The legs continue the shackle from its ends at 0.5 ± 0.17 and stop at y 0.48, below the
    // body's top at 0.54, so the body covers where they end.
    s.line(0.33f, 0.56f, 0.33f, 0.48f, 0.08f, kGrey).line(0.67f, 0.56f, 0.67f, 0.48f, 0.08f, kGrey);
    s.rect(0.5f, 0.32f, 0.3f, 0.22f, 0.06f, kGold);
    s.circle(0.5f, 0.36f, 0.05f, kInk).bare().rect(0.5f, 0.26f, 0.02f, 0.06f, 0.02f, kInk).bare();
    return s;
  });
  pictures.add("check", [] {
    Sketch s;
    s.line(0.2f, 0.5f, 0.42f, 0.28f, 0.16f, kWhite).line(0.42f, 0.28f, 0.82f, 0.72f, 0.16f, kWhite);
    return s;
  });
  pictures.add("play", [] { return Sketch().poly({{0.3f, 0.82f}, {0.82f, 0.5f}, {0.3f, 0.18f}}, kWhite, 0.06f); });
  pictures.add("heart", [] {
    Sketch s;
    s.circle(0.34f, 0.6f, 0.2f, kRed).circle(0.66f, 0.6f, 0.2f, kRed);
    // The polygon's upper point at (0.5, 0.6) fills the space between the two circles and leaves
    // the notch above it.
    s.poly({{0.16f, 0.52f}, {0.5f, 0.12f}, {0.84f, 0.52f}, {0.5f, 0.6f}}, kRed, 0.02f);
    return s;
  });
  pictures.add("sound", [] { return speaker(true); });
  pictures.add("mute", [] {
    Sketch s = speaker(false);
    s.line(0.66f, 0.36f, 0.9f, 0.64f, 0.08f, kRed).line(0.66f, 0.64f, 0.9f, 0.36f, 0.08f, kRed);
    return s;
  });
  pictures.add("trousers", [] { return garment(Garment::Trousers, false); });
  pictures.add("shoes", [] { return garment(Garment::Shoes, false); });
  pictures.add("cap", [] { return garment(Garment::Cap, false); });
  pictures.add("toy", [] { return garment(Garment::Toy, false); });
  pictures.add("shirt-tint", [] { return garment(Garment::Shirt, true); });
  pictures.add("trousers-tint", [] { return garment(Garment::Trousers, true); });
  pictures.add("shoes-tint", [] { return garment(Garment::Shoes, true); });
  pictures.add("cap-tint", [] { return garment(Garment::Cap, true); });
  pictures.add("toy-tint", [] { return garment(Garment::Toy, true); });
  // These functions already return tinted sketches and take no arguments, so they are passed
  // directly.
  pictures.add("tallhat-tint", tallHat);
  pictures.add("beret-tint", beret);
  pictures.add("ball-tint", ball);
  pictures.add("cube-tint", cube);
  pictures.add("cone-tint", cone);
  pictures.add("ring", [] {
    // The middle is white at a quarter opacity, so what lies behind the ring still shows through.
    return Sketch(true).ring(0.5f, 0.5f, 0.44f, 0.08f, kWhite).circle(0.5f, 0.5f, 0.4f, hex(0xffffff, 0.25f)).bare();
  });
  pictures.add("dot", [] { return Sketch(true).circle(0.5f, 0.5f, 0.44f, kWhite); });
  // A save disk with a small red cross: saving does not work right now.
  pictures.add("saveProblem", [] {
    Sketch s;
    s.rect(0.46f, 0.5f, 0.34f, 0.36f, 0.06f, kBlue);
    s.rect(0.46f, 0.7f, 0.2f, 0.12f, 0.02f, kWhite).bare();
    s.rect(0.46f, 0.32f, 0.24f, 0.14f, 0.03f, kSky).bare();
    s.circle(0.76f, 0.26f, 0.17f, kRed);
    // The cross's ends lie about 0.1 from the badge's centre, so with the line's thickness it
    // stays within the radius of 0.17.
    s.line(0.69f, 0.19f, 0.83f, 0.33f, 0.06f, kWhite).bare().line(0.69f, 0.33f, 0.83f, 0.19f, 0.06f, kWhite).bare();
    return s;
  });
  pictures.add("fallback", [] {
    Sketch s;
    s.circle(0.5f, 0.5f, 0.4f, kSky);
    s.star(0.5f, 0.5f, 0.24f, kWhite).bare();
    return s;
  });
}

}  // namespace shell
