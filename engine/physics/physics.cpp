/*
 * Mirrors enabled colliders into Bullet and turns Bullet's contacts into component callbacks. Each
 * collider has an Entry holding its Bullet object and the values that object was built from;
 * syncToBullet() compares these before a step or raycast and rebuilds or moves the object. step()
 * simulates, writes dynamic poses back to the transforms and queues pairs that have just begun to
 * touch. dispatchContacts() hands that queue to the components, apart from the simulation itself.
 * Bullet objects point back at their Entry, so an Entry must keep its address while it is listed.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace eng {

namespace {
constexpr float kFixedStep = 1.0f / 60.0f;
// Bullet drops time beyond this many steps. 6 / 60 = 0.1 s equals the default Time::maxDeltaTime,
// so a capped frame is still simulated in full.
constexpr int kMaxSubSteps = 6;
// A manifold point counts as contact only when the shapes really overlap
// (Bullet keeps points up to a margin apart, which is not a touch).
constexpr float kTriggerPenetration = 0.0f;
// A resting body hovers around distance 0, so a small gap still counts; otherwise it could lose
// and regain contact and report a new collision each time. A gap of 0.003 is a collision but not a
// trigger touch.
constexpr float kCollisionTouch = 0.005f;
constexpr float kMinExtent = 1e-4f;

btVector3 bt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 vec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion bt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Quat quat(const btQuaternion& q) { return Quat{q.w(), q.x(), q.y(), q.z()}; }
}  // namespace

struct PhysicsWorld::Entry {
  Ref<Collider> collider;
  Collider* raw = nullptr;
  ObjectRef object;
  btCollisionObject* obj = nullptr;
  // The box alone when it sits at the object's origin (Bullet's box-box test is
  // far cheaper than a compound's), else the box inside a compound that offsets it.
  btCollisionShape* shape = nullptr;
  btCompoundShape* compound = nullptr;
  btBoxShape* box = nullptr;
  bool isBody = false;
  bool kinematic = false;
  // Transform version last exchanged with Bullet, in either direction. A different value means the
  // object has moved since.
  uint64_t syncedVersion = 0;
  Vec3 builtScale{0.0f};
  Vec3 builtSize{0.0f};
  Vec3 builtCenter{0.0f};
  bool builtTrigger = false;
  int builtLayer = 0;
  // What the body was built from; a change rebuilds it.
  struct BodyShape {
    bool present = false, kinematic = false, gravity = true;
    float mass = 0;
    glm::bvec3 freezeRotation{false}, freezePosition{false};
    bool operator==(const BodyShape&) const = default;
  } builtBody;
};

namespace {
PhysicsWorld::Entry::BodyShape bodyShapeOf(GameObject& o) {
  PhysicsWorld::Entry::BodyShape s;
  RigidBody* body = o.getComponent<RigidBody>();
  if (!body || !body->enabled() || body->isDestroyed()) return s;
  s.present = true;
  s.kinematic = body->isKinematic;
  s.gravity = body->useGravity;
  s.mass = body->mass;
  s.freezeRotation = body->freezeRotation;
  s.freezePosition = body->freezePosition;
  return s;
}
}  // namespace

namespace {
// Installing this callback replaces Bullet's own group and mask test. Two colliders without a body
// never pair, so a trigger too needs a RigidBody on at least one side.
struct Filter : btOverlapFilterCallback {
  const PhysicsWorld* physics = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
    const bool aStatic = a->getInternalType() != btCollisionObject::CO_RIGID_BODY;
    const bool bStatic = b->getInternalType() != btCollisionObject::CO_RIGID_BODY;
    if (aStatic && bStatic) return false;
    return physics->layersCollide(a->getUserIndex(), b->getUserIndex());
  }
};
}  // namespace

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  // Takes pointers to the members above, so it must be declared after them; it is then also
  // destroyed before them.
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
  Filter filter;
};

// ---------------------------------------------------------------- components

void detail::PhysicsAccess::trigger(Component& c, Collider& other) { c.onTriggerEnter(other); }
void detail::PhysicsAccess::collision(Component& c, const Collision& collision) { c.onCollisionEnter(collision); }

RigidBody* Collider::attachedBody() const { return gameObject().getComponent<RigidBody>(); }

void Collider::onEnable() { world().physics().addCollider(*this); }
void Collider::onDisable() { world().physics().removeCollider(*this); }

void RigidBody::onEnable() {
  // Must be set before bodyChanged(), because build() reads it to decide whether the object has a
  // body.
  enabledForPhysics = true;
  world().physics().bodyChanged(gameObject());
}
void RigidBody::onDisable() {
  // Careful: the body is still found on the object while it is being disabled.
  enabledForPhysics = false;
  world().physics().bodyChanged(gameObject());
}

// Only the transform is written here; syncToBullet() carries the new pose over at the next step or
// raycast.
void RigidBody::movePosition(const Vec3& p) { transform().setPosition(p); }
void RigidBody::moveRotation(const Quat& q) { transform().setRotation(q); }

Vec3 RigidBody::velocity() const {
  if (auto* e = world().physics().bodyEntryOf(*this))
    if (auto* rb = btRigidBody::upcast(e->obj)) return vec(rb->getLinearVelocity());
  return Vec3{0.0f};
}

// Without an enabled collider there is no Bullet body: the value is dropped, and velocity() reads
// zero. A sleeping body is not integrated, hence the forced activation.
void RigidBody::setVelocity(const Vec3& v) {
  if (auto* e = world().physics().bodyEntryOf(*this))
    if (auto* rb = btRigidBody::upcast(e->obj)) {
      rb->setLinearVelocity(bt(v));
      rb->activate(true);
    }
}

void RigidBody::wakeUp() {
  if (auto* e = world().physics().bodyEntryOf(*this)) e->obj->activate(true);
}

// ---------------------------------------------------------------- world

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
  std::fill(std::begin(layerMatrix_), std::end(layerMatrix_), 0xffffffffu);
  impl_->filter.physics = this;
  impl_->dynamics.getPairCache()->setOverlapFilterCallback(&impl_->filter);
  impl_->dynamics.setGravity(bt(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
  // The objects must leave the dynamics world while impl_ still exists; members are destroyed only
  // after this body has run.
  for (auto& e : entries_) destroyBullet(*e);
}

void PhysicsWorld::setGravity(Vec3 g) {
  gravity_ = g;
  impl_->dynamics.setGravity(bt(g));
}

// Keeps the matrix symmetric, so layersCollide() may look at one row only. For a = 2 and b = 5 it
// changes bit 5 of row 2 and bit 2 of row 5. Layers outside 0 to 31 are ignored.
void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  if (collide) {
    layerMatrix_[a] |= 1u << b;
    layerMatrix_[b] |= 1u << a;
  } else {
    layerMatrix_[a] &= ~(1u << b);
    layerMatrix_[b] &= ~(1u << a);
  }
}

bool PhysicsWorld::layersCollide(int a, int b) const {
  // Layers the matrix cannot hold collide with everything.
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
  return (layerMatrix_[a] >> b) & 1u;
}

// Compares raw addresses, so the search does not depend on whether the Ref still resolves.
PhysicsWorld::Entry* PhysicsWorld::entryOf(const Collider& c) {
  for (auto& e : entries_)
    if (e->raw == &c) return e.get();
  return nullptr;
}

PhysicsWorld::Entry* PhysicsWorld::bodyEntryOf(const RigidBody& b) {
  for (auto& e : entries_)
    if (e->isBody && e->object.get() == &b.gameObject()) return e.get();
  return nullptr;
}

void PhysicsWorld::addCollider(Collider& c) {
  // A second add of the same collider does nothing, so a collider has at most one Entry.
  if (entryOf(c)) return;
  auto e = std::make_unique<Entry>();
  e->collider = &c;
  e->raw = &c;
  e->object = &c.gameObject();
  build(*e);
  entries_.push_back(std::move(e));
}

void PhysicsWorld::removeCollider(Collider& c) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e->raw == &c; });
  if (it == entries_.end()) return;
  const Entry* gone = it->get();
  // touching_ holds bare Entry pointers. A stale one could equal the address of a later Entry and
  // suppress its first touch.
  std::erase_if(touching_, [gone](const auto& p) { return p.first == gone || p.second == gone; });
  destroyBullet(**it);
  entries_.erase(it);
}

// Rebuilds the Bullet side of each collider on the object but keeps the Entry itself, so its keys
// in touching_ stay valid and a pair that still touches after the next step is not reported again.
void PhysicsWorld::bodyChanged(GameObject& o) {
  for (auto& e : entries_)
    if (e->object.get() == &o) {
      destroyBullet(*e);
      build(*e);
    }
}

// The object goes first because it refers to the shape, and it must leave the world before it is
// deleted. A compound does not own its child, so the box is deleted separately. Calling this on an
// Entry that holds nothing is harmless.
void PhysicsWorld::destroyBullet(Entry& e) {
  if (e.obj) {
    if (auto* rb = btRigidBody::upcast(e.obj))
      impl_->dynamics.removeRigidBody(rb);
    else
      impl_->dynamics.removeCollisionObject(e.obj);
    delete e.obj;
    e.obj = nullptr;
  }
  delete e.compound;
  delete e.box;
  e.shape = nullptr;
  e.compound = nullptr;
  e.box = nullptr;
}

// Expects an Entry without Bullet objects, since it overwrites the pointers; callers run
// destroyBullet() first. If the collider or its object is gone, obj stays null, which is why other
// methods test it.
void PhysicsWorld::build(Entry& e) {
  Collider* c = e.collider.get();
  GameObject* o = e.object.get();
  if (!c || !o) return;
  const Transform& t = o->transform();
  const Vec3 scale = glm::abs(t.lossyScale());
  Vec3 size{1.0f};
  if (auto* box = dynamic_cast<BoxCollider*>(c)) size = box->size;
  // Bullet wants half extents: size 2 at scale 0.5 gives 0.5. The minimum keeps a flat or
  // zero-scaled box from having no volume.
  const Vec3 half = glm::max(glm::abs(size * scale) * 0.5f, Vec3{kMinExtent});
  e.box = new btBoxShape(bt(half));
  // The margin must stay smaller than the box: a half extent of 0.004 gives 0.002 rather than
  // 0.01.
  e.box->setMargin(std::min(0.01f, std::min({half.x, half.y, half.z}) * 0.5f));
  if (c->center == Vec3{0.0f}) {
    e.shape = e.box;
  } else {
    e.compound = new btCompoundShape(false, 1);
    btTransform local;
    local.setIdentity();
    // The offset is scaled but not rotated, because the object's pose rotates the whole compound.
    // Center x = 1 at scale 2 puts the box 2 units along local x.
    local.setOrigin(bt(c->center * scale));
    e.compound->addChildShape(local, e.box);
    e.shape = e.compound;
  }
  // These must record exactly what syncToBullet() compares. A value left out would make it rebuild
  // at every sync or miss a change.
  e.builtScale = scale;
  e.builtSize = size;
  e.builtCenter = c->center;
  e.builtTrigger = c->isTrigger;
  e.builtLayer = o->layer();
  e.builtBody = bodyShapeOf(*o);

  btTransform pose;
  pose.setIdentity();
  pose.setOrigin(bt(t.position()));
  pose.setRotation(bt(t.rotation()));

  // The first collider of an object with an enabled RigidBody is its body.
  RigidBody* body = o->getComponent<RigidBody>();
  if (body && (!body->enabled() || !body->enabledForPhysics || body->isDestroyed())) body = nullptr;
  if (!body) e.builtBody.present = false;
  bool first = true;
  // Only colliders before this one in component order can claim the body. Without this check one
  // object would get several bodies, each writing its pose to the same transform. The others
  // become plain collision objects that follow the transform.
  for (auto* other : o->getComponents<Collider>()) {
    if (other == c) break;
    if (entryOf(*other) && entryOf(*other)->isBody) first = false;
  }
  e.isBody = body && first;
  e.kinematic = e.isBody && body->isKinematic;
  if (e.isBody) {
    // Mass 0 means immovable to Bullet, so a dynamic body with mass 0 or less gets 0.001 instead.
    const float mass = e.kinematic ? 0.0f : std::max(body->mass, 1e-3f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) e.shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, e.shape, inertia);
    // There is no motion state, so the start pose is given here and step() reads the pose straight
    // from the body.
    info.m_startWorldTransform = pose;
    info.m_friction = 0.5f;
    auto* rb = new btRigidBody(info);
    if (e.kinematic) {
      rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      // Bullet skips pairs in which both sides are inactive; a kinematic body that fell asleep
      // would stop producing contacts.
      rb->setActivationState(DISABLE_DEACTIVATION);
    } else {
      rb->setAngularFactor(
          btVector3(body->freezeRotation.x ? 0 : 1, body->freezeRotation.y ? 0 : 1, body->freezeRotation.z ? 0 : 1));
      rb->setLinearFactor(
          btVector3(body->freezePosition.x ? 0 : 1, body->freezePosition.y ? 0 : 1, body->freezePosition.z ? 0 : 1));
      rb->setSleepingThresholds(0.05f, 0.05f);
    }
    // Contacts are still found, so step() can report them, but they push nothing.
    if (c->isTrigger) rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    e.obj = rb;
    rb->setUserPointer(&e);
    // The filter reads the layer as soon as the object is added and pairs are formed, so it must
    // be set before that.
    rb->setUserIndex(o->layer());
    impl_->dynamics.addRigidBody(rb);
    // addRigidBody() gives a dynamic body the world's gravity, so a body without gravity has to be
    // corrected afterwards.
    if (!e.kinematic) rb->setGravity(body->useGravity ? bt(gravity_) : btVector3(0, 0, 0));
  } else {
    auto* co = new btCollisionObject();
    co->setCollisionShape(e.shape);
    co->setWorldTransform(pose);
    int flags = co->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
    if (c->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    co->setCollisionFlags(flags);
    co->setUserPointer(&e);
    co->setUserIndex(o->layer());
    e.obj = co;
    impl_->dynamics.addCollisionObject(co);
  }
  e.syncedVersion = t.version();
}

// Brings one Bullet object up to date with its game object. A changed shape, trigger flag, layer
// or body setting needs a rebuild; a changed transform alone only moves the existing object.
void PhysicsWorld::syncToBullet(Entry& e) {
  Collider* c = e.collider.get();
  GameObject* o = e.object.get();
  if (!c || !o || !e.obj) return;
  const Transform& t = o->transform();
  Vec3 size{1.0f};
  if (auto* box = dynamic_cast<BoxCollider*>(c)) size = box->size;
  const Vec3 scale = glm::abs(t.lossyScale());
  if (scale != e.builtScale || size != e.builtSize || c->center != e.builtCenter || c->isTrigger != e.builtTrigger ||
      o->layer() != e.builtLayer || !(bodyShapeOf(*o) == e.builtBody)) {
    Vec3 velocity{0.0f};
    // The rebuild makes a new body at rest, so the linear velocity is carried across. For a plain
    // collision object upcast() gives null and the value stays zero.
    if (auto* rb = btRigidBody::upcast(e.obj)) velocity = vec(rb->getLinearVelocity());
    destroyBullet(e);
    build(e);
    if (auto* rb = btRigidBody::upcast(e.obj)) rb->setLinearVelocity(bt(velocity));
    return;
  }
  const uint64_t v = t.version();
  if (v == e.syncedVersion) return;
  e.syncedVersion = v;
  btTransform pose;
  pose.setIdentity();
  pose.setOrigin(bt(t.position()));
  pose.setRotation(bt(t.rotation()));
  e.obj->setWorldTransform(pose);
  if (auto* rb = btRigidBody::upcast(e.obj)) {
    // With both transforms equal Bullet sees a jump to the new pose and derives no velocity from
    // it.
    rb->setInterpolationWorldTransform(pose);
    rb->activate(true);
  }
  // A raycast may follow without a step in between, and it finds objects by their bounds.
  impl_->dynamics.updateSingleAabb(e.obj);
}

void PhysicsWorld::step(float dt) {
  // A frozen frame leaves touching_ as it is, so contacts that last through the freeze are not
  // reported again afterwards.
  if (dt <= 0.0f || entries_.empty()) return;
  for (auto& e : entries_) syncToBullet(*e);
  impl_->dynamics.stepSimulation(dt, kMaxSubSteps, kFixedStep);
  // Dynamic bodies move their objects.
  for (auto& e : entries_) {
    if (!e->isBody || e->kinematic || !e->obj) continue;
    GameObject* o = e->object.get();
    if (!o) continue;
    const btTransform& pose = e->obj->getWorldTransform();
    o->transform().setPosition(vec(pose.getOrigin()));
    o->transform().setRotation(quat(pose.getRotation()));
    // Marks our own write as known. Otherwise the next sync would take it for a move by the game,
    // push the pose back and wake the body every frame.
    e->syncedVersion = o->transform().version();
  }
  // Collect the pairs that really touch now.
  std::set<std::pair<const Entry*, const Entry*>> now;
  btDispatcher& d = impl_->dispatcher;
  for (int i = 0; i < d.getNumManifolds(); ++i) {
    btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    auto* a = static_cast<const Entry*>(m->getBody0()->getUserPointer());
    auto* b = static_cast<const Entry*>(m->getBody1()->getUserPointer());
    if (!a || !b) continue;
    const bool trigger = a->builtTrigger || b->builtTrigger;
    const float limit = trigger ? kTriggerPenetration : kCollisionTouch;
    int touchingPoint = -1;
    for (int p = 0; p < m->getNumContacts(); ++p)
      if (m->getContactPoint(p).getDistance() < limit) {
        touchingPoint = p;
        break;
      }
    if (touchingPoint < 0) continue;
    // Bullet may name the two sides in either order; sorting by address gives one key per pair.
    auto key = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
    // Queued only if new in this step and absent from the last one. A pair touching in steps 1, 2
    // and 4 is queued in steps 1 and 4.
    if (now.insert(key).second && !touching_.count(key)) {
      const btManifoldPoint& pt = m->getContactPoint(touchingPoint);
      pending_.push_back(
          Pending{a->collider, b->collider, trigger, vec(pt.getPositionWorldOnB()), vec(pt.m_normalWorldOnB)});
    }
  }
  touching_ = std::move(now);
}

void PhysicsWorld::dispatchContacts() {
  // Takes the queue away first, so anything a handler causes to be queued lands in a fresh list
  // and not in the one being walked.
  auto pending = std::move(pending_);
  pending_.clear();
  auto deliver = [](Collider* self, Collider* other, const Pending& p, bool trigger) {
    GameObject& o = self->gameObject();
    // Careful: handlers may add or destroy components; walk a snapshot of live ones.
    std::vector<Ref<Component>> targets;
    for (const auto& c : o.components()) targets.emplace_back(c.get());
    for (auto& r : targets) {
      Component* c = r.get();
      // An earlier handler may have disabled or destroyed this component or its object, so this is
      // checked again before each call.
      if (!c || !c->isActiveAndEnabled() || o.isDestroyed()) continue;
      if (trigger)
        detail::PhysicsAccess::trigger(*c, *other);
      else
        detail::PhysicsAccess::collision(*c, Collision{&other->gameObject(), other, p.point, p.normal});
    }
  };
  for (const Pending& p : pending) {
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    if (!a || !b) continue;
    deliver(a, b, p, p.trigger);
    // The first delivery may have destroyed either collider, so both are looked up again before
    // the other side is told.
    a = p.a.get();
    b = p.b.get();
    if (!a || !b) continue;
    deliver(b, a, p, p.trigger);
  }
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance, unsigned layerMask) {
  // Objects may have moved since the last step; the ray must meet them where they are now.
  for (auto& e : entries_) syncToBullet(*e);
  const btVector3 from = bt(ray.origin);
  // Reaches maxDistance only for a unit direction: length 2 with maxDistance 10 ends 20 units
  // away. The reported distance is measured in world units either way.
  const btVector3 to = bt(ray.origin + ray.direction * maxDistance);
  struct Callback : btCollisionWorld::ClosestRayResultCallback {
    unsigned mask;
    Callback(const btVector3& f, const btVector3& t, unsigned m) : ClosestRayResultCallback(f, t), mask(m) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* co = static_cast<btCollisionObject*>(proxy->m_clientObject);
      const int layer = co->getUserIndex();
      // Mask 5 (binary 101) hits layers 0 and 2. Triggers are not filtered out, and a layer
      // outside 0 to 31 is never hit.
      return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
    }
  } cb(from, to, layerMask);
  impl_->dynamics.rayTest(from, to, cb);
  if (!cb.hasHit()) return std::nullopt;
  auto* e = static_cast<const Entry*>(cb.m_collisionObject->getUserPointer());
  if (!e) return std::nullopt;
  Collider* c = e->collider.get();
  if (!c) return std::nullopt;
  RaycastHit hit;
  hit.collider = c;
  hit.gameObject = &c->gameObject();
  hit.point = vec(cb.m_hitPointWorld);
  hit.normal = vec(cb.m_hitNormalWorld);
  hit.distance = glm::length(hit.point - ray.origin);
  return hit;
}

std::optional<RaycastHit> PhysicsWorld::raycastFromCamera(Vec2 pixel, float maxDistance, unsigned layerMask) {
  Camera* cam = world_.mainCamera();
  // Without a main camera the result is the same as for a miss.
  if (!cam) return std::nullopt;
  return raycast(cam->screenPointToRay(pixel), maxDistance, layerMask);
}

}  // namespace eng
