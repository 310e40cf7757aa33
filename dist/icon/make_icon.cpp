// The game's icon, drawn from one list of shapes into an SVG and into PNGs of
// any size, so the launcher's pictures at every size are the same drawing.
//
//   kivora_make_icon svg FILE
//   kivora_make_icon png SIZE FILE
//
// Built and run by the build (cmake/install.cmake); exit 0 on success, 1 when
// the file cannot be written, 2 for a bad command line.
#include <png.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr double kCanvas = 256.0;  // the drawing's own units, square
constexpr double kCorner = 56.0;   // corner radius of the tile every shape is clipped to

struct Colour {
  uint8_t r, g, b;
  std::string hex() const {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", r, g, b);
    return text;
  }
};

struct Point {
  double x, y;
};

struct Circle {
  Point centre;
  double radius;
};

// A filled shape: a circle or a polygon (points in order), drawn over the last.
struct Shape {
  Colour colour;
  bool isCircle;
  Circle circle;
  std::vector<Point> polygon;
};

std::vector<Point> star(Point centre, double outer, double inner, double turn) {
  std::vector<Point> points;
  for (int i = 0; i < 10; ++i) {
    const double angle = turn + i * std::numbers::pi / 5.0 - std::numbers::pi / 2.0;
    const double r = i % 2 == 0 ? outer : inner;
    points.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
  }
  return points;
}

// A sky, a sun, a green hill and a big star: bright, simple, readable at 16 pixels.
std::vector<Shape> drawing() {
  const Colour sky{0x4d, 0xb8, 0xf0}, sun{0xff, 0xe0, 0x4a}, hill{0x6c, 0xcf, 0x4e}, starColour{0xff, 0x7a, 0x3d};
  std::vector<Shape> shapes;
  shapes.push_back({sky, false, {}, {{0, 0}, {kCanvas, 0}, {kCanvas, kCanvas}, {0, kCanvas}}});
  shapes.push_back({sun, true, {{62, 62}, 34}, {}});
  shapes.push_back({hill, true, {{70, 330}, 150}, {}});
  shapes.push_back({hill, true, {{230, 320}, 130}, {}});
  shapes.push_back({starColour, false, {}, star({150, 120}, 84, 36, 0.12)});
  return shapes;
}

bool insideTile(Point p) {
  const double cx = std::clamp(p.x, kCorner, kCanvas - kCorner);
  const double cy = std::clamp(p.y, kCorner, kCanvas - kCorner);
  if (p.x < 0 || p.y < 0 || p.x > kCanvas || p.y > kCanvas) return false;
  return (p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy) <= kCorner * kCorner;
}

bool inside(const Shape& shape, Point p) {
  if (shape.isCircle) {
    const double dx = p.x - shape.circle.centre.x, dy = p.y - shape.circle.centre.y;
    return dx * dx + dy * dy <= shape.circle.radius * shape.circle.radius;
  }
  // Even-odd crossings; the star is simple, so this is its inside.
  bool in = false;
  const auto& poly = shape.polygon;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
        p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
      in = !in;
  }
  return in;
}

std::string svgText() {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
      "  <clipPath id=\"tile\"><rect width=\"256\" height=\"256\" rx=\"" +
      std::to_string(static_cast<int>(kCorner)) +
      "\"/></clipPath>\n"
      "  <g clip-path=\"url(#tile)\">\n";
  char number[32];
  const auto fmt = [&](double v) {
    std::snprintf(number, sizeof number, "%.2f", v);
    return std::string(number);
  };
  for (const Shape& shape : drawing()) {
    if (shape.isCircle) {
      text += "    <circle cx=\"" + fmt(shape.circle.centre.x) + "\" cy=\"" + fmt(shape.circle.centre.y) + "\" r=\"" +
              fmt(shape.circle.radius) + "\" fill=\"" + shape.colour.hex() + "\"/>\n";
    } else {
      text += "    <polygon points=\"";
      for (size_t i = 0; i < shape.polygon.size(); ++i)
        text += (i ? " " : "") + fmt(shape.polygon[i].x) + "," + fmt(shape.polygon[i].y);
      text += "\" fill=\"" + shape.colour.hex() + "\"/>\n";
    }
  }
  return text + "  </g>\n</svg>\n";
}

// Each pixel is the average of 8 x 8 samples: smooth edges at every size.
std::vector<uint8_t> rasterise(int size) {
  constexpr int kSamples = 8;
  const std::vector<Shape> shapes = drawing();
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  const double scale = kCanvas / size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      std::array<double, 3> sum{};
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const Point p{(x + (sx + 0.5) / kSamples) * scale, (y + (sy + 0.5) / kSamples) * scale};
          if (!insideTile(p)) continue;
          const Shape* top = nullptr;
          for (const Shape& shape : shapes)
            if (inside(shape, p)) top = &shape;
          if (!top) continue;
          ++covered;
          sum[0] += top->colour.r;
          sum[1] += top->colour.g;
          sum[2] += top->colour.b;
        }
      }
      uint8_t* out = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
      // Straight (not premultiplied) alpha: the colour of what is covered.
      for (int c = 0; c < 3; ++c) out[c] = covered ? static_cast<uint8_t>(std::lround(sum[c] / covered)) : 0;
      out[3] = static_cast<uint8_t>(std::lround(255.0 * covered / (kSamples * kSamples)));
    }
  }
  return pixels;
}

bool writePng(const std::string& path, int size, const std::vector<uint8_t>& pixels) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = png && info;
  if (ok && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(size), static_cast<png_uint_32>(size), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < size; ++y) png_write_row(png, &pixels[static_cast<size_t>(y) * static_cast<size_t>(size) * 4]);
    png_write_end(png, nullptr);
  } else {
    ok = false;
  }
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0 && ok;
}

int usage() {
  std::cerr << "usage: kivora_make_icon svg FILE | png SIZE FILE\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "svg") {
    std::ofstream file{std::string(args[1]), std::ios::binary};
    file << svgText();
    return file.good() ? 0 : 1;
  }
  if (args.size() == 3 && args[0] == "png") {
    int size = 0;
    const auto [end, error] = std::from_chars(args[1].data(), args[1].data() + args[1].size(), size);
    if (error != std::errc() || end != args[1].data() + args[1].size() || size < 1 || size > 1024) return usage();
    return writePng(std::string(args[2]), size, rasterise(size)) ? 0 : 1;
  }
  return usage();
}
