// Procedural pictograms: the pictures on buttons and icons ("icon/home",
// "icon/coin", ...), drawn from a few rounded shapes so that every button
// shows what it does without any words. Each is rasterised on the CPU into a
// square RGBA picture (rows from the bottom, origin bottom-left as the UI's)
// with a soft dark outline; the renderer uploads it once and draws it.
//
// Names: "icon/<name>" or "<name>". A name that is not in the library takes
// the longest library name it contains ("sticker_star" draws "star"), and
// otherwise the fallback, so a new sprite name never shows nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng::window {

struct Pictogram {
  std::string name;           // the library entry drawn ("fallback" if none matched)
  int size = 0;               // width and height in pixels
  bool tinted = false;        // drawn in white, to be multiplied by the image colour
  std::vector<uint8_t> rgba;  // premultiplied alpha, rows from the bottom
};

// The library entry a sprite name resolves to ("fallback" when none fits).
std::string resolvePictogram(std::string_view spriteName);
// Names in the library, for tests and tools.
std::vector<std::string> pictogramNames();
// Rasterises the pictogram for a sprite name at `size` pixels.
Pictogram rasterizePictogram(std::string_view spriteName, int size = 128);

}  // namespace eng::window
