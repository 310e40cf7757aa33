// World sprites of a frame in one draw: their pictures are layers of one
// texture array (256 x 256 with mipmaps, in the order first drawn; it
// doubles when full), the quads of one stream in the order added, each cut
// to the part of its picture that is not clear.
//
// Lifetime: init() and every call with the renderer's GL context current.
// The pictures stay until forget() (the renderer calls it when the world's
// picture library changes) or the batch goes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "window/gl.h"

namespace window {

class PictureTextures;

class SpriteBatch {
 public:
  struct Layer {
    int index = -1;       // in the texture array; -1: no picture could be had
    bool tinted = false;  // drawn in the sprite's colour
  };

  SpriteBatch() = default;
  ~SpriteBatch();
  SpriteBatch(const SpriteBatch&) = delete;
  SpriteBatch& operator=(const SpriteBatch&) = delete;

  bool init(std::string* error);
  // The layer of a registered picture, drawn from its sketch the first time.
  Layer layer(const std::string& resolvedName, const PictureTextures& pictures);
  // A sprite: the unit square through `mvp` (to clip space) showing `layer`.
  void add(const eng::Mat4& mvp, int layer, eng::Color premul);
  // Draws what was added since the last flush, in one draw with the batch's
  // own program and vertices; false when there was nothing to draw.
  bool flush();
  void forget();

 private:
  struct Vertex {
    float clip[4];
    float uvLayer[3];
    float color[4];  // premultiplied
  };
  bool grow(int layers, const PictureTextures& pictures);
  bool upload(int layer, const PictureTextures& pictures);  // true: tinted

  GLuint program_ = 0, vao_ = 0, vbo_ = 0;
  GLuint array_ = 0;
  int capacity_ = 0;                     // layers of array_
  std::vector<std::string> names_;       // by layer
  std::map<std::string, Layer> layers_;  // by resolved name
  std::vector<eng::Vec4> shown_;         // by layer: the part that is not clear (u0, v0, u1, v1)
  bool mipmapsStale_ = false;
  std::vector<Vertex> vertices_;  // added since the last flush
};

}  // namespace window
