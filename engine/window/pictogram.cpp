/*
 * Draws named icons in code: a name maps to a maker that returns a Sketch, a list of shapes held
 * as signed-distance functions in a unit square, and rasterizePictogram() samples that list at
 * each pixel to produce RGBA bytes. resolvePictogram() first turns the requested sprite name into
 * a table entry, so unfamiliar names still end in a drawing. The order of shapes in a sketch is
 * the order of painting, and cuts act on what was painted before them. Fills and outlines gather
 * in two separate layers that are merged at the end.
 */
#include "engine/window/pictogram.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace eng::window {

namespace {

// --- a tiny signed-distance drawing kit (icon space 0..1, y up) ---

struct P {
  float x = 0, y = 0;
};
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator*(P a, float s) { return {a.x * s, a.y * s}; }
float dot(P a, P b) { return a.x * b.x + a.y * b.y; }
float len(P a) { return std::sqrt(dot(a, a)); }

struct Rgba {
  float r = 1, g = 1, b = 1, a = 1;
};
// Bits above the lowest 24 are ignored and the alpha comes separately. For example, 0xffc107 gives
// r = 1.0, g = 193/255 and b = 7/255. The colour is not premultiplied; blend() does that.
Rgba hex(unsigned v, float a = 1.0f) {
  return {((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f, (v & 0xff) / 255.0f, a};
}

// Colours shared by the pictograms: warm, saturated, friendly.
const Rgba kInk = hex(0x3d2b56);  // outline
const Rgba kWhite = hex(0xffffff);
const Rgba kCream = hex(0xfff3e0);
const Rgba kGold = hex(0xffc107);
const Rgba kGoldDark = hex(0xff9800);
const Rgba kGoldLight = hex(0xfff176);
const Rgba kRed = hex(0xef5350);
const Rgba kPink = hex(0xf06292);
const Rgba kPinkLight = hex(0xf8bbd0);
const Rgba kBlue = hex(0x42a5f5);
const Rgba kSky = hex(0x81d4fa);
const Rgba kGreen = hex(0x66bb6a);
const Rgba kLeaf = hex(0x43a047);
const Rgba kPurple = hex(0xab47bc);
const Rgba kOrange = hex(0xff7043);
const Rgba kBrown = hex(0x8d6e63);
const Rgba kWood = hex(0xd7a86e);
const Rgba kGrey = hex(0x90a4ae);
const Rgba kDarkGrey = hex(0x546e7a);
const Rgba kSkin = hex(0xffcc80);
const Rgba kHair = hex(0x6d4c41);

using Sdf = std::function<float(P)>;

// One painting step. The sdf returns a distance in icon units, negative inside the shape and
// positive outside. An erasing step ignores both `color` and `outline`.
struct Op {
  Sdf sdf;
  Rgba color;
  bool erase = false;
  bool outline = true;
};

float sdCircle(P p, P c, float r) { return len(p - c) - r; }

// Works on a smaller rectangle whose half sizes are reduced by r, then subtracts r from the
// distance, which rounds the corners while keeping the outer size. `half` holds half the width and
// height, so a half width of 0.2 draws 0.4 across.
float sdRoundRect(P p, P c, P half, float r, float angleDeg) {
  P q = p - c;
  if (angleDeg != 0.0f) {
    // The sample point is turned by the opposite angle, which makes the shape itself appear turned
    // counter-clockwise by angleDeg.
    const float a = -angleDeg * 3.14159265f / 180.0f;
    q = {q.x * std::cos(a) - q.y * std::sin(a), q.x * std::sin(a) + q.y * std::cos(a)};
  }
  // A radius larger than a half size would make the inner rectangle negative, so it is limited; at
  // the limit the short ends become half circles.
  r = std::min({r, half.x, half.y});
  const P d{std::fabs(q.x) - (half.x - r), std::fabs(q.y) - (half.y - r)};
  const P outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
  // The first term counts outside the inner rectangle, the second inside it. With half {0.2, 0.1},
  // r = 0.02 and q = {0.3, 0}, d is {0.12, -0.08}, so the result is 0.12 + 0 - 0.02 = 0.1, the
  // true gap to the edge at 0.2.
  return len(outside) + std::min(std::max(d.x, d.y), 0.0f) - r;
}

float sdSegment(P p, P a, P b, float width) {
  const P pa = p - a, ba = b - a;
  // h is the position of the nearest point along the segment, clamped so that beyond either end
  // the distance is measured to that end, which gives round caps. The small floor avoids 0/0 when
  // a and b coincide; the shape is then a disc of diameter `width`.
  const float h = std::clamp(dot(pa, ba) / std::max(dot(ba, ba), 1e-9f), 0.0f, 1.0f);
  return len(pa - ba * h) - width * 0.5f;
}

// Needs at least one vertex, since v[0] is read at once. The vertices may run in either direction,
// because the sign comes from counting crossings.
float sdPolygon(P p, const std::vector<P>& v) {
  float d = dot(p - v[0], p - v[0]);
  float s = 1.0f;
  // j trails i by one and starts at the last vertex, so the first pass handles the edge that
  // closes the shape.
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const P e = v[j] - v[i], w = p - v[i];
    // b runs from the nearest point of this edge to p. Squared lengths are compared in the loop so
    // that one square root at the end is enough.
    const P b = w - e * std::clamp(dot(w, e) / std::max(dot(e, e), 1e-9f), 0.0f, 1.0f);
    d = std::min(d, dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    // The sign flips for each edge that crosses the horizontal line through p on one chosen side,
    // so an odd number of crossings means inside. Pairing >= with < counts a vertex shared by two
    // edges once, not twice.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// A ring between angles a0 and a1 (degrees, counter-clockwise from +x), round ends.
float sdArc(P p, P c, float r, float width, float a0, float a1) {
  const P q = p - c;
  // atan2 yields -180 to 180, while arcs may be given as 200 to 340. The loop below lifts the
  // angle to a0 or above: straight down is -90, becomes 270, and so falls within that arc.
  float ang = std::atan2(q.y, q.x) * 180.0f / 3.14159265f;
  while (ang < a0) ang += 360.0f;
  // Within the angles the shape is a band around the radius; elsewhere the nearer of two discs at
  // the ends decides, which makes the round ends.
  if (ang <= a1) return std::fabs(len(q) - r) - width * 0.5f;
  const auto end = [&](float a) {
    const float rad = a * 3.14159265f / 180.0f;
    return len(q - P{std::cos(rad) * r, std::sin(rad) * r}) - width * 0.5f;
  };
  return std::min(end(a0), end(a1));
}

// A list of painting steps built through chained calls. Coordinates and sizes are fractions of the
// icon with y up, and later shapes cover earlier ones. The lambdas capture their arguments by
// value, so a sketch can be returned and sampled after its maker has finished.
class Sketch {
 public:
  explicit Sketch(bool tinted = false) : tinted(tinted) {}
  // Copied to the Pictogram by rasterizePictogram(), which also leaves out the ink outline for
  // such sketches.
  bool tinted;
  std::vector<Op> ops;

  Sketch& circle(float x, float y, float r, Rgba c) {
    return add([=](P p) { return sdCircle(p, {x, y}, r); }, c);
  }
  // Measures in a space where the ellipse is a unit circle, then scales back by the smaller
  // radius. The edge is exact, but distances along the longer axis come out short, so outlines are
  // wider there: with radii 0.12 and 0.06 the 0.035 outline reaches 0.07 past the long ends.
  // Neither radius may be zero.
  Sketch& ellipse(float x, float y, float rx, float ry, Rgba c, float angleDeg = 0) {
    return add(
        [=](P p) {
          P q = p - P{x, y};
          const float a = -angleDeg * 3.14159265f / 180.0f;
          q = {q.x * std::cos(a) - q.y * std::sin(a), q.x * std::sin(a) + q.y * std::cos(a)};
          return (len(P{q.x / rx, q.y / ry}) - 1.0f) * std::min(rx, ry);
        },
        c);
  }
  Sketch& rect(float x, float y, float hw, float hh, float r, Rgba c, float angleDeg = 0) {
    return add([=](P p) { return sdRoundRect(p, {x, y}, {hw, hh}, r, angleDeg); }, c);
  }
  Sketch& line(float ax, float ay, float bx, float by, float w, Rgba c) {
    return add([=](P p) { return sdSegment(p, {ax, ay}, {bx, by}, w); }, c);
  }
  // `round` grows the polygon outward by that amount as it softens the corners, so the drawn shape
  // reaches past the listed vertices.
  Sketch& poly(std::vector<P> v, Rgba c, float round = 0.0f) {
    return add([v = std::move(v), round](P p) { return sdPolygon(p, v) - round; }, c);
  }
  // The absolute distance to the circle turns it into a band, half of w on each side of r.
  Sketch& ring(float x, float y, float r, float w, Rgba c) {
    return add([=](P p) { return std::fabs(sdCircle(p, {x, y}, r)) - w * 0.5f; }, c);
  }
  Sketch& arc(float x, float y, float r, float w, float a0, float a1, Rgba c) {
    return add([=](P p) { return sdArc(p, {x, y}, r, w, a0, a1); }, c);
  }
  // A five-pointed star.
  Sketch& star(float x, float y, float r, Rgba c, float round = 0.02f) {
    std::vector<P> v;
    for (int i = 0; i < 10; ++i) {
      // Starting at 90 degrees puts the first tip at the top. Even indices are tips and odd ones
      // are the notches between them.
      const float a = (90.0f + 36.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
      // Taking `round` off first makes up for what poly() adds. With r = 0.44 and round = 0.04 the
      // tip vertices sit at 0.40 and the rounded tips reach 0.44 again; the notches sit at 0.198 -
      // 0.04 = 0.158.
      const float rr = (i % 2 ? r * 0.45f : r) - round;
      v.push_back({x + std::cos(a) * rr, y + std::sin(a) * rr});
    }
    return poly(std::move(v), c, round);
  }
  // Cuts the last shapes (not the outline around the cut).
  Sketch& cutCircle(float x, float y, float r) {
    // The cut goes through everything painted so far, not just the previous shape, and leaves
    // later shapes whole. Its place in the chain therefore matters.
    ops.push_back({[=](P p) { return sdCircle(p, {x, y}, r); }, {}, true, true});
    return *this;
  }
  Sketch& cutRect(float x, float y, float hw, float hh) {
    ops.push_back({[=](P p) { return sdRoundRect(p, {x, y}, {hw, hh}, 0, 0); }, {}, true, true});
    return *this;
  }
  // Details drawn without an outline of their own (highlights, eyes).
  Sketch& bare() {
    // Affects only the newest step, so two plain shapes in one chain need a call each. There must
    // already be a step, because back() on an empty list is undefined.
    ops.back().outline = false;
    return *this;
  }

 private:
  Sketch& add(Sdf sdf, Rgba c) {
    ops.push_back({std::move(sdf), c, false, true});
    return *this;
  }
};

Sketch face(Rgba skin, Rgba hair, bool girl) {
  Sketch s;
  // Painted before the head so that the skin covers the middle and only the rim of hair and the
  // pigtails remain visible. The fringe comes after the skin for the opposite reason.
  if (girl) {
    s.circle(0.5f, 0.52f, 0.34f, hair);                                   // hair behind
    s.circle(0.13f, 0.5f, 0.11f, hair).circle(0.87f, 0.5f, 0.11f, hair);  // pigtails
    s.circle(0.2f, 0.6f, 0.05f, kPink).circle(0.8f, 0.6f, 0.05f, kPink);  // hair ties
  }
  s.circle(0.5f, 0.46f, 0.3f, skin);
  if (girl)
    s.poly({{0.2f, 0.56f}, {0.28f, 0.8f}, {0.5f, 0.86f}, {0.72f, 0.8f}, {0.8f, 0.56f}, {0.62f, 0.66f}, {0.4f, 0.64f}},
           hair, 0.03f);
  else
    s.poly({{0.2f, 0.52f}, {0.26f, 0.74f}, {0.5f, 0.82f}, {0.74f, 0.74f}, {0.8f, 0.52f}, {0.66f, 0.64f}, {0.4f, 0.62f}},
           hair, 0.04f);
  s.circle(0.4f, 0.46f, 0.04f, kInk).bare().circle(0.6f, 0.46f, 0.04f, kInk).bare();
  s.circle(0.33f, 0.37f, 0.045f, hex(0xff8a80, 0.7f)).bare().circle(0.67f, 0.37f, 0.045f, hex(0xff8a80, 0.7f)).bare();
  // With y up, 200 to 340 degrees is the lower part of the circle, which reads as a smile.
  s.arc(0.5f, 0.4f, 0.1f, 0.035f, 200, 340, kInk).bare();
  if (girl) s.circle(0.33f, 0.82f, 0.07f, kPink).circle(0.45f, 0.8f, 0.04f, kPink);  // a bow
  return s;
}

Sketch speaker(bool waves) {
  Sketch s;
  s.rect(0.28f, 0.5f, 0.1f, 0.12f, 0.03f, kWhite);
  s.poly({{0.3f, 0.5f}, {0.55f, 0.78f}, {0.55f, 0.22f}}, kWhite, 0.03f);
  // Both arcs share one centre and span 45 degrees either way from +x, so they open to the right.
  // Without them that side stays free for the cross of "mute".
  if (waves) {
    s.arc(0.58f, 0.5f, 0.16f, 0.06f, -45, 45, kWhite);
    s.arc(0.58f, 0.5f, 0.3f, 0.06f, -45, 45, kWhite);
  }
  return s;
}

// Garments of the clothes shop. Coloured (outlined) for the shop's tabs;
// tinted (white, multiplied by the image colour) so each item's picture shows
// the item in its own colour.
enum class Garment { Shirt, Trousers, Shoes, Cap, Toy };

Sketch garment(Garment kind, bool tinted) {
  Sketch s(tinted);
  // In the tinted form shapes turn white, and the detail lines below are skipped because they
  // would take on the same tint as the garment.
  const auto paint = [tinted](Rgba c) { return tinted ? kWhite : c; };
  switch (kind) {
    case Garment::Shirt:
      // The "shirt" entry in library() repeats these vertices instead of calling this function, so
      // a change of shape has to be made in both places to keep "shirt" and "shirt-tint" alike.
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
      if (!tinted) s.rect(0.5f, 0.8f, 0.26f, 0.04f, 0.01f, kDarkGrey).bare();
      break;
    case Garment::Shoes:
      for (float x : {0.3f, 0.7f}) {
        s.rect(x, 0.3f, 0.17f, 0.09f, 0.08f, paint(kRed));
        s.rect(x - 0.05f, 0.44f, 0.1f, 0.11f, 0.05f, paint(kRed));
        if (!tinted) s.rect(x, 0.23f, 0.17f, 0.02f, 0.01f, kWhite).bare();
      }
      break;
    case Garment::Cap:
      // The cut spans y from 0 to 0.4 over the full width, which leaves the upper half of the
      // circle as a dome. The brim is added afterwards because it reaches down to 0.37 and would
      // be clipped.
      s.circle(0.46f, 0.4f, 0.3f, paint(kOrange)).cutRect(0.5f, 0.2f, 0.5f, 0.2f);
      s.rect(0.62f, 0.42f, 0.3f, 0.05f, 0.04f, paint(kOrange));
      if (!tinted) s.circle(0.46f, 0.72f, 0.05f, kWhite).bare();
      break;
    case Garment::Toy:
      s.circle(0.5f, 0.5f, 0.36f, paint(kRed));
      if (!tinted) s.line(0.2f, 0.5f, 0.8f, 0.5f, 0.08f, kWhite).bare().circle(0.38f, 0.64f, 0.06f, kWhite).bare();
      break;
  }
  return s;
}

using Maker = Sketch (*)();

// The table is built on the first call and then shared. std::less<> lets find() take a string_view
// without creating a string. Keys carry no "icon/" prefix, since lookups strip it, and "fallback"
// has to stay because unmatched names resolve to it.
const std::map<std::string, Maker, std::less<>>& library() {
  static const std::map<std::string, Maker, std::less<>> table = {
      {"home",
       [] {
         Sketch s;
         s.rect(0.5f, 0.34f, 0.27f, 0.22f, 0.04f, kCream);
         s.poly({{0.1f, 0.52f}, {0.5f, 0.88f}, {0.9f, 0.52f}}, kRed, 0.04f);
         s.rect(0.5f, 0.24f, 0.075f, 0.12f, 0.04f, kBrown);
         s.rect(0.32f, 0.38f, 0.06f, 0.06f, 0.015f, kSky);
         s.rect(0.68f, 0.38f, 0.06f, 0.06f, 0.015f, kSky);
         return s;
       }},
      {"coin",
       [] {
         Sketch s;
         s.circle(0.5f, 0.5f, 0.42f, kGold);
         s.ring(0.5f, 0.5f, 0.31f, 0.05f, kGoldDark).bare();
         s.star(0.5f, 0.5f, 0.2f, kGoldLight).bare();
         return s;
       }},
      {"coins",
       [] {
         Sketch s;
         s.circle(0.34f, 0.36f, 0.26f, kGold).ring(0.34f, 0.36f, 0.18f, 0.04f, kGoldDark).bare();
         s.circle(0.66f, 0.42f, 0.26f, kGold).ring(0.66f, 0.42f, 0.18f, 0.04f, kGoldDark).bare();
         // Painted last so that this coin lies over the two lower ones, with the star on top of
         // it.
         s.circle(0.5f, 0.64f, 0.26f, kGold).ring(0.5f, 0.64f, 0.18f, 0.04f, kGoldDark).bare();
         s.star(0.5f, 0.64f, 0.12f, kGoldLight).bare();
         return s;
       }},
      {"candy",
       [] {
         Sketch s;
         s.poly({{0.32f, 0.5f}, {0.08f, 0.72f}, {0.08f, 0.28f}}, kPinkLight, 0.03f);
         s.poly({{0.68f, 0.5f}, {0.92f, 0.72f}, {0.92f, 0.28f}}, kPinkLight, 0.03f);
         s.circle(0.5f, 0.5f, 0.24f, kPink);
         s.arc(0.5f, 0.5f, 0.13f, 0.05f, 30, 300, kWhite).bare();
         return s;
       }},
      {"key",
       [] {
         Sketch s;
         s.line(0.42f, 0.52f, 0.84f, 0.18f, 0.12f, kGold);
         s.line(0.72f, 0.28f, 0.8f, 0.38f, 0.09f, kGold);
         s.line(0.62f, 0.36f, 0.68f, 0.44f, 0.09f, kGold);
         // The head follows the shaft and teeth, and the hole comes last so that it pierces the
         // finished head.
         s.circle(0.34f, 0.62f, 0.22f, kGold).cutCircle(0.3f, 0.66f, 0.08f);
         return s;
       }},
      {"paint",
       [] {
         Sketch s;
         s.ellipse(0.5f, 0.5f, 0.42f, 0.36f, kWood, -10).cutCircle(0.62f, 0.3f, 0.07f);
         s.circle(0.3f, 0.56f, 0.08f, kRed).bare();
         s.circle(0.44f, 0.72f, 0.08f, kGold).bare();
         s.circle(0.64f, 0.68f, 0.08f, kBlue).bare();
         s.circle(0.38f, 0.34f, 0.08f, kGreen).bare();
         return s;
       }},
      {"spray",
       [] {
         Sketch s;
         s.rect(0.56f, 0.38f, 0.17f, 0.3f, 0.07f, kSky);
         s.rect(0.56f, 0.74f, 0.1f, 0.07f, 0.03f, kRed);
         s.rect(0.56f, 0.4f, 0.17f, 0.06f, 0.0f, kWhite).bare();
         s.circle(0.26f, 0.8f, 0.04f, kPink).circle(0.16f, 0.7f, 0.035f, kPurple).circle(0.28f, 0.64f, 0.03f, kBlue);
         return s;
       }},
      {"sticker",
       [] {
         Sketch s;
         s.rect(0.5f, 0.5f, 0.38f, 0.38f, 0.1f, kWhite);
         s.star(0.5f, 0.5f, 0.28f, kGold).bare();
         s.poly({{0.88f, 0.3f}, {0.7f, 0.12f}, {0.7f, 0.3f}}, hex(0xe0e0e0), 0.02f);
         return s;
       }},
      {"park",
       [] {
         Sketch s;
         s.line(0.5f, 0.56f, 0.28f, 0.08f, 0.07f, kBrown).line(0.5f, 0.56f, 0.72f, 0.08f, 0.07f, kBrown);
         s.ring(0.5f, 0.56f, 0.32f, 0.06f, kOrange);
         // Each pass draws a full diameter, so four passes 45 degrees apart give eight spokes.
         for (int i = 0; i < 4; ++i) {
           const float a = static_cast<float>(i) * 3.14159265f / 4.0f;
           s.line(0.5f - std::cos(a) * 0.3f, 0.56f - std::sin(a) * 0.3f, 0.5f + std::cos(a) * 0.3f,
                  0.56f + std::sin(a) * 0.3f, 0.03f, kOrange)
               .bare();
         }
         const Rgba cabins[] = {kBlue, kGreen, kPink, kGold, kPurple, kSky};
         // Six cabins sit 60 degrees apart, all shifted by 0.3 radians. The loop bound has to
         // match the length of `cabins`.
         for (int i = 0; i < 6; ++i) {
           const float a = static_cast<float>(i) * 3.14159265f / 3.0f + 0.3f;
           s.circle(0.5f + std::cos(a) * 0.32f, 0.56f + std::sin(a) * 0.32f, 0.075f, cabins[i]);
         }
         s.circle(0.5f, 0.56f, 0.06f, kGold);
         return s;
       }},
      {"runner",
       [] {
         Sketch s;
         s.line(0.08f, 0.6f, 0.26f, 0.6f, 0.05f, kWhite).line(0.12f, 0.44f, 0.28f, 0.44f, 0.05f, kWhite);
         s.line(0.52f, 0.48f, 0.34f, 0.3f, 0.11f, kBlue).line(0.34f, 0.3f, 0.28f, 0.1f, 0.11f, kBlue);
         s.line(0.52f, 0.48f, 0.62f, 0.26f, 0.11f, kBlue).line(0.62f, 0.26f, 0.8f, 0.18f, 0.11f, kBlue);
         s.line(0.56f, 0.66f, 0.4f, 0.56f, 0.1f, kOrange).line(0.4f, 0.56f, 0.32f, 0.66f, 0.1f, kOrange);
         s.line(0.58f, 0.66f, 0.72f, 0.56f, 0.1f, kOrange).line(0.72f, 0.56f, 0.84f, 0.62f, 0.1f, kOrange);
         // The torso follows the limbs to cover their joints at the shoulders and hips.
         s.line(0.58f, 0.7f, 0.52f, 0.46f, 0.18f, kOrange);
         s.circle(0.64f, 0.84f, 0.1f, kSkin);
         return s;
       }},
      {"puzzle",
       [] {
         Sketch s;
         s.rect(0.44f, 0.44f, 0.28f, 0.28f, 0.05f, kPurple);
         s.circle(0.44f, 0.76f, 0.11f, kPurple).circle(0.76f, 0.44f, 0.11f, kPurple);
         // The body's left and bottom edges lie at 0.44 - 0.28 = 0.16, so cuts centred there
         // remove half discs as notches.
         s.cutCircle(0.16f, 0.44f, 0.09f).cutCircle(0.44f, 0.16f, 0.09f);
         return s;
       }},
      {"construction",
       [] {
         Sketch s;
         const Rgba brick = hex(0xe57350);
         // The cut covers y from 0.18 to 0.46 and leaves only the dome above it. It has to precede
         // the bricks, since the upper one spans 0.25 to 0.39 and would be erased.
         s.circle(0.5f, 0.52f, 0.3f, kGold).cutRect(0.5f, 0.32f, 0.5f, 0.14f);
         s.rect(0.5f, 0.52f, 0.4f, 0.055f, 0.05f, kGoldDark);
         s.rect(0.5f, 0.7f, 0.05f, 0.13f, 0.04f, kGoldLight).bare();
         s.rect(0.29f, 0.14f, 0.17f, 0.07f, 0.02f, brick).rect(0.71f, 0.14f, 0.17f, 0.07f, 0.02f, brick);
         s.rect(0.5f, 0.32f, 0.17f, 0.07f, 0.02f, brick);
         return s;
       }},
      {"decoration",
       [] {
         Sketch s;
         const Rgba sofa = hex(0xff8a65), cushion = hex(0xffab91);
         s.rect(0.5f, 0.52f, 0.3f, 0.18f, 0.08f, sofa);
         s.rect(0.5f, 0.34f, 0.38f, 0.1f, 0.05f, cushion);
         s.rect(0.14f, 0.38f, 0.08f, 0.16f, 0.07f, sofa).rect(0.86f, 0.38f, 0.08f, 0.16f, 0.07f, sofa);
         s.rect(0.2f, 0.18f, 0.03f, 0.06f, 0.02f, kBrown).rect(0.8f, 0.18f, 0.03f, 0.06f, 0.02f, kBrown);
         s.star(0.5f, 0.86f, 0.1f, kGoldLight);
         return s;
       }},
      {"shirt",
       [] {
         Sketch s;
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
                kSky, 0.03f);
         s.arc(0.5f, 0.86f, 0.13f, 0.05f, 200, 340, kWhite).bare();
         s.star(0.5f, 0.46f, 0.12f, kGoldLight).bare();
         return s;
       }},
      {"girl", [] { return face(kSkin, kHair, true); }},
      {"boy", [] { return face(kSkin, hex(0x4e342e), false); }},
      {"camera",
       [] {
         Sketch s;
         s.rect(0.38f, 0.74f, 0.1f, 0.06f, 0.03f, kDarkGrey);
         s.rect(0.5f, 0.46f, 0.4f, 0.27f, 0.08f, kGrey);
         // bare() applies to the blue disc alone, so the white rim keeps its outline.
         s.circle(0.5f, 0.45f, 0.2f, kWhite).circle(0.5f, 0.45f, 0.13f, kBlue).bare();
         s.circle(0.46f, 0.49f, 0.04f, kWhite).bare();
         s.circle(0.78f, 0.63f, 0.04f, kRed).bare();
         return s;
       }},
      {"video",
       [] {
         Sketch s;
         s.line(0.5f, 0.76f, 0.34f, 0.92f, 0.05f, kDarkGrey).line(0.5f, 0.76f, 0.66f, 0.92f, 0.05f, kDarkGrey);
         s.rect(0.5f, 0.46f, 0.4f, 0.3f, 0.08f, kPurple);
         s.rect(0.5f, 0.46f, 0.33f, 0.23f, 0.05f, kSky).bare();
         s.poly({{0.42f, 0.62f}, {0.66f, 0.46f}, {0.42f, 0.3f}}, kWhite, 0.03f);
         return s;
       }},
      {"close",
       [] {
         Sketch s;
         s.line(0.25f, 0.25f, 0.75f, 0.75f, 0.16f, kWhite).line(0.25f, 0.75f, 0.75f, 0.25f, 0.16f, kWhite);
         return s;
       }},
      {"gift",
       [] {
         Sketch s;
         s.rect(0.5f, 0.36f, 0.32f, 0.26f, 0.04f, kRed);
         s.rect(0.5f, 0.64f, 0.38f, 0.08f, 0.04f, hex(0xe53935));
         s.rect(0.5f, 0.44f, 0.07f, 0.34f, 0.0f, kGold).bare();
         s.ellipse(0.38f, 0.8f, 0.12f, 0.07f, kGold, 25).ellipse(0.62f, 0.8f, 0.12f, 0.07f, kGold, -25);
         return s;
       }},
      {"food",
       [] {
         Sketch s;
         s.line(0.5f, 0.7f, 0.54f, 0.86f, 0.05f, kBrown);
         s.ellipse(0.68f, 0.84f, 0.12f, 0.06f, kLeaf, 20);
         s.circle(0.36f, 0.44f, 0.28f, kRed).circle(0.64f, 0.44f, 0.28f, kRed);
         s.ellipse(0.36f, 0.54f, 0.06f, 0.1f, hex(0xffffff, 0.6f), 30).bare();
         return s;
       }},
      {"star", [] { return Sketch().star(0.5f, 0.48f, 0.44f, kGold, 0.04f); }},
      {"stars",
       [] {
         Sketch s;
         s.star(0.2f, 0.4f, 0.16f, kGold).star(0.5f, 0.56f, 0.24f, kGold).star(0.8f, 0.4f, 0.16f, kGold);
         return s;
       }},
      {"crown",
       [] {
         Sketch s;
         s.poly(
             {{0.12f, 0.26f}, {0.1f, 0.72f}, {0.32f, 0.5f}, {0.5f, 0.8f}, {0.68f, 0.5f}, {0.9f, 0.72f}, {0.88f, 0.26f}},
             kGold, 0.03f);
         s.rect(0.5f, 0.24f, 0.39f, 0.05f, 0.03f, kGoldDark);
         s.circle(0.5f, 0.42f, 0.05f, kRed).bare().circle(0.3f, 0.38f, 0.04f, kBlue).bare();
         s.circle(0.7f, 0.38f, 0.04f, kGreen).bare();
         return s;
       }},
      {"flag",
       [] {
         Sketch s;
         s.line(0.26f, 0.1f, 0.26f, 0.88f, 0.07f, kBrown);
         s.poly({{0.28f, 0.86f}, {0.86f, 0.72f}, {0.28f, 0.52f}}, kRed, 0.03f);
         s.circle(0.26f, 0.9f, 0.05f, kGold);
         return s;
       }},
      {"update",
       [] {
         Sketch s;
         s.arc(0.5f, 0.5f, 0.28f, 0.11f, 20, 160, kWhite).arc(0.5f, 0.5f, 0.28f, 0.11f, 200, 340, kWhite);
         // This arrowhead points down at the left end of the upper arc and the next one up at the
         // right end of the lower arc, so both halves turn counter-clockwise.
         s.poly({{0.06f, 0.56f}, {0.34f, 0.56f}, {0.2f, 0.34f}}, kWhite, 0.02f);
         s.poly({{0.94f, 0.44f}, {0.66f, 0.44f}, {0.8f, 0.66f}}, kWhite, 0.02f);
         return s;
       }},
      {"hammer",
       [] {
         Sketch s;
         s.line(0.3f, 0.16f, 0.62f, 0.58f, 0.1f, kWood);
         s.rect(0.64f, 0.66f, 0.24f, 0.1f, 0.03f, kGrey, -53);
         return s;
       }},
      {"logo",
       [] {
         Sketch s;
         s.circle(0.18f, 0.82f, 0.06f, kPink).circle(0.84f, 0.8f, 0.05f, kBlue).circle(0.86f, 0.2f, 0.06f, kGreen);
         s.circle(0.14f, 0.22f, 0.05f, kPurple);
         s.star(0.5f, 0.5f, 0.42f, kGold, 0.06f);
         s.circle(0.42f, 0.52f, 0.035f, kInk).bare().circle(0.58f, 0.52f, 0.035f, kInk).bare();
         s.arc(0.5f, 0.46f, 0.08f, 0.03f, 200, 340, kInk).bare();
         return s;
       }},
      {"lock",
       [] {
         Sketch s;
         s.arc(0.5f, 0.56f, 0.17f, 0.08f, 0, 180, kGrey);
         // The legs continue the half ring at x = 0.5 - 0.17 and 0.5 + 0.17. They end at 0.48,
         // below the body's top edge at 0.54, so the body painted next hides their ends.
         s.line(0.33f, 0.56f, 0.33f, 0.48f, 0.08f, kGrey).line(0.67f, 0.56f, 0.67f, 0.48f, 0.08f, kGrey);
         s.rect(0.5f, 0.32f, 0.3f, 0.22f, 0.06f, kGold);
         s.circle(0.5f, 0.36f, 0.05f, kInk).bare().rect(0.5f, 0.26f, 0.02f, 0.06f, 0.02f, kInk).bare();
         return s;
       }},
      {"check",
       [] {
         Sketch s;
         s.line(0.2f, 0.5f, 0.42f, 0.28f, 0.16f, kWhite).line(0.42f, 0.28f, 0.82f, 0.72f, 0.16f, kWhite);
         return s;
       }},
      {"play",
       [] {
         return Sketch().poly({{0.3f, 0.82f}, {0.82f, 0.5f}, {0.3f, 0.18f}}, kWhite, 0.06f);
       }},
      {"heart",
       [] {
         Sketch s;
         s.circle(0.34f, 0.6f, 0.2f, kRed).circle(0.66f, 0.6f, 0.2f, kRed);
         // Fills the gap between the two lobes and draws them down to a point. Having the same
         // colour, the three shapes read as one.
         s.poly({{0.16f, 0.52f}, {0.5f, 0.12f}, {0.84f, 0.52f}, {0.5f, 0.6f}}, kRed, 0.02f);
         return s;
       }},
      {"wood",
       [] {
         Sketch s;
         s.rect(0.46f, 0.5f, 0.34f, 0.16f, 0.16f, kWood, 15);
         s.circle(0.78f, 0.58f, 0.15f, hex(0xf0d2a0)).ring(0.78f, 0.58f, 0.08f, 0.03f, kBrown).bare();
         return s;
       }},
      {"stone",
       [] {
         return Sketch().poly(
             {{0.14f, 0.26f}, {0.24f, 0.62f}, {0.5f, 0.78f}, {0.8f, 0.64f}, {0.88f, 0.3f}, {0.6f, 0.18f}}, kGrey,
             0.06f);
       }},
      {"iron",
       [] {
         Sketch s;
         s.poly({{0.1f, 0.28f}, {0.26f, 0.62f}, {0.74f, 0.62f}, {0.9f, 0.28f}}, hex(0xb0bec5), 0.04f);
         s.line(0.3f, 0.52f, 0.5f, 0.52f, 0.04f, kWhite).bare();
         return s;
       }},
      {"sound", [] { return speaker(true); }},
      {"mute",
       [] {
         Sketch s = speaker(false);
         s.line(0.66f, 0.36f, 0.9f, 0.64f, 0.08f, kRed).line(0.66f, 0.64f, 0.9f, 0.36f, 0.08f, kRed);
         return s;
       }},
      {"trousers", [] { return garment(Garment::Trousers, false); }},
      {"shoes", [] { return garment(Garment::Shoes, false); }},
      {"cap", [] { return garment(Garment::Cap, false); }},
      {"toy", [] { return garment(Garment::Toy, false); }},
      {"shirt-tint", [] { return garment(Garment::Shirt, true); }},
      {"trousers-tint", [] { return garment(Garment::Trousers, true); }},
      {"shoes-tint", [] { return garment(Garment::Shoes, true); }},
      {"cap-tint", [] { return garment(Garment::Cap, true); }},
      {"toy-tint", [] { return garment(Garment::Toy, true); }},
      {"ring",
       [] {
         return Sketch(true)
             .ring(0.5f, 0.5f, 0.44f, 0.08f, kWhite)
             .circle(0.5f, 0.5f, 0.4f, hex(0xffffff, 0.25f))
             .bare();
       }},
      {"dot", [] { return Sketch(true).circle(0.5f, 0.5f, 0.44f, kWhite); }},
      {"fallback",
       [] {
         Sketch s;
         s.circle(0.5f, 0.5f, 0.4f, kSky);
         s.star(0.5f, 0.5f, 0.24f, kWhite).bare();
         return s;
       }},
  };
  return table;
}

// Removes one leading prefix at most. The result is a view into the caller's characters and lives
// only as long as they do.
std::string_view stripPrefix(std::string_view name) {
  constexpr std::string_view prefix = "icon/";
  if (name.substr(0, prefix.size()) == prefix) name.remove_prefix(prefix.size());
  return name;
}

// Turns a distance into how much of a pixel is covered, with a ramp one pixel wide centred on the
// edge: 0.5 on the edge, 1 from half a pixel inside, 0 from half a pixel outside.
float coverage(float distance, float pixelsPerUnit) { return std::clamp(0.5f - distance * pixelsPerUnit, 0.0f, 1.0f); }

// Premultiplied "over" of a colour with coverage onto a pixel.
void blend(float* dst, const Rgba& c, float cov) {
  // The colour's own alpha and the edge coverage combine into one weight. An opaque colour at
  // coverage 0.5 over an empty pixel stores half of each channel and alpha 0.5.
  const float a = c.a * cov;
  dst[0] = c.r * a + dst[0] * (1 - a);
  dst[1] = c.g * a + dst[1] * (1 - a);
  dst[2] = c.b * a + dst[2] * (1 - a);
  dst[3] = a + dst[3] * (1 - a);
}

void erase(float* dst, float cov) {
  // Scaling alpha together with the colours keeps the pixel premultiplied.
  for (int i = 0; i < 4; ++i) dst[i] *= 1 - cov;
}

// In icon units: at 64 pixels the outline is 0.035 * 64 = 2.24 pixels wide.
constexpr float kOutlineWidth = 0.035f;
}  // namespace

// Tries the exact name first, then the longest entry contained in it, then "fallback".
// "icon/gold-coins" contains both "coin" and "coins" and becomes "coins". A short new entry can
// therefore capture longer names that used to resolve differently.
std::string resolvePictogram(std::string_view spriteName) {
  const std::string_view name = stripPrefix(spriteName);
  const auto& lib = library();
  if (lib.find(name) != lib.end()) return std::string(name);
  std::string best;
  for (const auto& [entry, make] : lib) {
    (void)make;
    // Skipping entries that are not longer than the current best means that, among equal lengths,
    // the alphabetically first match wins.
    if (entry == "fallback" || entry.size() <= best.size()) continue;
    if (name.find(entry) != std::string_view::npos) best = entry;
  }
  return best.empty() ? "fallback" : best;
}

std::vector<std::string> pictogramNames() {
  std::vector<std::string> out;
  for (const auto& [name, make] : library()) {
    (void)make;
    out.push_back(name);
  }
  return out;
}

// Paints the sketch into a fill layer and an outline layer, then lays the first over the second.
// The resulting bytes have premultiplied alpha, and their rows start at the bottom of the icon
// because y points up.
Pictogram rasterizePictogram(std::string_view spriteName, int size) {
  Pictogram out;
  out.name = resolvePictogram(spriteName);
  // Zero, negative and tiny sizes become 8, so the buffer arithmetic below works with a positive
  // number. Callers must read out.size, not the size they asked for.
  out.size = std::max(size, 8);
  // The iterator is used unchecked because resolvePictogram() returns either an existing key or
  // "fallback". The maker runs anew on each call.
  const Sketch sketch = library().find(out.name)->second();
  out.tinted = sketch.tinted;

  const int n = out.size;
  const float ppu = static_cast<float>(n);
  std::vector<float> outline(static_cast<size_t>(n) * static_cast<size_t>(n) * 4, 0.0f);
  // Keeping fills apart puts all ink beneath all fills. Overlapping shapes, such as the body and
  // tabs of "puzzle", then share one outer contour with no line where they meet.
  std::vector<float> fill(outline.size(), 0.0f);
  // Tinted pictograms stay pure white so the image colour shows as it is.
  const float outlineWidth = sketch.tinted ? 0.0f : kOutlineWidth;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Samples the pixel's centre: at size 8 the first sample is 0.5 / 8 = 0.0625.
      const P p{(static_cast<float>(x) + 0.5f) / ppu, (static_cast<float>(y) + 0.5f) / ppu};
      float* o = &outline[(static_cast<size_t>(y) * static_cast<size_t>(n) + static_cast<size_t>(x)) * 4];
      float* f = &fill[(static_cast<size_t>(y) * static_cast<size_t>(n) + static_cast<size_t>(x)) * 4];
      for (const Op& op : sketch.ops) {
        const float d = op.sdf(p);
        if (op.erase) {
          erase(f, coverage(d, ppu));
          // Adding the width shrinks the cut in the ink layer. A hole of radius 0.08 clears ink
          // only up to 0.045, which leaves an inked rim inside it.
          if (outlineWidth > 0) erase(o, coverage(d + outlineWidth, ppu));
          continue;
        }
        blend(f, op.color, coverage(d, ppu));
        // Subtracting the width grows the shape by that much. The ink also lies under the shape
        // itself, where the fill later covers it.
        if (outlineWidth > 0 && op.outline) blend(o, kInk, coverage(d - outlineWidth, ppu));
      }
    }
  out.rgba.resize(outline.size());
  for (size_t i = 0; i < outline.size(); i += 4) {
    float px[4] = {outline[i], outline[i + 1], outline[i + 2], outline[i + 3]};
    const float a = fill[i + 3];
    // Ink shows through where the fill is missing or partly transparent: with a fill alpha of
    // 0.75, a quarter of the outline pixel is added.
    for (int c = 0; c < 4; ++c) px[c] = fill[i + static_cast<size_t>(c)] + px[c] * (1 - a);
    // Clamping first keeps small float overshoots from wrapping around in the conversion to a
    // byte.
    for (int c = 0; c < 4; ++c)
      out.rgba[i + static_cast<size_t>(c)] = static_cast<uint8_t>(std::lround(std::clamp(px[c], 0.0f, 1.0f) * 255.0f));
  }
  return out;
}

}  // namespace eng::window
