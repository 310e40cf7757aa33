// The 3D meshes of a frame: lit flat-colour primitives. Solid ones are drawn
// nearest first (what they hide is then never shaded), see-through ones
// after them from far to near without writing depth. A mesh with n materials
// is drawn as n bands from the bottom up; a material with
// eng::Material::kManualFill shows its colour up to that fraction of the
// height of everything sharing it, a pale striped ghost above.
//
// Lifetime: init() and every draw with the renderer's GL context current;
// the items drawn are the frame's (mesh_pass never keeps them).
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "window/frame_items.h"
#include "window/frame_stats.h"

namespace window {

// The programs a mesh may be drawn with. A program that may discard (bands)
// or works per pixel (a fill line) is slower on a software renderer, so each
// mesh takes the plainest that draws it.
enum class MeshProgram {
  Plain,      // the whole mesh in one colour, lit per corner
  Bands,      // a band of the mesh's height only (one of several materials)
  Fill,       // the whole mesh up to a building's fill line
  BandsFill,  // a band, with the fill line
};
inline constexpr size_t kMeshPrograms = 4;

// What draws a band of `bandLow`..`bandHigh` of the mesh's height (0..1),
// with or without a fill line.
MeshProgram meshProgramFor(bool wholeHeight, bool fillLine);

class MeshPass {
 public:
  MeshPass() = default;
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  bool init(std::string* error);
  // Draws the items with depth testing (on when it returns, with blending on
  // and depth writes off: the see-through state the sprites draw in next).
  void draw(const std::vector<MeshItem>& items, const eng::Mat4& viewProj, const eng::Vec3& towardsLight,
            FrameStats& stats);

 private:
  struct Program {
    GLuint id = 0;
    GLint viewProj, model, normalMatrix, boundsY, color, light, band, fill, lighting;
  };
  const Program& use(MeshProgram kind, const eng::Mat4& viewProj, const eng::Vec3& light);
  void findFillLines(const std::vector<MeshItem>& items);
  void drawItem(const MeshItem& it, const eng::Mat4& viewProj, const eng::Vec3& light, FrameStats& stats);

  std::array<Program, kMeshPrograms> programs_{};
  const Program* current_ = nullptr;
  std::vector<const MeshItem*> solid_, clear_;  // the frame's items by pass, kept for their capacity
  // The frame's fill lines: world heights of the bottom and top of
  // everything sharing a filled material.
  std::map<const eng::Material*, eng::Vec2> fills_;
};

}  // namespace window
