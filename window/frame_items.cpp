/*
 * Flattens the world's object tree into lists that can be drawn without walking it again. gather
 * empties the four lists and starts visit at the roots; visit carries the parent's world matrix
 * down, adds the object's own transform and animation pose, and appends what its components show.
 * Sprites, labels and bursts keep component pointers, so the lists have to be gathered anew for
 * the next frame.
 */
#include "window/frame_items.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/audio/audio.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "window/animation_pose.h"

namespace window {

using eng::Animator;
using eng::GameObject;
using eng::Mat4;
using eng::MeshRenderer;
using eng::ParticleSystem;
using eng::RectTransform;
using eng::SpriteRenderer;
using eng::TextLabel;
using eng::Vec3;
using eng::Vec4;

namespace {
const GpuMesh* meshOf(const MeshRenderer& r, const PrimitiveMeshes& meshes) {
  return r.enabled() ? meshes.of(r.mesh) : nullptr;
}

// The height of an object and everything below it, in its own space: an
// animation's hop and bob are in proportion to it.
float localHeight(const GameObject& o, const PrimitiveMeshes& meshes) {
  // Both ends start inverted so the first corner replaces them; if no mesh adds any height, hi is
  // not above lo and the result falls back to 1.
  float lo = 1e30f, hi = -1e30f;
  const std::function<void(const GameObject&, const Mat4&)> walk = [&](const GameObject& g, const Mat4& m) {
    if (!g.activeInHierarchy()) return;
    if (auto* mr = g.getComponent<MeshRenderer>())
      if (const GpuMesh* gm = meshOf(*mr, meshes))
        for (int i = 0; i < 8; ++i) {
          const Vec3 c{i & 1 ? gm->boundsMax.x : gm->boundsMin.x, i & 2 ? gm->boundsMax.y : gm->boundsMin.y,
                       i & 4 ? gm->boundsMax.z : gm->boundsMin.z};
          const float y = (m * Vec4(c, 1.0f)).y;
          lo = std::min(lo, y);
          hi = std::max(hi, y);
        }
    for (const GameObject* c : g.children()) walk(*c, m * c->transform().localMatrix());
  };
  // Starting from the identity leaves out the object's own transform, so the height is in the
  // space the pose acts in.
  walk(o, Mat4(1.0f));
  return hi > lo ? hi - lo : 1.0f;
}
}  // namespace

uint32_t burstSeed(const GameObject& object, const ParticleSystem& system) {
  return object.id().index * 7919u + static_cast<uint32_t>(system.playCount());
}

float pixelsPerWorldUnit(const eng::Camera& camera, float depth, int screenHeight) {
  // With a 90 degree field of view the half tangent is 1, so at depth 5 a 1000 pixel screen gives
  // 1000 / 10 = 100 pixels per unit.
  const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  return static_cast<float>(screenHeight) / (2.0f * std::max(depth, 1e-3f) * tanHalf);
}

void FrameItems::gather(eng::World& world, const Mat4& view, const PrimitiveMeshes& primitives) {
  meshes.clear();
  sprites.clear();
  labels.clear();
  bursts.clear();
  for (GameObject* r : world.roots()) visit(*r, Mat4(1.0f), view, primitives);
}

void FrameItems::visit(GameObject& o, const Mat4& parent, const Mat4& view, const PrimitiveMeshes& primitives) {
  // Returning here drops the whole subtree, so children of a RectTransform are not gathered
  // either.
  if (!o.activeInHierarchy() || o.getComponent<RectTransform>()) return;
  Mat4 m = parent * o.transform().localMatrix();
  // The pose goes on the right, so it acts in the object's own space, and the children inherit it
  // through m.
  if (auto* a = o.getComponent<Animator>(); a && a->enabled()) m = m * animationPose(*a, localHeight(o, primitives));
  const float depth = -(view * m[3]).z;
  if (auto* mr = o.getComponent<MeshRenderer>())
    if (const GpuMesh* gm = meshOf(*mr, primitives)) {
      const size_t n = mr->materials.size();
      for (size_t i = 0; i < n; ++i) {
        const eng::Material* mat = mr->materials[i].get();
        if (!mat) continue;
        // With four materials the second gets the band 0.25 to 0.5; a null one leaves its band
        // undrawn without shifting the others.
        meshes.push_back({gm, m, mat->color, mat, static_cast<float>(i) / static_cast<float>(n),
                          static_cast<float>(i + 1) / static_cast<float>(n), depth});
      }
    }
  if (auto* sr = o.getComponent<SpriteRenderer>(); sr && sr->enabled()) sprites.push_back({m, sr, depth});
  if (auto* tl = o.getComponent<TextLabel>(); tl && tl->enabled())
    labels.push_back({Vec3(m[3]), glm::length(Vec3(m[1])), tl});
  if (auto* ps = o.getComponent<ParticleSystem>(); ps && ps->enabled() && ps->isPlaying())
    bursts.push_back({Vec3(m[3]), ps, burstSeed(o, *ps)});
  for (GameObject* c : o.children()) visit(*c, m, view, primitives);
}

}  // namespace window
