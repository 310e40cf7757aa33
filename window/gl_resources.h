// The GL resources the renderer's passes share, apart from what is drawn with
// them: the primitive meshes on the GPU, the framebuffer a frame is drawn
// into, and the fence that keeps at most one frame in the driver.
//
// Lifetime: each is made and destroyed with its GL context current (the
// renderer owns them and goes before the context).
#pragma once

#include <array>
#include <string>

#include "window/gl.h"
#include "window/png.h"
#include "window/primitives.h"

namespace window {

// A rectangle of a framebuffer in its pixels, origin bottom-left.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// One primitive mesh on the GPU: positions and normals, triangles.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei count = 0;                     // indices
  eng::Vec3 boundsMin{0}, boundsMax{0};  // in the mesh's own space
};

// Every eng::Mesh kind, built once (primitives.h gives their sizes).
class PrimitiveMeshes {
 public:
  PrimitiveMeshes() = default;
  ~PrimitiveMeshes();
  PrimitiveMeshes(const PrimitiveMeshes&) = delete;
  PrimitiveMeshes& operator=(const PrimitiveMeshes&) = delete;

  void init();
  // nullptr for a kind that is not one of eng::Mesh's.
  const GpuMesh* of(eng::Mesh kind) const {
    const auto i = static_cast<size_t>(kind);
    return i < meshes_.size() ? &meshes_[i] : nullptr;
  }

 private:
  std::array<GpuMesh, 7> meshes_{};
};

// The renderer's own framebuffer: colour and depth at the size a frame is
// drawn at, so the last frame can be shown or read back at any time.
class FrameTarget {
 public:
  FrameTarget() = default;
  ~FrameTarget();
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

  // Made or resized to w x h; false (and *error) when the driver refuses it.
  bool ensure(int w, int h, std::string* error);
  GLuint framebuffer() const { return fbo_; }

 private:
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

// Hands each frame to the driver when it ends and waits, before handing on
// the next, until the one before it is drawn (see complete()).
class FrameFence {
 public:
  FrameFence() = default;
  ~FrameFence();
  FrameFence(const FrameFence&) = delete;
  FrameFence& operator=(const FrameFence&) = delete;

  void complete();

 private:
  GLsync done_ = nullptr;
};

// The pixels of a framebuffer, top row first and opaque (a frame on screen
// is); empty when the size is not positive.
RgbaImage readFramebuffer(GLuint framebuffer, int width, int height);

}  // namespace window
