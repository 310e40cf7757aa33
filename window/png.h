// A small PNG encoder (8-bit RGBA, zlib from the system) for screenshots, and
// a reader for the files it writes (filter types 0 to 4, no interlace), which
// tests use to look at saved frames.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace window {

// Pixels in rows from the top, 4 bytes (r, g, b, a) each.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  bool empty() const { return width <= 0 || height <= 0; }
  // The pixel at (x, y), y counted from the top; nullptr outside the image.
  const uint8_t* at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return nullptr;
    return &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  }
};

// The bytes of a PNG file; empty when the image is empty or inconsistent.
std::vector<uint8_t> encodePng(const RgbaImage& image);
// Writes the image to `path`; false (with a message in *error) on failure.
bool writePng(const std::string& path, const RgbaImage& image, std::string* error = nullptr);
// Reads an 8-bit RGB or RGBA PNG; false (with a message) for anything else.
bool readPng(const std::string& path, RgbaImage& out, std::string* error = nullptr);
bool decodePng(const std::vector<uint8_t>& bytes, RgbaImage& out, std::string* error = nullptr);

}  // namespace window
