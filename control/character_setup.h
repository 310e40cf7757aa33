// The per-scene set-up of the shared character "kivora child_girl_boy_rr":
// one component per mini-game scene, added by that scene's builder. When the
// scene starts (the runner's: when the component is created) it finds the
// character, places and scales it and gives it that game's physics body, box
// collider, input component, movement component, the game's own managers and
// the game's animation controller. The home button strips all of it again.
//
// The games' managers live in the games, which control cannot include, so
// the scene builder fills the two hook lists right after adding the set-up:
//
//   auto& setup = world.createObject("characterSetup").addComponent<control::InitializeParkCharacter>();
//   setup.managers = {control::manager<ParkPlayerManager>(), control::manager<ParkRewardedAdManager>()};
//   setup.lateManagers = {control::manager<ParkAnimationManager>()};
//
// `managers` run at the game's place in the order of steps (construction:
// between JoystickInput and PlayerJoystickMovement; paint, park, runner: right
// after the movement component; puzzle: the only step); `lateManagers` run
// after the animation controller is set (construction's and park's animation
// managers). An installer is any function of the character, so a game that
// needs more than "add one unless there" may write its own.
//
// A scene loaded again without a visit to the menu (the puzzle after each
// level, the runner after its offer) runs its set-up on a character that
// still carries that scene's components. The set-up then reuses them and
// sets the values again, so the character keeps exactly one of each; a
// reused component does not see onCreate or onStart again (its onEnable ran
// when it was first added). The runner's movement starts each run afresh
// (isGameStarted, isGameEnded false, default swerve speed); a reused
// JoystickInput starts free. Managers added with manager<T>() are kept as
// they are: a manager that holds per-scene state should reset it itself (for
// example when the scene's objects it waits for appear) or be installed by a
// function of the game's own that resets it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace control {

using ManagerInstaller = std::function<void(eng::GameObject& player)>;

// Adds T to the character unless one is already there.
template <class T>
ManagerInstaller manager() {
  return [](eng::GameObject& player) {
    if (!player.getComponent<T>()) player.addComponent<T>();
  };
}

inline constexpr const char* kPlayerName = "kivora child_girl_boy_rr";

// Shared by the five set-ups; not added to a scene by itself.
class CharacterSetup : public eng::Component {
 public:
  eng::ObjectRef player;                       // the character, found by name
  std::vector<ManagerInstaller> managers;      // the game's managers, at the game's place
  std::vector<ManagerInstaller> lateManagers;  // after the animation controller

  // Runs the set-up now (a scene's start normally does it); false when the
  // character is not found (nothing changes then).
  virtual bool setUp() = 0;

 protected:
  // Finds the character and stores it in `player`.
  eng::GameObject* findPlayer();
  static void install(const std::vector<ManagerInstaller>& list, eng::GameObject& player);
};

// Construction (scene 6), when the scene starts.
class InitializeConstructionCharacter : public CharacterSetup {
 public:
  bool setUp() override;

 protected:
  void onStart() override { setUp(); }
};

// Paint (scene 2), when the scene starts.
class InitializePaintCharacter : public CharacterSetup {
 public:
  static constexpr int kPaintLayer = 6;  // the layer the paint scene's physics gives the character
  bool setUp() override;

 protected:
  void onStart() override { setUp(); }
};

// Park (scene 3), when the scene starts.
class InitializeParkCharacter : public CharacterSetup {
 public:
  bool setUp() override;

 protected:
  void onStart() override { setUp(); }
};

// Runner (scene 4), when the component is created (before the scene's starts,
// so the runner's own components find the swerve set up).
class InitializeRunnerCharacter : public CharacterSetup {
 public:
  bool setUp() override;

 protected:
  void onCreate() override { setUp(); }
};

// Puzzle (scene 5), when the scene starts: placed and scaled, no body, no
// input; only the game's managers.
class InitializePuzzleCharacter : public CharacterSetup {
 public:
  bool setUp() override;

 protected:
  void onStart() override { setUp(); }
};

}  // namespace control
