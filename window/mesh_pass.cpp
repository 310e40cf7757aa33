/*
 * Draws a frame's mesh items, picking one of four shader programs by whether the item is a band
 * and whether its material has a fill line. init must succeed first. draw finds the fill lines
 * over all items, splits the items into solid and see-through, sorts both lists and sends them to
 * drawItem, which switches programs through use. The fill map and the current program are reset on
 * each draw.
 */
#include "window/mesh_pass.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "window/shaders.h"

namespace window {

using eng::Mat4;
using eng::Material;
using eng::Vec2;
using eng::Vec3;
using eng::Vec4;

namespace {
constexpr float kAmbient = 0.62f;
constexpr float kDiffuse = 0.45f;

// The defines each program's sources are compiled with, by MeshProgram.
struct ProgramKind {
  MeshProgram kind;
  bool bands, fill;
};
// init uses the kind as the index, so the order of the rows is free, but a kind left out would
// keep program 0.
constexpr ProgramKind kKinds[kMeshPrograms] = {
    {.kind = MeshProgram::Plain, .bands = false, .fill = false},
    {.kind = MeshProgram::Bands, .bands = true, .fill = false},
    {.kind = MeshProgram::Fill, .bands = false, .fill = true},
    {.kind = MeshProgram::BandsFill, .bands = true, .fill = true},
};

// The eight corners of a mesh's bounds through `model`: the lowest and highest world y.
Vec2 heightSpan(const GpuMesh& mesh, const Mat4& model) {
  // Rotation can make a different corner the highest, so all eight are tried, from an inverted
  // span that the first one replaces.
  Vec2 span{1e30f, -1e30f};
  for (int i = 0; i < 8; ++i) {
    const Vec3 c{i & 1 ? mesh.boundsMax.x : mesh.boundsMin.x, i & 2 ? mesh.boundsMax.y : mesh.boundsMin.y,
                 i & 4 ? mesh.boundsMax.z : mesh.boundsMin.z};
    const float y = (model * Vec4(c, 1.0f)).y;
    span.x = std::min(span.x, y);
    span.y = std::max(span.y, y);
  }
  return span;
}
}  // namespace

MeshProgram meshProgramFor(bool wholeHeight, bool fillLine) {
  if (fillLine) return wholeHeight ? MeshProgram::Fill : MeshProgram::BandsFill;
  return wholeHeight ? MeshProgram::Plain : MeshProgram::Bands;
}

MeshPass::~MeshPass() {
  for (Program& p : programs_) glDeleteProgram(p.id);
}

bool MeshPass::init(std::string* error) {
  for (const ProgramKind& k : kKinds) {
    std::string defines = shaders::kVersion;
    if (k.bands) defines += shaders::kBandsDefine;
    if (k.fill) defines += shaders::kFillDefine;
    Program& p = programs_[static_cast<size_t>(k.kind)];
    p.id = gl::program((defines + shaders::kMeshVertex).c_str(), (defines + shaders::kMeshFragment).c_str(), error);
    if (!p.id) return false;
    // A name the program does not use gives location -1, which glUniform calls ignore, so one set
    // of fields serves all four programs.
    const auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
    p.viewProj = at("uViewProj");
    p.model = at("uModel");
    p.normalMatrix = at("uNormalMatrix");
    p.boundsY = at("uBoundsY");
    p.color = at("uColor");
    p.light = at("uLight");
    p.band = at("uBand");
    p.fill = at("uFill");
    p.lighting = at("uLighting");
  }
  return true;
}

const MeshPass::Program& MeshPass::use(MeshProgram kind, const Mat4& viewProj, const Vec3& light) {
  const Program& p = programs_[static_cast<size_t>(kind)];
  // Uniform values stay with their program, so the view and light are sent only when the program
  // changes within a draw.
  if (current_ == &p) return p;
  current_ = &p;
  glUseProgram(p.id);
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3f(p.light, light.x, light.y, light.z);
  glUniform2f(p.lighting, kAmbient, kDiffuse);
  return p;
}

void MeshPass::findFillLines(const std::vector<MeshItem>& items) {
  fills_.clear();
  for (const MeshItem& it : items) {
    if (!it.material->hasFloat(Material::kManualFill)) continue;
    // Items sharing a material widen one span: heights 0 to 2 and 1 to 6 give 0 to 6, and a fill
    // of 0.5 then puts the line at 3.
    Vec2& line = fills_.try_emplace(it.material, Vec2{1e30f, -1e30f}).first->second;
    const Vec2 span = heightSpan(*it.mesh, it.model);
    line.x = std::min(line.x, span.x);
    line.y = std::max(line.y, span.y);
  }
}

void MeshPass::drawItem(const MeshItem& it, const Mat4& viewProj, const Vec3& light, FrameStats& stats) {
  const bool whole = it.bandLow <= 0.0f && it.bandHigh >= 1.0f;
  const auto f = fills_.find(it.material);
  const bool filling = f != fills_.end();
  const Program& p = use(meshProgramFor(whole, filling), viewProj, light);
  glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(it.model));
  // The inverse transpose keeps normals at right angles to their surface when the model scales its
  // axes unequally.
  const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(it.model)));
  glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
  glUniform2f(p.boundsY, it.mesh->boundsMin.y, it.mesh->boundsMax.y);
  glUniform4f(p.color, it.color.r, it.color.g, it.color.b, it.color.a);
  if (!whole) glUniform2f(p.band, it.bandLow, it.bandHigh);
  if (filling) {
    const float fill = std::clamp(it.material->getFloat(Material::kManualFill), 0.0f, 1.0f);
    glUniform1f(p.fill, f->second.x + (f->second.y - f->second.x) * fill);
  }
  glBindVertexArray(it.mesh->vao);
  glDrawElements(GL_TRIANGLES, it.mesh->count, GL_UNSIGNED_SHORT, nullptr);
  ++stats.meshes;
}

void MeshPass::draw(const std::vector<MeshItem>& items, const Mat4& viewProj, const Vec3& towardsLight,
                    FrameStats& stats) {
  findFillLines(items);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // The view mirrors z, which flips the winding; primitives are closed, so
  // drawing both sides costs nothing visible.
  glDisable(GL_CULL_FACE);
  // Forgetting the last program makes use send this frame's view and light again, and bind the
  // program anew after other passes.
  current_ = nullptr;
  glDisable(GL_BLEND);
  // The see-through half of the previous draw left depth writes off.
  glDepthMask(GL_TRUE);
  clear_.clear();
  solid_.clear();
  for (const MeshItem& it : items) (it.color.a < 0.999f ? clear_ : solid_).push_back(&it);
  // The bands of one mesh share a depth, and a stable sort keeps them in the order they were
  // gathered.
  std::stable_sort(solid_.begin(), solid_.end(),
                   [](const MeshItem* a, const MeshItem* b) { return a->depth < b->depth; });
  for (const MeshItem* it : solid_) drawItem(*it, viewProj, towardsLight, stats);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  std::stable_sort(clear_.begin(), clear_.end(),
                   [](const MeshItem* a, const MeshItem* b) { return a->depth > b->depth; });
  for (const MeshItem* it : clear_) drawItem(*it, viewProj, towardsLight, stats);
}

}  // namespace window
