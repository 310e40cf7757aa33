/*
 * Keeps controllers in a map by path and copies the chosen one into each Animator, so registering
 * another under that path later leaves a running Animator as it was; state times are measured
 * against the world's clock.
 */
#include "engine/render/animator.h"

#include "engine/scene/world.h"

namespace eng {

AnimatorControllers& AnimatorControllers::of(World& world) { return world.context().get<AnimatorControllers>(); }

void AnimatorControllers::add(AnimatorController controller) {
  const std::string path = controller.path;
  controllers_[path] = std::move(controller);
}

const AnimatorController* AnimatorControllers::load(const std::string& path) const {
  auto it = controllers_.find(path);
  return it == controllers_.end() ? nullptr : &it->second;
}

void Animator::setController(const std::string& path) {
  if (const AnimatorController* c = AnimatorControllers::of(world()).load(path))
    controller_ = *c;
  else
    controller_ = AnimatorController{path, "idle", {}, {}};
  // Values set under the previous controller must not leak into this one. Play counts stay, and
  // starting the default state here adds none.
  bools_.clear();
  for (const auto& p : controller_.boolParameters) bools_[p] = false;
  state_ = controller_.defaultState;
  stateStart_ = world().time().time;
}

void Animator::play(const std::string& state) {
  state_ = state;
  ++plays_[state];
  stateStart_ = world().time().time;
}

float Animator::stateTime() const { return static_cast<float>(world().time().time - stateStart_); }

}  // namespace eng
