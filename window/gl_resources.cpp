#include "window/gl_resources.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace window {

#ifndef __EMSCRIPTEN__
namespace {
constexpr GLuint64 kFrameWaitNanoseconds = 1'000'000'000;  // a driver that hangs longer is not waited for
}  // namespace
#endif

PrimitiveMeshes::~PrimitiveMeshes() {
  for (GpuMesh& m : meshes_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    glDeleteVertexArrays(1, &m.vao);
  }
}

void PrimitiveMeshes::init() {
  const eng::Mesh kinds[] = {eng::Mesh::Box,   eng::Mesh::Sphere, eng::Mesh::Cylinder, eng::Mesh::Capsule,
                             eng::Mesh::Plane, eng::Mesh::Cone,   eng::Mesh::Quad};
  for (eng::Mesh kind : kinds) {
    const PrimitiveMesh p = buildPrimitive(kind);
    GpuMesh& g = meshes_[static_cast<size_t>(kind)];
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(p.vertices.size() * sizeof(Vertex)), p.vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &g.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(p.indices.size() * sizeof(uint16_t)),
                 p.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    g.count = static_cast<GLsizei>(p.indices.size());
    g.boundsMin = p.boundsMin;
    g.boundsMax = p.boundsMax;
  }
  glBindVertexArray(0);
}

FrameTarget::~FrameTarget() {
  glDeleteFramebuffers(1, &fbo_);
  glDeleteRenderbuffers(1, &color_);
  glDeleteRenderbuffers(1, &depth_);
}

bool FrameTarget::ensure(int w, int h, std::string* error) {
  if (fbo_ && w == width_ && h == height_) return true;
  if (!fbo_) {
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  width_ = w;
  height_ = h;
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    if (error) *error = "the frame buffer is incomplete";
    return false;
  }
  return true;
}

FrameFence::~FrameFence() {
  if (done_) glDeleteSync(done_);
}

// The driver (a software one above all) would otherwise queue frame after
// frame where nothing ever waits for them (an offscreen window never swaps),
// and its memory would grow with every frame drawn. The next frame's game
// work overlaps this frame's drawing. A browser hands each frame on when its
// frame callback returns and lets no one wait on a fence: there the flush is
// all.
void FrameFence::complete() {
#ifndef __EMSCRIPTEN__
  if (done_) {
    glClientWaitSync(done_, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNanoseconds);
    glDeleteSync(done_);
  }
  done_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
#endif
  glFlush();
}

RgbaImage readFramebuffer(GLuint framebuffer, int width, int height) {
  RgbaImage out;
  if (width <= 0 || height <= 0) return out;
  out.width = width;
  out.height = height;
  std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  out.pixels.resize(bottomUp.size());
  const size_t stride = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::copy_n(&bottomUp[static_cast<size_t>(height - 1 - y) * stride], stride,
                &out.pixels[static_cast<size_t>(y) * stride]);
  for (size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;
  return out;
}

}  // namespace window
