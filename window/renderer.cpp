/*
 * Puts a frame together: the world and then the UI are drawn into a framebuffer the renderer owns,
 * which blitTo() copies out and readPixels() reads back. draw() sizes that target, checks whose
 * pictures are loaded, clears, and runs the passes in order. Meshes and sprites bring their own
 * programs and vertices, so quads.resume() follows them before a quad is drawn. The passes also
 * share the depth and blend state, which makes their order matter. Until init() has succeeded,
 * draw() and drawPaused() do nothing.
 */
#include "window/renderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "window/color_ops.h"
#include "window/driver_allocations.h"
#include "window/frame_items.h"
#include "window/mesh_pass.h"
#include "window/particle_bursts.h"
#include "window/picture_textures.h"
#include "window/quad_pass.h"
#include "window/sprite_batch.h"
#include "window/text_cache.h"
#include "window/ui_pass.h"

namespace window {

using eng::Camera;
using eng::Color;
using eng::GameObject;
using eng::Mat4;
using eng::Rect;
using eng::Screen;
using eng::TextAlign;
using eng::Vec2;
using eng::Vec3;
using eng::World;

namespace {
const Color kDefaultSky = Color::rgb(0x9fd8ff);
const Vec3 kDefaultLightTowards = glm::normalize(Vec3{0.35f, 0.85f, -0.4f});
const char* const kSunName = "Directional Light";  // its forward is where the light goes
// The "paused" picture: the frame dimmed, a pale disc with two soft blue bars.
const Color kPausedDim = Color::rgb(0x0b1a2e, 0.5f);
const Color kPausedDisc = Color::rgb(0xf4f8ff, 0.94f);
const Color kPausedBars = Color::rgb(0x5d8fd8);
constexpr float kPausedSignShare = 0.3f;  // the disc's diameter, of the picture's short side
// A world sprite without a picture of its own: a rounded tile in its colour.
constexpr float kVirtualPixelsPerUnit = 100.0f;
constexpr float kTileRoundness = 0.2f;  // of the short side
constexpr float kTileSoftness = 1.5f;
constexpr float kMaxLabelPixels = 400.0f;
const std::string kFallbackName = "fallback";
}  // namespace

// Members are destroyed in reverse order, so ui, which is built on quads, pictures and text, goes
// before them. Keep it declared after all three.
struct Renderer::Impl {
  PrimitiveMeshes primitives;
  FrameTarget target;
  FrameFence fence;
  MeshPass meshes;
  SpriteBatch sprites;
  QuadPass quads;
  PictureTextures pictures;
  std::unique_ptr<TextCache> text;
  std::unique_ptr<UiPass> ui;
  FrameItems items;

  bool init(std::string* error) {
    // The first pass that fails ends this with text and ui still null; ready_ then stays false and
    // keeps draw() away from them.
    if (!meshes.init(error) || !quads.init(error) || !sprites.init(error)) return false;
    primitives.init();
    text = std::make_unique<TextCache>();
    ui = std::make_unique<UiPass>(quads, pictures, *text);
    return true;
  }

  // The pictures belong to the world drawn: another world's library starts them afresh.
  void usePicturesOf(const World& world) {
    if (pictures.use(world)) sprites.forget();
  }

  // Sprites far to near, in one batch; a sprite without a picture is a tile
  // drawn in its place between them.
  void drawSprites(const Mat4& viewProj, FrameStats& stats) {
    // Sprites of equal depth keep the order they were gathered in, so overlapping ones do not
    // change places through the sort.
    std::stable_sort(items.sprites.begin(), items.sprites.end(),
                     [](const SpriteItem& a, const SpriteItem& b) { return a.depth > b.depth; });
    for (const SpriteItem& s : items.sprites) {
      const Vec2 size = s.sprite->size;
      // Read from the right: the unit square is centred on the origin, scaled to the sprite's
      // size, then placed by the model. Corner (0, 0) of a 2 by 1 sprite becomes (-1, -0.5) in the
      // model's space.
      const Mat4 mvp =
          viewProj * glm::translate(glm::scale(s.model, Vec3{size.x, size.y, 1.0f}), Vec3{-0.5f, -0.5f, 0});
      const std::string& name = s.sprite->sprite.empty() ? kFallbackName : pictures.resolve(s.sprite->sprite);
      const SpriteBatch::Layer layer = name == kFallbackName ? SpriteBatch::Layer{} : sprites.layer(name, pictures);
      if (layer.index < 0) {
        // The sprites batched so far lie behind this tile, so they have to be drawn first. Only a
        // flush that drew something has displaced the quads' program and vertices.
        if (sprites.flush()) quads.resume();
        const Vec2 virtualPixels = size * kVirtualPixelsPerUnit;
        // A 2 by 1 sprite counts as 200 by 100 pixels with corners of 100 * 0.2 = 20, so the
        // rounding keeps its proportion at any distance.
        quads.tile(mvp, virtualPixels, std::min(virtualPixels.x, virtualPixels.y) * kTileRoundness, kTileSoftness,
                   premultiplied(s.sprite->color));
      } else {
        // A picture with its own colours is multiplied by white, so of the sprite's colour only
        // the alpha acts on it.
        sprites.add(mvp, layer.index,
                    layer.tinted ? premultiplied(s.sprite->color) : premultiplied(Color{1, 1, 1, s.sprite->color.a}));
      }
      ++stats.sprites;
    }
    if (sprites.flush()) quads.resume();
  }

  // Labels are drawn flat on the screen at their projected places.
  void drawLabels(const Camera& cam, int screenHeight, FrameStats& stats) {
    for (const LabelItem& l : items.labels) {
      const auto p = cam.worldToScreenPoint(l.position);
      if (!p) continue;
      const float unitPixels = l.worldScale * pixelsPerWorldUnit(cam, p->z, screenHeight);
      const float px = std::min(l.label->fontSize * unitPixels / 1.15f, kMaxLabelPixels);
      // No wider than the engine's estimate of the label's width, which is
      // what scenes lay their labels out by.
      const float w = std::max(l.label->preferredWidth() * unitPixels, px);
      // The box is centred on the projected point: half of w to either side, and one px below it
      // to one px above.
      ui->text(l.label->text, px, l.label->color, TextAlign::Center, {p->x - w * 0.5f, p->y - px, w, px * 2.0f}, 1.0f,
               stats);
      ++stats.labels;
    }
  }

  void drawWorld(World& world, const Camera& cam, FrameStats& stats) {
    const Mat4 view = cam.viewMatrix();
    const Mat4 viewProj = cam.projectionMatrix() * view;
    // Fills the lists that all the passes below read, so it has to come first.
    items.gather(world, view, primitives);
    Vec3 light = kDefaultLightTowards;
    // Negated because the shader's light vector points towards the light.
    if (GameObject* sun = world.find(kSunName)) light = -sun->transform().forward();
    meshes.draw(items.meshes, viewProj, light, stats);
    quads.resume();
    drawSprites(viewProj, stats);
    glDepthMask(GL_TRUE);
    // Labels and bursts lie over the scene: without the depth test no mesh can hide them.
    glDisable(GL_DEPTH_TEST);
    const int screenHeight = world.screen().height;
    drawLabels(cam, screenHeight, stats);
    for (const BurstItem& b : items.bursts) drawBurst(b, world.time().time, &cam, screenHeight, quads, stats);
  }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::init(std::string* error) {
  ready_ = impl_->init(error);
  return ready_;
}

const std::string& Renderer::fontFile() const {
  // A static string, so that the reference returned stays valid when there is no text cache.
  static const std::string none;
  return impl_->text ? impl_->text->fontFile() : none;
}

void Renderer::draw(World& world, int pixelWidth, int pixelHeight) {
  // Reset before the early returns, so a frame that is not drawn does not report the numbers of
  // the one before.
  stats_ = {};
  if (!ready_ || pixelWidth <= 0 || pixelHeight <= 0) return;
  // The driver builds a shader variant the first time each kind of drawing
  // is used, on any frame, and keeps it until it is unloaded.
  const DriverAllocations driver;
  Impl& d = *impl_;
  if (!d.target.ensure(pixelWidth, pixelHeight, nullptr)) return;
  // Recorded only once the target has this size, as blitTo() and readPixels() take them for its
  // extent.
  width_ = pixelWidth;
  height_ = pixelHeight;
  d.usePicturesOf(world);
  const Screen& screen = world.screen();
  const Mat4 uiProjection = glm::ortho(0.0f, static_cast<float>(screen.width), 0.0f, static_cast<float>(screen.height));
  // A screen 600 high drawn at 1200 pixels gives a raster scale of 2. The lower limit of 1 avoids
  // dividing by a zero height.
  d.quads.begin(uiProjection, static_cast<float>(pixelHeight) / static_cast<float>(std::max(screen.height, 1)));

  glBindFramebuffer(GL_FRAMEBUFFER, d.target.framebuffer());
  glViewport(0, 0, pixelWidth, pixelHeight);
  const Camera* cam = world.mainCamera();
  const Color sky = cam ? cam->background : kDefaultSky;
  glClearColor(sky.r, sky.g, sky.b, 1.0f);
  // Clearing depth obeys the depth mask, so writing has to be on before glClear.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (cam) d.drawWorld(world, *cam, stats_);
  // Set whatever the world's passes left behind; without a camera they did not run at all.
  glDisable(GL_DEPTH_TEST);
  d.quads.resume();
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  d.ui->draw(world, stats_);
  glBindVertexArray(0);
  d.text->endFrame();
  d.fence.complete();
}

void Renderer::blitTo(GLuint framebuffer, const PixelRect& to) const {
  const GLuint fbo = impl_->target.framebuffer();
  if (!fbo || width_ <= 0 || to.width <= 0 || to.height <= 0) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  // At equal size the pixels are copied as they are; only a scaled copy blends neighbours.
  glBlitFramebuffer(0, 0, width_, height_, to.x, to.y, to.x + to.width, to.y + to.height, GL_COLOR_BUFFER_BIT,
                    to.width == width_ && to.height == height_ ? GL_NEAREST : GL_LINEAR);
  // Leaves the renderer's own framebuffer bound for reading and drawing, not the caller's.
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
}

void Renderer::drawPaused(GLuint framebuffer, int width, int height, const PixelRect& area) {
  if (!ready_ || width <= 0 || height <= 0 || area.width <= 0 || area.height <= 0) return;
  Impl& d = *impl_;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  // One unit per framebuffer pixel, so `area` needs no conversion. This replaces the space set by
  // draw(), which sets its own again on the next frame.
  d.quads.begin(glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height)), 1.0f);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const Rect all{static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.width),
                 static_cast<float>(area.height)};
  d.quads.rect(all, 0.0f, premultiplied(kPausedDim));
  const float side = std::min(all.width, all.height) * kPausedSignShare;
  const Vec2 c = all.center();
  // A square whose radius is half its side is a disc: an area of 1000 by 600 gives a side of 600 *
  // 0.3 = 180 and a radius of 90.
  d.quads.rect({c.x - side * 0.5f, c.y - side * 0.5f, side, side}, side * 0.5f, premultiplied(kPausedDisc), 2.0f);
  const float barWidth = side * 0.13f, barHeight = side * 0.44f, gap = side * 0.11f;
  for (const float x : {c.x - gap * 0.5f - barWidth, c.x + gap * 0.5f})
    d.quads.rect({x, c.y - barHeight * 0.5f, barWidth, barHeight}, barWidth * 0.5f, premultiplied(kPausedBars), 1.5f);
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, d.target.framebuffer());
}

RgbaImage Renderer::readPixels() const {
  const GLuint fbo = impl_->target.framebuffer();
  // Before the first frame there is nothing to read, and the caller gets an empty image.
  if (!fbo || width_ <= 0) return {};
  return readFramebuffer(fbo, width_, height_);
}

}  // namespace window
