// PNG files through libpng: 8-bit RGBA screenshots, and a reader that gives
// any PNG as 8-bit RGBA (tests look at saved frames with it).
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
// Reads a PNG as 8-bit RGBA; false (with a message) for a file that is not
// one or is damaged (a checksum that does not match, a cut-off file).
bool readPng(const std::string& path, RgbaImage& out, std::string* error = nullptr);
bool decodePng(const std::vector<uint8_t>& bytes, RgbaImage& out, std::string* error = nullptr);

}  // namespace window
