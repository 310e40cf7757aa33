/*
 * Turns sprites into textured quads and draws them together. A caller asks layer() for a picture's
 * number, passes that number to add() for each sprite, and flush() sends the collected vertices to
 * GL. A picture's number is its place in names_, and the same number indexes shown_ and the
 * texture array, so these must stay in step. init() has to succeed before flush(), and numbers
 * from layer() are void after forget().
 */
#include "window/sprite_batch.h"

#include <algorithm>
#include <cstddef>

#include "window/picture_textures.h"
#include "window/shaders.h"

namespace window {

using eng::Color;
using eng::Mat4;
using eng::Picture;
using eng::Vec4;

namespace {
constexpr int kPictureSide = 256;
// Follows from kPictureSide: 256 halves eight times to reach 1, and the full size makes nine.
// Change both together, as grow() allocates exactly this many levels.
constexpr int kPictureLevels = 9;  // 256 down to 1
constexpr int kMargin = 4;         // texels kept around the part of a picture that shows
constexpr int kFirstLayers = 8;

// The part of a picture that is not clear, with a margin for the filtering
// (u0, v0, u1, v1); all zero for a clear picture.
Vec4 shownPart(const Picture& p) {
  // The bounds start inside out, so x1 still being -1 after the loop means that no texel had any
  // alpha.
  int x0 = p.size, y0 = p.size, x1 = -1, y1 = -1;
  for (int y = 0; y < p.size; ++y)
    for (int x = 0; x < p.size; ++x)
      if (p.rgba[(static_cast<size_t>(y) * static_cast<size_t>(p.size) + static_cast<size_t>(x)) * 4 + 3] != 0) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  const float side = static_cast<float>(std::max(p.size, 1));
  const auto at = [&](int texel) { return std::clamp(static_cast<float>(texel) / side, 0.0f, 1.0f); };
  // x1 and y1 are the last shown texels, so 1 is added to reach their far edge. In a 256 picture
  // shown from x 100 to 150, u runs from 96/256 = 0.375 to 155/256, about 0.605.
  return x1 < 0 ? Vec4{0, 0, 0, 0}
                : Vec4{at(x0 - kMargin), at(y0 - kMargin), at(x1 + 1 + kMargin), at(y1 + 1 + kMargin)};
}
}  // namespace

SpriteBatch::~SpriteBatch() {
  forget();
  glDeleteProgram(program_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

bool SpriteBatch::init(std::string* error) {
  program_ = gl::program(shaders::kSpriteVertex, shaders::kSpriteFragment, error);
  if (!program_) return false;
  glUseProgram(program_);
  // The sampler reads texture unit 0. flush() binds the array to whichever unit is active, so unit
  // 0 must be active by then.
  glUniform1i(glGetUniformLocation(program_, "uPictures"), 0);
  glUseProgram(0);
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  // The attribute pointers remember the buffer bound at this moment, so vbo_ must be bound before
  // them. Positions have four floats because add() has already taken them to clip space.
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, uvLayer)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  return true;
}

void SpriteBatch::forget() {
  glDeleteTextures(1, &array_);
  // With capacity_ at 0 as well, the next layer() call allocates a new array and numbers pictures
  // from 0 again.
  array_ = 0;
  capacity_ = 0;
  names_.clear();
  layers_.clear();
  shown_.clear();
}

SpriteBatch::Layer SpriteBatch::layer(const std::string& resolvedName, const PictureTextures& pictures) {
  auto it = layers_.find(resolvedName);
  if (it != layers_.end()) return it->second;
  const int index = static_cast<int>(names_.size());
  // The ninth picture has index 8 and finds a capacity of 8, so the array grows to 16. At the GL's
  // layer limit the result is index -1; that failure is not stored, so a later call tries again.
  if (index >= capacity_ && !grow(std::max(kFirstLayers, capacity_ * 2), pictures)) return {};
  // The name goes in before upload(), which looks it up by index, but after grow(), which redraws
  // every name already listed.
  names_.push_back(resolvedName);
  const bool tinted = upload(index, pictures);
  return layers_.emplace(resolvedName, Layer{.index = index, .tinted = tinted}).first->second;
}

bool SpriteBatch::upload(int layer, const PictureTextures& pictures) {
  const Picture p = pictures.sketch(names_[static_cast<size_t>(layer)], kPictureSide);
  glBindTexture(GL_TEXTURE_2D_ARRAY, array_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Reads 256 x 256 x 4 bytes from the sketch and fills the top mipmap level only. The smaller
  // levels wait for flush(), so several new pictures cost one rebuild.
  glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, kPictureSide, kPictureSide, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                  p.rgba.data());
  mipmapsStale_ = true;
  if (shown_.size() <= static_cast<size_t>(layer)) shown_.resize(static_cast<size_t>(layer) + 1);
  shown_[static_cast<size_t>(layer)] = shownPart(p);
  return p.tinted;
}

// A larger array, with every picture so far drawn into it again.
bool SpriteBatch::grow(int layers, const PictureTextures& pictures) {
  GLint most = 0;
  glGetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &most);
  layers = std::min(layers, static_cast<int>(most));
  if (layers <= capacity_) return false;
  // Storage made by glTexStorage3D cannot be resized, so growing means a new texture. Layer
  // numbers stay the same because the pictures return in names_ order.
  glDeleteTextures(1, &array_);
  glGenTextures(1, &array_);
  glBindTexture(GL_TEXTURE_2D_ARRAY, array_);
  glTexStorage3D(GL_TEXTURE_2D_ARRAY, kPictureLevels, GL_RGBA8, kPictureSide, kPictureSide, layers);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  capacity_ = layers;
  for (int layer = 0; layer < static_cast<int>(names_.size()); ++layer) upload(layer, pictures);
  return true;
}

void SpriteBatch::add(const Mat4& mvp, int layer, Color premul) {
  // `layer` must be a number layer() gave out; the -1 of a failed lookup has to be caught by the
  // caller.
  const Vec4 b = shown_[static_cast<size_t>(layer)];
  if (b.z <= b.x || b.w <= b.y) return;  // a clear picture
  // Two triangles. Each pair is both the place in the unit square and the texture coordinate, so
  // cutting the quad down does not shift or stretch the picture.
  const float corners[6][2] = {{b.x, b.y}, {b.z, b.y}, {b.x, b.w}, {b.x, b.w}, {b.z, b.y}, {b.z, b.w}};
  for (const auto& c : corners) {
    const Vec4 p = mvp * Vec4{c[0], c[1], 0.0f, 1.0f};
    vertices_.push_back(
        {{p.x, p.y, p.z, p.w}, {c[0], c[1], static_cast<float>(layer)}, {premul.r, premul.g, premul.b, premul.a}});
  }
}

bool SpriteBatch::flush() {
  if (vertices_.empty()) return false;
  if (mipmapsStale_) {
    glBindTexture(GL_TEXTURE_2D_ARRAY, array_);
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    mipmapsStale_ = false;
  }
  glUseProgram(program_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glBindTexture(GL_TEXTURE_2D_ARRAY, array_);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  vertices_.clear();
  return true;
}

}  // namespace window
