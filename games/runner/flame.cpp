#include "games/runner/flame.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"

namespace runner {

namespace {
using eng::Color;
using eng::GameObject;
using eng::Vec3;

const Color kOuterFire = Color::rgb(0xff5722);
const Color kMiddleFire = Color::rgb(0xff9800);
const Color kInnerFire = Color::rgb(0xffeb3b);
constexpr float kFlickerScale = 1.25f;    // the tongues' length at the top of a flicker
constexpr float kFlickerSeconds = 0.09f;  // half a flicker
constexpr float kSideTilt = 34.0f;        // degrees the side tongues lean out

GameObject& tongue(GameObject& parent, const std::string& name, Vec3 scale, Color color, float tilt,
                   float below = 0.0f) {
  GameObject& o = parent.world().createObject(name, &parent);
  // A cone stands point up from y -0.5 to 0.5: turned over and moved down
  // half its length, its base sits `below` under the parent's origin, its point below that.
  o.transform().setLocalEulerAngles({180.0f, 0.0f, tilt});
  o.transform().setLocalPosition({0.0f, -scale.y * 0.5f - below, 0.0f});
  o.transform().setLocalScale(scale);
  auto& r = o.addComponent<eng::MeshRenderer>();
  r.mesh = eng::Mesh::Cone;
  r.setColor(color);
  r.castShadows = false;
  return o;
}
}  // namespace

GameObject& buildFlame(GameObject& parent, const std::string& name, float length) {
  GameObject& flame = parent.world().createObject(name, &parent);
  const float w = length * 0.55f;
  tongue(flame, "outer", {w, length, w}, kOuterFire, 0.0f);
  tongue(flame, "tongueLeft", {w * 0.5f, length * 0.85f, w * 0.5f}, kMiddleFire, kSideTilt);
  tongue(flame, "tongueRight", {w * 0.5f, length * 0.85f, w * 0.5f}, kMiddleFire, -kSideTilt);
  // The yellow heart: as wide as the fire where it leaves, shorter, so the
  // fire is yellow there and red-orange towards its tips.
  tongue(flame, "inner", {w * 1.08f, length * 0.45f, w * 1.08f}, kInnerFire, 0.0f, length * 0.04f);
  eng::tween::scaleTo(flame, Vec3{1.0f, kFlickerScale, 1.0f}, kFlickerSeconds)
      .ease(eng::Ease::InOutSine)
      .loops(-1, eng::LoopType::Yoyo);
  return flame;
}

}  // namespace runner
