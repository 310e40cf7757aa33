// Vector pictures as data: the pictograms on buttons and icons, so that every
// button shows what it does without any words. A Sketch is a list of shapes in
// the unit square (x right, y up, 0..1), painted in order, each a signed
// distance function with a colour; rasterize() turns it into pixels with a
// soft dark outline around the shapes. The shell and each game build their
// own pictures from these shapes and register them by name (pictures.h).
//
// Pure data and pure functions: safe to build and rasterise on any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct SketchPoint {
  float x = 0, y = 0;
};

struct SketchShape {
  std::function<float(SketchPoint)> distance;  // < 0 inside, in picture units
  Color color;
  bool erase = false;   // cuts what was painted before (not its outline)
  bool outline = true;  // drawn with the picture's outline around it
};

class Sketch {
 public:
  // A tinted sketch is drawn in white without an outline, to be multiplied
  // by the colour of the image that shows it (an item in its own colour).
  explicit Sketch(bool tinted = false) : tinted(tinted) {}
  bool tinted;
  std::vector<SketchShape> shapes;

  Sketch& circle(float x, float y, float r, Color c);
  Sketch& ellipse(float x, float y, float rx, float ry, Color c, float angleDeg = 0);
  // A rectangle of half sizes (hw, hh), corner radius r, turned by angleDeg.
  Sketch& rect(float x, float y, float hw, float hh, float r, Color c, float angleDeg = 0);
  Sketch& line(float ax, float ay, float bx, float by, float width, Color c);
  Sketch& poly(std::vector<SketchPoint> corners, Color c, float round = 0.0f);
  Sketch& ring(float x, float y, float r, float width, Color c);
  // A ring between angles a0 and a1 (degrees, counter-clockwise from +x), round ends.
  Sketch& arc(float x, float y, float r, float width, float a0, float a1, Color c);
  // A five-pointed star.
  Sketch& star(float x, float y, float r, Color c, float round = 0.02f);
  // Cuts the shapes painted so far (not the outline around the cut).
  Sketch& cutCircle(float x, float y, float r);
  Sketch& cutRect(float x, float y, float hw, float hh);
  // The last shape is a detail without an outline of its own (highlights, eyes).
  Sketch& bare();

 private:
  Sketch& add(std::function<float(SketchPoint)> distance, Color c);
};

// The outline every untinted picture gets.
inline const Color kSketchOutline = Color::rgb(0x3d2b56);

// A square RGBA picture, premultiplied alpha, rows from the bottom (origin
// bottom-left, as the UI's).
struct Picture {
  int size = 0;
  bool tinted = false;
  std::vector<uint8_t> rgba;
};

// Rasterises at `size` pixels (at least 8).
Picture rasterize(const Sketch& sketch, int size);

}  // namespace eng
