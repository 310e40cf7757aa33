// What the last frame drew, counted by the passes as they draw (tests and
// benchmarks read it through Renderer::stats()).
#pragma once

namespace window {

struct FrameStats {
  int meshes = 0;     // mesh draws (bands count separately)
  int sprites = 0;    // world sprites, pictures and tiles
  int labels = 0;     // world text labels
  int particles = 0;  // dots of particle bursts
  int uiImages = 0;   // UI images and buttons
  int uiTexts = 0;    // texts drawn, in the UI and on world labels
};

}  // namespace window
