#include "games/puzzle/puzzle_view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace puzzle {

namespace {
// The search for the nearest camera that keeps everything in view.
constexpr float kNearest = 0.2f;  // times the portrait distance
constexpr float kFarthest = 4.0f;
constexpr int kDistanceSteps = 24;    // halvings of the distance range
constexpr float kCentreReach = 1.0f;  // how far along z the point looked at may move
constexpr int kCentreSteps = 40;      // narrowings of the search along z

struct Pose {
  eng::Vec3 position, forward, right, up;
};

Pose poseFor(eng::Vec3 centre, float pitchDegrees, float distance) {
  const float pitch = pitchDegrees * eng::kPi / 180.0f;
  const eng::Vec3 forward{0.0f, -std::sin(pitch), std::cos(pitch)};
  return {centre - forward * distance, forward, {1.0f, 0.0f, 0.0f}, {0.0f, std::cos(pitch), std::sin(pitch)}};
}

// How far out the farthest point shows, as a share of the picture's half
// size (1 at its edge), as eng::Camera projects it.
float reachOut(const Pose& p, const std::vector<eng::Vec3>& points, float tanHalf, float aspect) {
  float out = 0.0f;
  for (const eng::Vec3& w : points) {
    const eng::Vec3 rel = w - p.position;
    const float depth = glm::dot(rel, p.forward);
    if (depth <= 1e-4f) return std::numeric_limits<float>::infinity();
    out = std::max({out, std::abs(glm::dot(rel, p.right) / (depth * tanHalf * aspect)),
                    std::abs(glm::dot(rel, p.up) / (depth * tanHalf))});
  }
  return out;
}
}  // namespace

void PuzzleView::onCreate() { world().setFitsAnyScreen(true); }

void PuzzleView::onLateTick() {
  const eng::Screen& s = world().screen();
  if (s.width != framedWidth || s.height != framedHeight) frame(s.width, s.height);
}

void PuzzleView::frame(int width, int height) {
  framedWidth = width;
  framedHeight = height;
  eng::Camera* camera = gameObject().getComponent<eng::Camera>();
  if (!camera || width <= 0 || height <= 0) return;
  eng::Vec3 centre = viewCentre;
  float best = distance;
  const bool wide = width >= height && !mustSee.empty();
  camera->fieldOfView = wide ? wideFieldOfView : fieldOfView;
  if (wide) {
    const float tanHalf = std::tan(camera->fieldOfView * eng::kPi / 360.0f);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const float limit = 1.0f - margin;
    // The point looked at that shows everything from `d`, if any: the
    // farthest point's reach falls and rises as the point looked at moves
    // along z, so a search that narrows in on the lowest finds it.
    const auto fits = [&](float d) -> std::optional<eng::Vec3> {
      float lo = viewCentre.z - kCentreReach, hi = viewCentre.z + kCentreReach;
      const auto out = [&](float z) {
        return reachOut(poseFor({viewCentre.x, viewCentre.y, z}, widePitch, d), mustSee, tanHalf, aspect);
      };
      for (int i = 0; i < kCentreSteps; ++i) {
        const float a = lo + (hi - lo) / 3.0f, b = hi - (hi - lo) / 3.0f;
        if (out(a) < out(b))
          hi = b;
        else
          lo = a;
      }
      const float z = (lo + hi) * 0.5f;
      if (out(z) > limit) return std::nullopt;
      return eng::Vec3{viewCentre.x, viewCentre.y, z};
    };
    float near = distance * kNearest, far = distance * kFarthest;
    if (auto c = fits(far)) {
      centre = *c;
      for (int i = 0; i < kDistanceSteps; ++i) {
        const float mid = (near + far) * 0.5f;
        if (auto m = fits(mid)) {
          far = mid;
          centre = *m;
        } else {
          near = mid;
        }
      }
      best = far;
    }
  }
  const float tilt = wide ? widePitch : pitch;
  const Pose p = poseFor(centre, tilt, best);
  transform().setPosition(p.position);
  transform().setEulerAngles({tilt, 0.0f, 0.0f});
}

}  // namespace puzzle
