/*
 * Builds pictures from signed distance functions and turns them into pixels. Each Sketch method
 * appends a shape whose lambda holds copies of its arguments, so a sketch can be rasterised long
 * after it was built. rasterize() runs the shapes in order for every pixel, keeping fills and
 * outlines in two separate layers, and lays the fills over the outlines at the end. Distances are
 * negative inside a shape and in units of the picture's width, so they scale with any pixel size.
 */
#include "engine/render/sketch.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

SketchPoint operator-(SketchPoint a, SketchPoint b) { return {a.x - b.x, a.y - b.y}; }
SketchPoint operator*(SketchPoint a, float s) { return {a.x * s, a.y * s}; }
float dot(SketchPoint a, SketchPoint b) { return a.x * b.x + a.y * b.y; }
float len(SketchPoint a) { return std::sqrt(dot(a, a)); }

float sdCircle(SketchPoint p, SketchPoint c, float r) { return len(p - c) - r; }

float sdRoundRect(SketchPoint p, SketchPoint c, SketchPoint half, float r, float angleDeg) {
  SketchPoint q = p - c;
  if (angleDeg != 0.0f) {
    // Turning the point backwards is the same as turning the rectangle forwards.
    const float a = -angleDeg * 3.14159265f / 180.0f;
    q = {q.x * std::cos(a) - q.y * std::sin(a), q.x * std::sin(a) + q.y * std::cos(a)};
  }
  // A radius above the smaller half size would turn the inner box inside out: half sizes 0.3 and
  // 0.1 with r 0.2 use 0.1, which gives fully round ends.
  r = std::min({r, half.x, half.y});
  const SketchPoint d{std::fabs(q.x) - (half.x - r), std::fabs(q.y) - (half.y - r)};
  const SketchPoint outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
  return len(outside) + std::min(std::max(d.x, d.y), 0.0f) - r;
}

float sdSegment(SketchPoint p, SketchPoint a, SketchPoint b, float width) {
  const SketchPoint pa = p - a, ba = b - a;
  // The clamp keeps the nearest point on the segment, which makes the ends round. The floor avoids
  // 0/0 when both ends coincide; the line is then a dot of diameter width.
  const float h = std::clamp(dot(pa, ba) / std::max(dot(ba, ba), 1e-9f), 0.0f, 1.0f);
  return len(pa - ba * h) - width * 0.5f;
}

// Takes the smallest squared distance to an edge and one root at the end. Needs at least one
// corner; the corners may run either way round.
float sdPolygon(SketchPoint p, const std::vector<SketchPoint>& v) {
  float d = dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const SketchPoint e = v[j] - v[i], w = p - v[i];
    const SketchPoint b = w - e * std::clamp(dot(w, e) / std::max(dot(e, e), 1e-9f), 0.0f, 1.0f);
    d = std::min(d, dot(b, b));
    // Each edge crossed by a horizontal ray from p flips the sign, so an odd count means inside.
    // Using >= at one end and < at the other counts a corner shared by two edges once.
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// A ring between angles a0 and a1 (degrees, counter-clockwise from +x), round ends.
float sdArc(SketchPoint p, SketchPoint c, float r, float width, float a0, float a1) {
  const SketchPoint q = p - c;
  // atan2 gives -180 to 180, and full turns are added until the angle reaches a0. For an arc from
  // 200 to 340, a point straight below has -90, becomes 270 and lies on the ring.
  float ang = std::atan2(q.y, q.x) * 180.0f / 3.14159265f;
  while (ang < a0) ang += 360.0f;
  if (ang <= a1) return std::fabs(len(q) - r) - width * 0.5f;
  const auto end = [&](float a) {
    const float rad = a * 3.14159265f / 180.0f;
    return len(q - SketchPoint{std::cos(rad) * r, std::sin(rad) * r}) - width * 0.5f;
  };
  return std::min(end(a0), end(a1));
}

// Softens the edge over one pixel: 0.5 on the edge itself, 1 from half a pixel inside, 0 from half
// a pixel outside.
float coverage(float distance, float pixelsPerUnit) { return std::clamp(0.5f - distance * pixelsPerUnit, 0.0f, 1.0f); }

// Premultiplied "over" of a colour with coverage onto a pixel.
void blend(float* dst, const Color& c, float cov) {
  const float a = c.a * cov;
  dst[0] = c.r * a + dst[0] * (1 - a);
  dst[1] = c.g * a + dst[1] * (1 - a);
  dst[2] = c.b * a + dst[2] * (1 - a);
  dst[3] = a + dst[3] * (1 - a);
}

void erase(float* dst, float cov) {
  // With premultiplied alpha all four channels shrink together, which keeps the hue of what is
  // left.
  for (int i = 0; i < 4; ++i) dst[i] *= 1 - cov;
}

constexpr float kOutlineWidth = 0.035f;
}  // namespace

Sketch& Sketch::add(std::function<float(SketchPoint)> distance, Color c) {
  shapes.push_back({std::move(distance), c, false, true});
  return *this;
}

Sketch& Sketch::circle(float x, float y, float r, Color c) {
  return add([=](SketchPoint p) { return sdCircle(p, {x, y}, r); }, c);
}

Sketch& Sketch::ellipse(float x, float y, float rx, float ry, Color c, float angleDeg) {
  return add(
      [=](SketchPoint p) {
        SketchPoint q = p - SketchPoint{x, y};
        const float a = -angleDeg * 3.14159265f / 180.0f;
        q = {q.x * std::cos(a) - q.y * std::sin(a), q.x * std::sin(a) + q.y * std::cos(a)};
        // Exact on the edge but only approximate away from it: with radii 0.4 and 0.2, a point 0.1
        // beyond the long end gives (1.25 - 1) * 0.2 = 0.05. Both radii must be non-zero.
        return (len(SketchPoint{q.x / rx, q.y / ry}) - 1.0f) * std::min(rx, ry);
      },
      c);
}

Sketch& Sketch::rect(float x, float y, float hw, float hh, float r, Color c, float angleDeg) {
  return add([=](SketchPoint p) { return sdRoundRect(p, {x, y}, {hw, hh}, r, angleDeg); }, c);
}

Sketch& Sketch::line(float ax, float ay, float bx, float by, float width, Color c) {
  return add([=](SketchPoint p) { return sdSegment(p, {ax, ay}, {bx, by}, width); }, c);
}

Sketch& Sketch::poly(std::vector<SketchPoint> corners, Color c, float round) {
  return add([v = std::move(corners), round](SketchPoint p) { return sdPolygon(p, v) - round; }, c);
}

Sketch& Sketch::ring(float x, float y, float r, float width, Color c) {
  return add([=](SketchPoint p) { return std::fabs(sdCircle(p, {x, y}, r)) - width * 0.5f; }, c);
}

Sketch& Sketch::arc(float x, float y, float r, float width, float a0, float a1, Color c) {
  return add([=](SketchPoint p) { return sdArc(p, {x, y}, r, width, a0, a1); }, c);
}

Sketch& Sketch::star(float x, float y, float r, Color c, float round) {
  std::vector<SketchPoint> v;
  for (int i = 0; i < 10; ++i) {
    const float a = (90.0f + 36.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
    // poly() grows the shape by round again, so the tips end at r: with r 0.4 and round 0.02 the
    // corners sit at 0.38.
    const float rr = (i % 2 ? r * 0.45f : r) - round;
    v.push_back({x + std::cos(a) * rr, y + std::sin(a) * rr});
  }
  return poly(std::move(v), c, round);
}

Sketch& Sketch::cutCircle(float x, float y, float r) {
  shapes.push_back({[=](SketchPoint p) { return sdCircle(p, {x, y}, r); }, {}, true, true});
  return *this;
}

Sketch& Sketch::cutRect(float x, float y, float hw, float hh) {
  shapes.push_back({[=](SketchPoint p) { return sdRoundRect(p, {x, y}, {hw, hh}, 0, 0); }, {}, true, true});
  return *this;
}

Sketch& Sketch::bare() {
  // Acts on the last shape alone, so call it right after that shape; on an empty sketch it does
  // nothing.
  if (!shapes.empty()) shapes.back().outline = false;
  return *this;
}

Picture rasterize(const Sketch& sketch, int size) {
  Picture out;
  out.size = std::max(size, 8);
  out.tinted = sketch.tinted;

  const int n = out.size;
  const float ppu = static_cast<float>(n);
  std::vector<float> outline(static_cast<size_t>(n) * static_cast<size_t>(n) * 4, 0.0f);
  std::vector<float> fill(outline.size(), 0.0f);
  // Tinted pictograms stay pure white so the image colour shows as it is.
  const float outlineWidth = sketch.tinted ? 0.0f : kOutlineWidth;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Samples at the pixel's centre: at size 8 the first column is at 0.0625.
      const SketchPoint p{(static_cast<float>(x) + 0.5f) / ppu, (static_cast<float>(y) + 0.5f) / ppu};
      float* o = &outline[(static_cast<size_t>(y) * static_cast<size_t>(n) + static_cast<size_t>(x)) * 4];
      float* f = &fill[(static_cast<size_t>(y) * static_cast<size_t>(n) + static_cast<size_t>(x)) * 4];
      for (const SketchShape& op : sketch.shapes) {
        const float d = op.distance(p);
        if (op.erase) {
          erase(f, coverage(d, ppu));
          // The cut is narrower by the outline's width in this layer, which leaves a dark rim
          // inside the hole: a circle of radius 0.2 clears the outline only up to 0.165.
          if (outlineWidth > 0) erase(o, coverage(d + outlineWidth, ppu));
          continue;
        }
        blend(f, op.color, coverage(d, ppu));
        // The same shape grown by the outline's width. As this layer ends up below all fills,
        // overlapping shapes show no dark line between them.
        if (outlineWidth > 0 && op.outline) blend(o, kSketchOutline, coverage(d - outlineWidth, ppu));
      }
    }
  out.rgba.resize(outline.size());
  for (size_t i = 0; i < outline.size(); i += 4) {
    float px[4] = {outline[i], outline[i + 1], outline[i + 2], outline[i + 3]};
    const float a = fill[i + 3];
    // Premultiplied "over": the outline shows only as far as the fill's alpha leaves room.
    for (int c = 0; c < 4; ++c) px[c] = fill[i + static_cast<size_t>(c)] + px[c] * (1 - a);
    for (int c = 0; c < 4; ++c)
      out.rgba[i + static_cast<size_t>(c)] = static_cast<uint8_t>(std::lround(std::clamp(px[c], 0.0f, 1.0f) * 255.0f));
  }
  return out;
}

}  // namespace eng
