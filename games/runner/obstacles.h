// The runner's obstacles. Touching one without a shield ends the run: the
// character plays "isDead", the run hears OnObstacleCollision (with the
// character's position), the character loses its box collider (no further
// contacts), is knocked back 0.5 units over 0.25 s and is then stripped to
// its model and animation: children from index 3 (the power-up effects) and
// every component but its Animator go, so only the fall keeps playing. The
// scene's reload rebuilds everything. With a shield on, nothing happens.
//
// A second obstacle reached in the same physics step as the first (the
// collider goes only at the end of the frame) finds the character without a
// collider and does nothing.
//
// Kinds: Barel rolls towards the character while the run goes on (on top of
// the track's motion), at most to the start of its own segment, and is back
// at its own place whenever the segment is laid again; Chainsaw and StaticObstacle have no behaviour of
// their own (their looks are built by the segment templates).
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "games/runner/collision_base.h"

namespace runner {

class PathMovement;

class ObstacleCollisionBase : public RunnerCollisionBase {
 public:
  static inline eng::Channel<eng::Vec3> OnObstacleCollision{"ObstacleCollisionBase.OnObstacleCollision"};
  static inline eng::Channel<std::string, bool> OnRunnerAnimationInteract{
      "ObstacleCollisionBase.OnRunnerAnimationInteract"};

  static constexpr float kKnockBack = 0.5f;  // units towards -x
  static constexpr float kKnockBackSeconds = 0.25f;
  static constexpr size_t kModelChildren = 3;  // the character's children that stay

  bool isShieldActive = false;

  void Interact() override;

 protected:
  // The scene-start step every kind runs: hear the shield.
  void onStart() override;
  void onDisable() override;

 private:
  static void strip(eng::GameObject& player);
  eng::Subscription shield;
};

class Barel : public ObstacleCollisionBase {
 public:
  // It rolls no further back along its segment than this (local x), so it
  // never rolls into the lanes of the segment laid before its own.
  static constexpr float kRestX = 4.0f;

  float barrelTurnSpeed = 200.0f;  // degrees per second about its local z
  float barrelSpeed = 1.0f;        // units per second towards -x

 protected:
  void onStart() override;
  void onTick() override;

 private:
  eng::Ref<PathMovement> run;
  eng::Vec3 homePosition{0.0f};  // on its segment
  eng::Quat homeRotation{1.0f, 0.0f, 0.0f, 0.0f};
  eng::Vec3 segmentPlace{0.0f};  // where its segment was when it last stood at home
};

class Chainsaw : public ObstacleCollisionBase {};

class StaticObstacle : public ObstacleCollisionBase {};

}  // namespace runner
