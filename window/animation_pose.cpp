/*
 * Builds one matrix from an animator's flags, current state and the world's time, keeping nothing
 * between calls. A state other than the resting one wins while its short motion lasts; then the
 * flags decide, walking before others. Lifts are fractions of `height`, so they scale with the
 * object.
 */
#include "window/animation_pose.h"

#include <cctype>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/animator.h"
#include "engine/scene/world.h"

namespace window {

using eng::Animator;
using eng::AnimatorController;
using eng::AnimatorControllers;
using eng::kPi;
using eng::Mat4;
using eng::Vec3;

namespace {
constexpr float kHopSeconds = 0.6f;
constexpr float kTwirlSeconds = 0.8f;

std::string lower(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

Mat4 animationPose(const Animator& animator, float height) {
  const float t = static_cast<float>(animator.world().time().time);
  bool walking = false, other = false;
  for (const auto& [name, value] : animator.bools()) {
    if (!value) continue;
    const std::string n = lower(name);
    if (n.find("walk") != std::string::npos || n.find("run") != std::string::npos)
      walking = true;
    else
      other = true;
  }
  const AnimatorController* controller = AnimatorControllers::of(animator.world()).load(animator.controllerPath());
  // Either arm yields a temporary string, which this reference keeps alive.
  const std::string& resting = controller ? controller->defaultState : std::string("idle");
  const std::string& state = animator.currentState();
  const float st = animator.stateTime();
  Mat4 m(1.0f);
  if (!state.empty() && state != resting) {
    const bool twirl = lower(state).find("cloth") != std::string::npos;
    const float length = twirl ? kTwirlSeconds : kHopSeconds;
    // Past its length a state still current falls through to the flags below.
    if (st >= 0 && st < length) {
      const float u = st / length;
      m = glm::translate(m, Vec3{0, std::sin(kPi * u) * 0.22f * height, 0});
      // Smoothstep easing: u = 0.5 gives half a turn, u = 1 a full one, so it ends facing as it
      // began.
      if (twirl) m = glm::rotate(m, 2.0f * kPi * u * u * (3 - 2 * u), Vec3{0, 1, 0});
      return m;
    }
  }
  if (walking) {
    // 2.2 sways a second; fabs makes that 4.4 bobs.
    const float phase = t * 2.0f * kPi * 2.2f;
    m = glm::translate(m, Vec3{0, std::fabs(std::sin(phase)) * 0.06f * height, 0});
    return glm::rotate(m, glm::radians(3.5f) * std::sin(phase), Vec3{0, 0, 1});
  }
  if (other) {
    // Repeats every 0.9 s: at t = 1.35, u is 0.5, the top of the hop.
    const float u = std::fmod(t, 0.9f) / 0.9f;
    return glm::translate(m, Vec3{0, std::sin(kPi * u) * 0.12f * height, 0});
  }
  return glm::scale(m, Vec3{1.0f, 1.0f + 0.012f * std::sin(t * 2.4f), 1.0f});
}

}  // namespace window
