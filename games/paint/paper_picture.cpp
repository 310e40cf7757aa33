/*
 * Paints the sheet and its marks into an RGBA image on the CPU. paperPicture fills the paper
 * colour, gathers the sprites under the tagged marks, sorts them by depth and blends each one over
 * the pixels. The view runs along x, so world z grows to the picture's right and world y upwards.
 * PaperKeeper calls it when its own paper is photographed and passes the result to
 * shell::keepPhoto.
 */
#include "games/paint/paper_picture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh_renderer.h"
#include "engine/render/pictures.h"
#include "engine/render/sketch.h"
#include "engine/scene/world.h"
#include "games/paint/hand_controller.h"
#include "games/paint/paper_table.h"

namespace paint {

namespace {
constexpr int kMaxSide = 4096;  // a damaged scale never asks for a giant picture
constexpr int kMinSpritePixels = 8;

struct Mark {
  const eng::SpriteRenderer* sprite;
  float depth;  // distance in front of the paper
};

void collectMarks(eng::GameObject& o, std::vector<Mark>& out, float paperX) {
  // An inactive or destroyed object drops its whole subtree, while a disabled sprite drops only
  // itself.
  if (!o.activeInHierarchy() || o.isDestroyed()) return;
  if (auto* s = o.getComponent<eng::SpriteRenderer>(); s && s->enabled())
    out.push_back({s, o.transform().position().x - paperX});
  for (eng::GameObject* c : o.children()) collectMarks(*c, out, paperX);
}

// Clamping first keeps the rounded value within a byte: 0.5 gives 128, and 1.2 gives 255.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

shell::PhotoImage paperPicture(eng::GameObject& paper, float pixelsPerUnit) {
  shell::PhotoImage image;
  eng::GameObject* sheet = paper.findChild("sheet");
  // The negated test also rejects a NaN scale; the caller then gets an empty image.
  if (!sheet || !(pixelsPerUnit > 0.0f)) return image;
  const eng::Vec3 centre = sheet->transform().position();
  const eng::Vec3 scale = sheet->transform().lossyScale();
  const float widthUnits = std::abs(scale.z), heightUnits = std::abs(scale.y);
  image.width = std::clamp(static_cast<int>(std::lround(widthUnits * pixelsPerUnit)), 0, kMaxSide);
  image.height = std::clamp(static_cast<int>(std::lround(heightUnits * pixelsPerUnit)), 0, kMaxSide);
  if (image.width == 0 || image.height == 0) return {};
  eng::Color paperColor = eng::Color::rgb(0xffffff);
  if (auto* mesh = sheet->getComponent<eng::MeshRenderer>())
    if (const eng::Material* material = mesh->material()) paperColor = material->color;
  // Premultiplied floats while painting, rows from the top.
  std::vector<float> px(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4u);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = paperColor.r;
    px[i + 1] = paperColor.g;
    px[i + 2] = paperColor.b;
    px[i + 3] = 1.0f;
  }

  std::vector<Mark> marks;
  for (eng::GameObject* o : paper.world().findAllWithTag(HandController::kMarkTag)) collectMarks(*o, marks, centre.x);
  // Farthest first, so nearer marks cover them; the stable sort keeps marks of equal depth in the
  // order collected.
  std::stable_sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) { return a.depth < b.depth; });
  const eng::Pictures* pictures = eng::Pictures::find(paper.world());
  const float left = centre.z - widthUnits * 0.5f, top = centre.y + heightUnits * 0.5f;
  for (const Mark& m : marks) {
    const eng::Transform& t = m.sprite->gameObject().transform();
    const eng::Vec3 p = t.position(), s = t.lossyScale();
    const float w = std::abs(m.sprite->size.x * s.x) * pixelsPerUnit,
                h = std::abs(m.sprite->size.y * s.y) * pixelsPerUnit;
    // Skips marks thinner than one pixel, and NaN sizes too, before w and h become divisors.
    if (!(w >= 1.0f && h >= 1.0f) || !pictures) continue;
    // The rasterized picture is square and as large as the longer side; u and v squeeze it to w by
    // h. A 40 by 25 mark uses a side of 40.
    const int side = std::clamp(static_cast<int>(std::ceil(std::max(w, h))), kMinSpritePixels, kMaxSide);
    const eng::Picture pic = eng::rasterize(pictures->sketch(m.sprite->sprite), side);
    const float cx = (p.z - left) * pixelsPerUnit, cy = (top - p.y) * pixelsPerUnit;
    // Rounds outwards and clips to the image, so a mark wholly off the sheet leaves an empty
    // range. With cx 10 and w 5 the columns are 7 to 12.
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - w * 0.5f)));
    const int x1 = std::min(image.width, static_cast<int>(std::ceil(cx + w * 0.5f)));
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - h * 0.5f)));
    const int y1 = std::min(image.height, static_cast<int>(std::ceil(cy + h * 0.5f)));
    const eng::Color tint = m.sprite->color;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const float u = (static_cast<float>(x) + 0.5f - (cx - w * 0.5f)) / w;
        const float v = 1.0f - (static_cast<float>(y) + 0.5f - (cy - h * 0.5f)) / h;  // the picture's rows run up
        // Drops the extra edge pixels from the outward rounding: in that example column 7 has u =
        // 0 and stays, column 12 has u = 1 and goes.
        if (u < 0.0f || u >= 1.0f || v < 0.0f || v >= 1.0f) continue;
        const int sx = std::min(pic.size - 1, static_cast<int>(u * static_cast<float>(pic.size)));
        const int sy = std::min(pic.size - 1, static_cast<int>(v * static_cast<float>(pic.size)));
        const uint8_t* src =
            &pic.rgba[(static_cast<size_t>(sy) * static_cast<size_t>(pic.size) + static_cast<size_t>(sx)) * 4u];
        const float a = src[3] / 255.0f * tint.a;
        if (a <= 0.0f) continue;
        float* dst = &px[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4u];
        // Source colours are taken as already multiplied by their own alpha, so only the tint's
        // alpha is applied here.
        const float r = src[0] / 255.0f * tint.r * tint.a, g = src[1] / 255.0f * tint.g * tint.a,
                    b = src[2] / 255.0f * tint.b * tint.a;
        dst[0] = r + dst[0] * (1.0f - a);
        dst[1] = g + dst[1] * (1.0f - a);
        dst[2] = b + dst[2] * (1.0f - a);
        dst[3] = a + dst[3] * (1.0f - a);
      }
  }
  image.rgba.resize(px.size());
  for (size_t i = 0; i < px.size(); i += 4) {
    // Undoes the premultiplication for the stored bytes; the test avoids dividing by zero.
    const float a = px[i + 3];
    image.rgba[i] = toByte(a > 0 ? px[i] / a : 0);
    image.rgba[i + 1] = toByte(a > 0 ? px[i + 1] / a : 0);
    image.rgba[i + 2] = toByte(a > 0 ? px[i + 2] / a : 0);
    image.rgba[i + 3] = toByte(a);
  }
  return image;
}

void PaperKeeper::onEnable() {
  subscription = join(PaperTable::OnPaperPhotographed, [this](eng::GameObject& paper) {
    // The channel carries whichever paper was photographed, so each keeper picks out its own by
    // address.
    if (&paper != &gameObject()) return;
    shell::keepPhoto(world(), paperPicture(paper));
  });
}

}  // namespace paint
