// Rigid bodies and box colliders on Bullet.
//
// Contract
// - A BoxCollider without a RigidBody on its object is static: it follows its
//   object's transform (moved by code or tweens) but is never pushed.
// - A RigidBody makes the object's first BoxCollider a body: dynamic (mass,
//   gravity, frozen rotation axes) or kinematic (moved only by code).
// - The physics step runs after input, by game time (nothing moves at time
//   scale 0); dynamic bodies then write their pose back to their transforms.
// - Contacts are collected after the step and dispatched afterwards: each
//   pair whose shapes really penetrate (not merely overlapping bounds) is
//   reported once when it begins, to the active components of both objects:
//   onTriggerEnter when either collider is a trigger, else onCollisionEnter.
//   A pair that separates and touches again is reported again. Destroying
//   objects inside a handler is safe (destruction is queued).
// - Static colliders never report contacts with each other.
// - A dynamic body at rest sleeps (RigidBody's sleep settings) until it is
//   pushed, touched by something moving, moved or changed by code, or what
//   holds it up moves or goes.
// - Ray casts hit triggers too; a layer mask picks the layers hit.
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"

class btCollisionObject;
class btCollisionShape;
class btDiscreteDynamicsWorld;

namespace eng {

class World;
class RigidBody;
class PhysicsWorld;

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vec3 center{0.0f};
  RigidBody* attachedBody() const;

 protected:
  void onEnable() override;
  void onDisable() override;
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1.0f};
};

class RigidBody : public Component {
 public:
  float mass = 1.0f;
  bool useGravity = true;
  bool isKinematic = false;
  glm::bvec3 freezeRotation{false};
  glm::bvec3 freezePosition{false};
  // Sleeping: a dynamic body slower than sleepSpeed (m/s) and turning slower
  // than sleepTurnSpeed (rad/s) for sleepAfter seconds, along with everything
  // it rests on or against, sleeps: it costs next to nothing until something
  // touches, pushes or changes it. Small bodies want these scaled to their
  // size (the defaults suit bodies of about a metre).
  float sleepSpeed = 0.05f;
  float sleepTurnSpeed = 0.05f;
  float sleepAfter = 2.0f;

  // Moves the body (and its object) to a world position this frame.
  void movePosition(const Vec3& worldPosition);
  void moveRotation(const Quat& worldRotation);
  Vec3 velocity() const;
  void setVelocity(const Vec3& v);
  void wakeUp();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  bool enabledForPhysics = true;
};

struct Collision {
  GameObject* gameObject = nullptr;  // the other object
  Collider* collider = nullptr;      // the other collider
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
};

struct RaycastHit {
  GameObject* gameObject = nullptr;
  Collider* collider = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
};

inline constexpr unsigned kAllLayers = 0xffffffffu;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void setGravity(Vec3 g);
  Vec3 gravity() const { return gravity_; }
  // Whether objects on layers a and b touch at all (default: every pair does).
  void setLayersCollide(int a, int b, bool collide);
  bool layersCollide(int a, int b) const;

  void step(float dt);
  void dispatchContacts();

  std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = 1000.0f, unsigned layerMask = kAllLayers);
  // The ray from the main camera through a screen pixel.
  std::optional<RaycastHit> raycastFromCamera(Vec2 pixel, float maxDistance = 1000.0f, unsigned layerMask = kAllLayers);

  size_t bodyCount() const { return entries_.size(); }
  // Dynamic bodies not asleep.
  size_t awakeBodyCount() const;

  struct Entry;  // one collider's Bullet object (opaque)
  struct Impl;

 private:
  friend class Collider;
  friend class RigidBody;

  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void bodyChanged(GameObject& o);  // a RigidBody came or went: rebuild its colliders
  Entry* entryOf(const Collider& c);
  Entry* bodyEntryOf(const RigidBody& b);
  void build(Entry& e);
  // Takes the collider's object out of Bullet; what touched it wakes unless
  // the whole world goes (wakeOthers false).
  void destroyBullet(Entry& e, bool wakeOthers = true);
  void syncToBullet(Entry& e);
  void wakeTouching(const btCollisionObject* obj);
  void wakeTouchingMoved();
  void hastenSleep(float dt);
  void writeBackPoses();
  void collectContacts();

  World& world_;
  std::unique_ptr<Impl> impl_;
  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  uint32_t layerMatrix_[32];
  std::vector<std::unique_ptr<Entry>> entries_;
  // Pairs that really touch, sorted: after the last step, and being collected.
  using EntryPair = std::pair<const Entry*, const Entry*>;
  std::vector<EntryPair> touching_, touchingNow_;
  bool staticsMoved_ = false;  // some entry is movedByCode
  struct Pending {
    Ref<Collider> a, b;
    const Entry *entryA, *entryB;  // valid only while contacts are being collected
    bool trigger;
    Vec3 point, normal;
  };
  static EntryPair pairOf(const Pending& p) {
    return p.entryA < p.entryB ? EntryPair(p.entryA, p.entryB) : EntryPair(p.entryB, p.entryA);
  }
  std::vector<Pending> pending_;
};

}  // namespace eng
