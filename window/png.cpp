#include "window/png.h"

#include <zlib.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace window {

namespace {
constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint8_t kFilterSub = 1;

void put32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

uint32_t get32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void chunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
  put32(out, static_cast<uint32_t>(size));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (size) out.insert(out.end(), data, data + size);
  const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(size + 4));
  put32(out, static_cast<uint32_t>(crc));
}

bool fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

uint8_t paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
  if (pb <= pc) return static_cast<uint8_t>(b);
  return static_cast<uint8_t>(c);
}
}  // namespace

std::vector<uint8_t> encodePng(const RgbaImage& image) {
  if (image.empty()) return {};
  const size_t stride = static_cast<size_t>(image.width) * 4;
  if (image.pixels.size() != stride * static_cast<size_t>(image.height)) return {};

  // Every row with the Sub filter: cheap and good for flat UI colours.
  std::vector<uint8_t> raw((stride + 1) * static_cast<size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* src = &image.pixels[static_cast<size_t>(y) * stride];
    uint8_t* dst = &raw[static_cast<size_t>(y) * (stride + 1)];
    dst[0] = kFilterSub;
    for (size_t i = 0; i < stride; ++i) dst[1 + i] = static_cast<uint8_t>(src[i] - (i >= 4 ? src[i - 4] : 0));
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return {};
  packed.resize(packedSize);

  std::vector<uint8_t> out(kSignature.begin(), kSignature.end());
  std::vector<uint8_t> header;
  put32(header, static_cast<uint32_t>(image.width));
  put32(header, static_cast<uint32_t>(image.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
  chunk(out, "IHDR", header.data(), header.size());
  chunk(out, "IDAT", packed.data(), packed.size());
  chunk(out, "IEND", nullptr, 0);
  return out;
}

bool writePng(const std::string& path, const RgbaImage& image, std::string* error) {
  const std::vector<uint8_t> bytes = encodePng(image);
  if (bytes.empty()) return fail(error, "no picture to write to " + path);
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!f) return fail(error, "cannot open " + path + ": " + std::strerror(errno));
  if (std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size())
    return fail(error, "cannot write " + path + ": " + std::strerror(errno));
  if (std::fclose(f.release()) != 0) return fail(error, "cannot finish " + path + ": " + std::strerror(errno));
  return true;
}

bool decodePng(const std::vector<uint8_t>& bytes, RgbaImage& out, std::string* error) {
  if (bytes.size() < kSignature.size() || std::memcmp(bytes.data(), kSignature.data(), kSignature.size()) != 0)
    return fail(error, "not a PNG file");
  size_t pos = kSignature.size();
  int width = 0, height = 0, channels = 0;
  std::vector<uint8_t> packed;
  bool ended = false;
  while (pos + 12 <= bytes.size() && !ended) {
    const uint32_t size = get32(&bytes[pos]);
    if (size > bytes.size() - pos - 12) return fail(error, "truncated chunk");
    const uint8_t* type = &bytes[pos + 4];
    const uint8_t* data = &bytes[pos + 8];
    const uint32_t crc = get32(&bytes[pos + 8 + size]);
    if (crc != static_cast<uint32_t>(crc32(0L, type, size + 4))) return fail(error, "bad chunk checksum");
    if (std::memcmp(type, "IHDR", 4) == 0) {
      if (size != 13) return fail(error, "bad header");
      width = static_cast<int>(get32(data));
      height = static_cast<int>(get32(data + 4));
      if (data[8] != 8 || (data[9] != 6 && data[9] != 2) || data[12] != 0)
        return fail(error, "only 8-bit RGB or RGBA without interlace");
      channels = data[9] == 6 ? 4 : 3;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      packed.insert(packed.end(), data, data + size);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      ended = true;
    }
    pos += 12 + size;
  }
  if (!ended || width <= 0 || height <= 0 || width > 1 << 15 || height > 1 << 15)
    return fail(error, "missing header or end");

  const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(channels);
  std::vector<uint8_t> raw((stride + 1) * static_cast<size_t>(height));
  uLongf rawSize = static_cast<uLongf>(raw.size());
  if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
      rawSize != raw.size())
    return fail(error, "bad image data");

  std::vector<uint8_t> prev(stride, 0), row(stride);
  out.width = width;
  out.height = height;
  out.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
  const size_t bpp = static_cast<size_t>(channels);
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = &raw[static_cast<size_t>(y) * (stride + 1)];
    const uint8_t filter = src[0];
    for (size_t i = 0; i < stride; ++i) {
      const int a = i >= bpp ? row[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      int predicted = 0;
      switch (filter) {
        case 0:
          predicted = 0;
          break;
        case 1:
          predicted = a;
          break;
        case 2:
          predicted = b;
          break;
        case 3:
          predicted = (a + b) / 2;
          break;
        case 4:
          predicted = paeth(a, b, c);
          break;
        default:
          return fail(error, "bad row filter");
      }
      row[i] = static_cast<uint8_t>(src[1 + i] + predicted);
    }
    for (int x = 0; x < width; ++x)
      for (int ch = 0; ch < channels; ++ch)
        out.pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 +
                   static_cast<size_t>(ch)] = row[static_cast<size_t>(x) * bpp + static_cast<size_t>(ch)];
    std::swap(prev, row);
  }
  return true;
}

bool readPng(const std::string& path, RgbaImage& out, std::string* error) {
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) return fail(error, "cannot open " + path);
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  return decodePng(bytes, out, error);
}

}  // namespace window
