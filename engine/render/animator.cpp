#include "engine/render/animator.h"

#include "engine/scene/world.h"

namespace eng {

namespace {
std::map<std::string, AnimatorController>& registry() {
  static std::map<std::string, AnimatorController> controllers;
  return controllers;
}
}  // namespace

void AnimatorControllers::add(AnimatorController controller) {
  const std::string path = controller.path;
  registry()[path] = std::move(controller);
}

const AnimatorController* AnimatorControllers::load(const std::string& path) {
  auto it = registry().find(path);
  return it == registry().end() ? nullptr : &it->second;
}

void AnimatorControllers::clear() { registry().clear(); }

void Animator::setController(const std::string& path) {
  if (const AnimatorController* c = AnimatorControllers::load(path))
    controller_ = *c;
  else
    controller_ = AnimatorController{path, "idle", {}, {}};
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
