/*
 * Draws flat quads with three shader programs over one shared vertex array, a unit square that a
 * matrix stretches to the place wanted. init() compiles the programs and builds the square;
 * begin() then sets the space, and a draw call picks its program through use(), sets the uniforms
 * and issues a four-corner strip. The pass remembers which program it bound last, so a run of
 * quads of one kind binds it once. After other code has bound a program or vertex array, resume()
 * must come before the next quad.
 */
#include "window/quad_pass.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "window/shaders.h"

namespace window {

using eng::Color;
using eng::Mat4;
using eng::Rect;
using eng::Vec2;
using eng::Vec3;
using eng::Vec4;

namespace {
constexpr float kMinSoftness = 0.5f;  // target pixels: a sharper edge shimmers

constexpr const char* kFragments[kQuadPrograms] = {shaders::kRoundFragment, shaders::kPictureFragment,
                                                   shaders::kButtonFragment};

void set4(GLint at, Vec4 v) { glUniform4f(at, v.x, v.y, v.z, v.w); }
void setColor(GLint at, Color c) { glUniform4f(at, c.r, c.g, c.b, c.a); }
}  // namespace

QuadPass::~QuadPass() {
  for (Program& p : programs_) glDeleteProgram(p.id);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

bool QuadPass::init(std::string* error) {
  for (size_t k = 0; k < kQuadPrograms; ++k) {
    Program& p = programs_[k];
    p.id = gl::program(shaders::kQuadVertex, kFragments[k], error);
    if (!p.id) return false;
    const auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
    // The names stand in the order of Program's fields, since the struct is filled by position: a
    // field added or moved there has to move here too, or draws would set the wrong uniform.
    p = {p.id,
         at("uMvp"),
         at("uSize"),
         at("uRadius"),
         at("uSoftness"),
         at("uColor"),
         at("uTexture"),
         at("uShadow"),
         at("uBase"),
         at("uFace"),
         at("uShine"),
         at("uPlate"),
         at("uLipColor"),
         at("uShadowColor"),
         at("uShineColor"),
         at("uPlateColor")};
    glUseProgram(p.id);
    glUniform1i(p.texture, 0);
  }
  glUseProgram(0);
  // Strip order: two corners at y 0, then two at y 1, so four vertices make both triangles without
  // an index buffer.
  const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindVertexArray(0);
  return true;
}

void QuadPass::begin(const Mat4& projection, float rasterScale) {
  projection_ = projection;
  rasterScale_ = rasterScale;
  resume();
}

void QuadPass::resume() {
  // Forgetting the program makes the next use() bind again, whatever was bound meanwhile.
  current_ = nullptr;
  glBindVertexArray(vao_);
}

const QuadPass::Program& QuadPass::use(QuadProgram kind) {
  const Program& p = programs_[static_cast<size_t>(kind)];
  if (current_ != &p) {
    glUseProgram(p.id);
    current_ = &p;
  }
  return p;
}

Mat4 QuadPass::over(const Rect& r) const {
  return glm::scale(glm::translate(projection_, Vec3{r.x, r.y, 0}), Vec3{r.width, r.height, 1});
}

void QuadPass::draw(const Program& p, const Mat4& mvp, Vec2 size, float radius, float softness, Color premul) {
  glUniformMatrix4fv(p.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
  glUniform2f(p.size, size.x, size.y);
  glUniform1f(p.radius, radius);
  // The lower limit also keeps the shader from dividing by zero.
  glUniform1f(p.softness, std::max(softness, kMinSoftness));
  glUniform4f(p.color, premul.r, premul.g, premul.b, premul.a);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void QuadPass::rect(const Rect& r, float radius, Color premul, float softness) {
  if (r.width <= 0 || r.height <= 0 || premul.a <= 0.0f) return;
  // One target pixel measured in UI pixels: at a raster scale of 2 this is 0.5.
  const float soft = softness > 0 ? softness : 1.0f / rasterScale_;
  // Grown by the softness, so the soft edge is not clipped by the quad.
  const float grow = softness > 0 ? softness : 0.0f;
  const Rect g{r.x - grow, r.y - grow, r.width + 2 * grow, r.height + 2 * grow};
  // The radius grows with the rectangle, so the corner arcs keep their centres: 10 by 10 with
  // radius 3 and softness 2 becomes 14 by 14 with radius 5.
  draw(use(QuadProgram::Round), over(g), {g.width, g.height}, radius + grow, soft, premul);
}

void QuadPass::picture(const Rect& r, GLuint texture, Color premul) {
  if (r.width <= 0 || r.height <= 0 || premul.a <= 0.0f) return;
  const Program& p = use(QuadProgram::Picture);
  glUniformMatrix4fv(p.mvp, 1, GL_FALSE, glm::value_ptr(over(r)));
  glUniform4f(p.color, premul.r, premul.g, premul.b, premul.a);
  glBindTexture(GL_TEXTURE_2D, texture);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void QuadPass::tile(const Mat4& mvp, Vec2 size, float radius, float softness, Color premul) {
  draw(use(QuadProgram::Round), mvp, size, radius, softness, premul);
}

void QuadPass::button(const ButtonParts& b) {
  // Uniform calls act on the bound program, so use() has to come before them. draw() then sets the
  // uniforms shared with Round, the face's colour among them.
  const Program& p = use(QuadProgram::Button);
  set4(p.shadow, b.shadow);
  set4(p.base, b.base);
  set4(p.face, b.face);
  set4(p.shine, b.shine);
  glUniform3f(p.plate, b.plate.x, b.plate.y, b.plate.z);
  setColor(p.lipColor, b.lipColor);
  setColor(p.shadowColor, b.shadowColor);
  setColor(p.shineColor, b.shineColor);
  setColor(p.plateColor, b.plateColor);
  draw(p, over(b.quad), {b.quad.width, b.quad.height}, b.radius, 1.0f / rasterScale_, b.faceColor);
}

}  // namespace window
