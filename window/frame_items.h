// What a frame shows of the world's objects (not its UI), gathered in one
// walk over the active objects before anything is drawn: mesh bands, world
// sprites, world labels and particle bursts, each with its world matrix.
//
// Lifetime: the items point into the world's components and the renderer's
// meshes; they are good for the frame they were gathered in only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "window/gl_resources.h"

namespace eng {
class Camera;
class GameObject;
class Material;
class ParticleSystem;
class SpriteRenderer;
class TextLabel;
class World;
}  // namespace eng

namespace window {

// One band of a mesh to draw, in world space.
struct MeshItem {
  const GpuMesh* mesh = nullptr;
  eng::Mat4 model{1.0f};
  eng::Color color;                         // straight alpha; below 1 is see-through
  const eng::Material* material = nullptr;  // never null
  float bandLow = 0, bandHigh = 1;          // part of the mesh's height, 0..1
  float depth = 0;                          // distance in front of the camera
};

struct SpriteItem {
  eng::Mat4 model{1.0f};
  const eng::SpriteRenderer* sprite = nullptr;
  float depth = 0;  // distance in front of the camera
};

struct LabelItem {
  eng::Vec3 position{0};
  float worldScale = 1;  // the object's vertical scale in the world
  const eng::TextLabel* label = nullptr;
};

// A playing particle system: its dots fly out from `origin` (world units,
// or UI pixels for a burst in the UI).
struct BurstItem {
  eng::Vec3 origin{0};
  const eng::ParticleSystem* system = nullptr;
  uint32_t seed = 0;  // the same dots on every frame of one play, others on the next
};

// The seed of a burst on `object`.
uint32_t burstSeed(const eng::GameObject& object, const eng::ParticleSystem& system);

// Pixels of the world's screen per world unit, `depth` in front of the camera.
float pixelsPerWorldUnit(const eng::Camera& camera, float depth, int screenHeight);

class FrameItems {
 public:
  // Walks every active object of the world that is not UI, seen from `view`.
  void gather(eng::World& world, const eng::Mat4& view, const PrimitiveMeshes& meshes);

  std::vector<MeshItem> meshes;
  std::vector<SpriteItem> sprites;  // in the order met
  std::vector<LabelItem> labels;
  std::vector<BurstItem> bursts;

 private:
  void visit(eng::GameObject& o, const eng::Mat4& parent, const eng::Mat4& view, const PrimitiveMeshes& meshes);
};

}  // namespace window
