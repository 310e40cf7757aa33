/*
 * Converts between RgbaImage and PNG bytes with libpng's simplified API, and moves those bytes to
 * and from files. writePng() encodes in memory before it opens the file, and readPng() loads the
 * whole file before decodePng() parses it. Failures return false or an empty vector, with the
 * message put in *error when the caller gave one.
 */
#include "window/png.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace window {

namespace {
bool fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

// libpng is handed a bare pointer, so a pixel buffer shorter than width * height * 4 would be read
// past its end; encodePng() stops here first.
bool consistent(const RgbaImage& image) {
  return !image.empty() &&
         image.pixels.size() == static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
}

png_image rgbaHeader(const RgbaImage& image) {
  png_image header{};
  header.version = PNG_IMAGE_VERSION;
  header.width = static_cast<png_uint_32>(image.width);
  header.height = static_cast<png_uint_32>(image.height);
  header.format = PNG_FORMAT_RGBA;
  return header;
}
}  // namespace

std::vector<uint8_t> encodePng(const RgbaImage& image) {
  if (!consistent(image)) return {};
  png_image header = rgbaHeader(image);
  png_alloc_size_t size = 0;
  // The first call measures, the second writes.
  if (!png_image_write_to_memory(&header, nullptr, &size, 0, image.pixels.data(), 0, nullptr)) return {};
  std::vector<uint8_t> bytes(size);
  if (!png_image_write_to_memory(&header, bytes.data(), &size, 0, image.pixels.data(), 0, nullptr)) return {};
  // The second call sets size to the bytes really written, so the vector is cut to that.
  bytes.resize(size);
  return bytes;
}

bool writePng(const std::string& path, const RgbaImage& image, std::string* error) {
  const std::vector<uint8_t> bytes = encodePng(image);
  if (bytes.empty()) return fail(error, "no picture to save");
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) return fail(error, "cannot write " + path);
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
    return fail(error, "cannot write all of " + path);
  // Buffered data may reach the disk only now, so the result of closing counts; release() keeps
  // the unique_ptr from closing a second time.
  if (std::fclose(file.release()) != 0) return fail(error, "cannot finish writing " + path);
  return true;
}

bool decodePng(const std::vector<uint8_t>& bytes, RgbaImage& out, std::string* error) {
  png_image header{};
  header.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&header, bytes.data(), bytes.size()))
    return fail(error, std::string("not a readable PNG: ") + header.message);
  // Must be set before PNG_IMAGE_SIZE and the final read, which both go by it.
  header.format = PNG_FORMAT_RGBA;  // whatever the file holds, read it as 8-bit RGBA
  RgbaImage image;
  image.width = static_cast<int>(header.width);
  image.height = static_cast<int>(header.height);
  image.pixels.resize(PNG_IMAGE_SIZE(header));
  if (!png_image_finish_read(&header, nullptr, image.pixels.data(), 0, nullptr)) {
    const std::string message = std::string("damaged PNG: ") + header.message;
    png_image_free(&header);
    return fail(error, message);
  }
  // Reached only after a full decode, so a failure leaves the caller's image as it was.
  out = std::move(image);
  return true;
}

bool readPng(const std::string& path, RgbaImage& out, std::string* error) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return fail(error, "cannot read " + path);
  std::vector<uint8_t> bytes;
  uint8_t buffer[1 << 16];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;)
    bytes.insert(bytes.end(), buffer, buffer + n);
  if (!decodePng(bytes, out, error)) {
    if (error) *error = path + ": " + *error;
    return false;
  }
  return true;
}

}  // namespace window
