// Animation data of an object: a controller loaded by asset path, boolean
// parameters and the state being played. Controllers are registered by path
// (the game registers its own); the renderer shows parameters and states on
// the character so a player sees what the game does.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace eng {

struct AnimatorController {
  std::string path;
  std::string defaultState = "idle";
  std::vector<std::string> states;
  std::vector<std::string> boolParameters;
};

class World;

// A world's controllers by asset path ("Animator/kv_child_animator_main"),
// registered by the shell and the games at install time.
class AnimatorControllers {
 public:
  static AnimatorControllers& of(World& world);
  void add(AnimatorController controller);
  // nullptr for an unknown path (the caller keeps its current controller).
  const AnimatorController* load(const std::string& path) const;

 private:
  std::map<std::string, AnimatorController, std::less<>> controllers_;
};

class Animator : public Component {
 public:
  // Takes the controller at `path`; parameters reset, the default state plays.
  // An unknown path gives an empty controller named by the path (no crash).
  void setController(const std::string& path);
  const std::string& controllerPath() const { return controller_.path; }

  void setBool(const std::string& name, bool value) { bools_[name] = value; }
  bool getBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
  }
  const std::map<std::string, bool>& bools() const { return bools_; }

  // Plays a state by name from its start.
  void play(const std::string& state);
  const std::string& currentState() const { return state_; }
  // How often each state was played (tests read it).
  int playCount(const std::string& state) const {
    auto it = plays_.find(state);
    return it == plays_.end() ? 0 : it->second;
  }
  float stateTime() const;  // game seconds since the state began

 private:
  AnimatorController controller_;
  std::map<std::string, bool> bools_;
  std::map<std::string, int> plays_;
  std::string state_;
  double stateStart_ = 0.0;
};

}  // namespace eng
