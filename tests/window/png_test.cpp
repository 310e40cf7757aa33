/*
 * Sends noise pictures through a PNG file and back, then gives the codec damaged bytes, pictures
 * without matching pixels and a folder that cannot be written, expecting each to be refused.
 */
#include "window/png.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace window {
namespace {

RgbaImage sample(int w, int h) {
  RgbaImage img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * static_cast<size_t>(h) * 4)};
  uint32_t state = 7;
  for (auto& b : img.pixels) {
    // The fixed seed repeats the same noise on each run, alpha included. The sum wraps at 32 bits
    // and its top byte is kept, 61 for the first one.
    state = state * 1664525u + 1013904223u;
    b = static_cast<uint8_t>(state >> 24);
  }
  return img;
}

TEST(PngTest, WhatIsWrittenReadsBackPixelForPixel) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "kivora_png_test.png";
  for (const RgbaImage& img : {sample(1, 1), sample(37, 19), sample(256, 3)}) {
    std::string error;
    ASSERT_TRUE(writePng(path.string(), img, &error)) << error;
    RgbaImage back;
    ASSERT_TRUE(readPng(path.string(), back, &error)) << error;
    EXPECT_EQ(back.width, img.width);
    EXPECT_EQ(back.height, img.height);
    EXPECT_EQ(back.pixels, img.pixels);
  }
  std::filesystem::remove(path);
}

TEST(PngTest, DamagedFilesAndBadPicturesAreRefusedWithAReason) {
  std::vector<uint8_t> bytes = encodePng(sample(8, 8));
  ASSERT_FALSE(bytes.empty());
  RgbaImage out;
  std::string error;
  std::vector<uint8_t> damaged = bytes;
  // Noise hardly compresses, so image data fills most of the file and the middle byte falls inside
  // it. One flipped bit is certain to break the chunk's CRC.
  damaged[damaged.size() / 2] ^= 0x40;  // inside the image data
  EXPECT_FALSE(decodePng(damaged, out, &error));
  EXPECT_NE(error.find("damaged PNG: IDAT"), std::string::npos) << "the chunk whose data no longer checks: " << error;
  // The closing IEND chunk takes 12 bytes, so dropping 20 also cuts 8 bytes off the chunk before
  // it.
  std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size()) - 20);
  EXPECT_FALSE(decodePng(cut, out, &error));

  EXPECT_TRUE(encodePng(RgbaImage{}).empty());
  EXPECT_TRUE(encodePng(RgbaImage{4, 4, std::vector<uint8_t>(10)}).empty()) << "pixels do not match the size";
  EXPECT_FALSE(writePng("/nonexistent-folder/shot.png", sample(2, 2), &error));
  EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace window
