// Keeping the child's drawings: a picture the game made (the paint game's
// paper at its photo) is written as a PNG into the pictures folder
// ([paths] pictures_dir, or the player's pictures folder, see
// platform/pictures_folder.h), named from the date and time
// ("drawing-20261224-101500.png"; "-2", "-3"... when that name is taken).
// [parents] save_photos = false keeps nothing.
//
// The shell knows no image format: the app gives each world the writer
// that encodes the file (setPhotoWriter). A world without one keeps nothing.
// Main thread only; a picture is written before keepPhoto returns (a few
// hundred kilobytes at most).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {
class World;
}

namespace shell {

// 8-bit RGBA, rows from the top, not premultiplied.
struct PhotoImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  bool valid() const {
    return width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4u;
  }
};

// Writes `image` to `path`; false with a one-line reason on failure.
using PhotoWriter = std::function<bool(const std::string& path, const PhotoImage& image, std::string* error)>;
void setPhotoWriter(eng::World& world, PhotoWriter writer);

// The file name for a photo taken at `when` (UTC).
std::string photoFileName(std::chrono::system_clock::time_point when, int attempt = 1);

struct KeptPhoto {
  std::string path;   // where it went; "" when nothing was kept
  std::string error;  // why not, when it was meant to be kept
};

// Keeps `image` as the settings say. Never throws, never crashes the game
// for a folder it cannot write: the error says why.
KeptPhoto keepPhoto(eng::World& world, const PhotoImage& image);

}  // namespace shell
