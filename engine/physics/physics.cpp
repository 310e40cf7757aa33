#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <btBulletDynamicsCommon.h>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace eng {

namespace {
constexpr float kFixedStep = 1.0f / 60.0f;
constexpr int kMaxSubSteps = 6;
// A manifold point counts as contact only when the shapes really overlap
// (Bullet keeps points up to a margin apart, which is not a touch).
constexpr float kTriggerPenetration = 0.0f;
constexpr float kCollisionTouch = 0.005f;
constexpr float kMinExtent = 1e-4f;
// Bullet keeps a contact point while its two ends stay within the pair's
// breaking threshold along the normal and across it, so no point survives
// shapes further apart than sqrt(2) thresholds; a little more allows for rounding.
constexpr float kKeptContactReach = 1.5f;

btVector3 bt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 vec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion bt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Quat quat(const btQuaternion& q) { return Quat{q.w(), q.x(), q.y(), q.z()}; }
}  // namespace

struct PhysicsWorld::Entry {
  Ref<Collider> collider;
  Collider* raw = nullptr;
  const BoxCollider* boxCollider = nullptr;  // the collider as a box, when it is one
  Ref<RigidBody> rigidBody;                  // the object's body when this was built, if any
  ObjectRef object;
  btCollisionObject* obj = nullptr;
  // The box alone when it sits at the object's origin (Bullet's box-box test is
  // far cheaper than a compound's), else the box inside a compound that offsets it.
  btCollisionShape* shape = nullptr;
  btCompoundShape* compound = nullptr;
  btBoxShape* box = nullptr;
  bool isBody = false;
  bool kinematic = false;
  bool wasAwake = false;      // a dynamic body that moved in the last step
  bool movedByCode = false;   // a static collider code moved since the last step
  btVector3 sphereCentre;     // a sphere around the shape, in the object's space
  float sphereRadius = 0.0f;  // (the margin included)
  btVector3 boxHalfExtents;   // the margin included; for a box at the object's origin (no compound)
  // How far apart Bullet keeps contact points with this shape (a pair keeps
  // them up to the smaller of its two).
  float breakingThreshold = 0.0f;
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
    float sleepSpeed = 0, sleepTurnSpeed = 0, sleepAfter = 0;
    bool operator==(const BodyShape&) const = default;
  } builtBody;
};

namespace {
PhysicsWorld::Entry::BodyShape bodyShapeOf(const RigidBody* body) {
  PhysicsWorld::Entry::BodyShape s;
  if (!body || !body->enabled() || body->isDestroyed()) return s;
  s.present = true;
  s.kinematic = body->isKinematic;
  s.gravity = body->useGravity;
  s.mass = body->mass;
  s.freezeRotation = body->freezeRotation;
  s.freezePosition = body->freezePosition;
  s.sleepSpeed = body->sleepSpeed;
  s.sleepTurnSpeed = body->sleepTurnSpeed;
  s.sleepAfter = body->sleepAfter;
  return s;
}

// Whether two plain boxes (at their objects' origins) are apart along one of
// their six face directions by more than `gap` (a lower bound of their distance).
bool boxesApart(const btTransform& ta, const btVector3& ha, const btTransform& tb, const btVector3& hb, float gap) {
  const btMatrix3x3& ra = ta.getBasis();
  const btMatrix3x3& rb = tb.getBasis();
  const btMatrix3x3 c = ra.transposeTimes(rb);  // b's axes in a's frame
  const btVector3 inA = ra.transpose() * (tb.getOrigin() - ta.getOrigin());
  for (int i = 0; i < 3; ++i) {
    const float reach = ha[i] + hb[0] * std::fabs(c[i][0]) + hb[1] * std::fabs(c[i][1]) + hb[2] * std::fabs(c[i][2]);
    if (std::fabs(inA[i]) > reach + gap) return true;
  }
  for (int j = 0; j < 3; ++j) {
    const float along = inA[0] * c[0][j] + inA[1] * c[1][j] + inA[2] * c[2][j];
    const float reach = hb[j] + ha[0] * std::fabs(c[0][j]) + ha[1] * std::fabs(c[1][j]) + ha[2] * std::fabs(c[2][j]);
    if (std::fabs(along) > reach + gap) return true;
  }
  return false;
}

// Bullet runs its full test on every pair whose bounds overlap, and the bounds
// of turned boxes, grown by the contact threshold, overlap far more often than
// the boxes come near: in a heap of small pieces most pairs are apart. A pair
// whose bounding spheres, or (two plain boxes) whose faces, are further apart
// than any contact point of theirs survives has none left: its contacts are
// cleared, exactly as the full test would leave them, and the test is skipped.
// Pairs of sleeping bodies are left alone, as Bullet leaves them.
void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!dispatcher.needsCollision(a, b)) return;  // as Bullet's own callback does
  auto* ea = static_cast<const PhysicsWorld::Entry*>(a->getUserPointer());
  auto* eb = static_cast<const PhysicsWorld::Entry*>(b->getUserPointer());
  if (ea && eb) {
    const btTransform& ta = a->getWorldTransform();
    const btTransform& tb = b->getWorldTransform();
    // A plain box's sphere is centred on its object.
    const btVector3 between = (ea->compound ? ta * ea->sphereCentre : ta.getOrigin()) -
                              (eb->compound ? tb * eb->sphereCentre : tb.getOrigin());
    const float gap = kKeptContactReach * std::min(ea->breakingThreshold, eb->breakingThreshold);
    const float reach = ea->sphereRadius + eb->sphereRadius + gap;
    const bool apart =
        between.length2() > reach * reach ||
        (!ea->compound && !eb->compound && boxesApart(ta, ea->boxHalfExtents, tb, eb->boxHalfExtents, gap));
    if (apart) {
      if (pair.m_algorithm) {
        thread_local btManifoldArray manifolds;
        manifolds.resizeNoInitialize(0);
        pair.m_algorithm->getAllContactManifolds(manifolds);
        for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
      }
      return;
    }
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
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
  impl_->dispatcher.setNearCallback(nearCallback);
  // Bounds are brought up to date where things move: Bullet's own for bodies
  // awake, syncToBullet's for what code moves.
  impl_->dynamics.setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
  for (auto& e : entries_) destroyBullet(*e, false);
}

size_t PhysicsWorld::awakeBodyCount() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) {
    return e->isBody && !e->kinematic && e->obj && e->obj->isActive();
  }));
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

// Bullet lets a body sleep on whatever holds it up; when that moves or goes,
// what rested on it must wake and fall (a piece taken from the heap, a wall
// removed), rather than hang where it slept.
void PhysicsWorld::wakeTouching(const btCollisionObject* obj) {
  btDispatcher& d = impl_->dispatcher;
  for (int i = 0; i < d.getNumManifolds(); ++i) {
    btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    const btCollisionObject* other = m->getBody0() == obj   ? m->getBody1()
                                     : m->getBody1() == obj ? m->getBody0()
                                                            : nullptr;
    if (other && !other->isStaticOrKinematicObject()) const_cast<btCollisionObject*>(other)->activate();
  }
}

// The same for every static collider code moved before this step, in one pass.
void PhysicsWorld::wakeTouchingMoved() {
  if (!staticsMoved_) return;
  staticsMoved_ = false;
  btDispatcher& d = impl_->dispatcher;
  for (int i = 0; i < d.getNumManifolds(); ++i) {
    btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    auto* a = static_cast<const Entry*>(m->getBody0()->getUserPointer());
    auto* b = static_cast<const Entry*>(m->getBody1()->getUserPointer());
    if (a && a->movedByCode && !m->getBody1()->isStaticOrKinematicObject())
      const_cast<btCollisionObject*>(m->getBody1())->activate();
    if (b && b->movedByCode && !m->getBody0()->isStaticOrKinematicObject())
      const_cast<btCollisionObject*>(m->getBody0())->activate();
  }
  for (auto& e : entries_) e->movedByCode = false;
}

void PhysicsWorld::destroyBullet(Entry& e, bool wakeOthers) {
  if (e.obj) {
    if (wakeOthers) wakeTouching(e.obj);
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

void PhysicsWorld::build(Entry& e) {
  Collider* c = e.collider.get();
  GameObject* o = e.object.get();
  if (!c || !o) return;
  const Transform& t = o->transform();
  const Vec3 scale = glm::abs(t.lossyScale());
  e.boxCollider = dynamic_cast<const BoxCollider*>(c);
  const Vec3 size = e.boxCollider ? e.boxCollider->size : Vec3{1.0f};
  const Vec3 half = glm::max(glm::abs(size * scale) * 0.5f, Vec3{kMinExtent});
  e.box = new btBoxShape(bt(half));
  e.box->setMargin(std::min(0.01f, std::min({half.x, half.y, half.z}) * 0.5f));
  if (c->center == Vec3{0.0f}) {
    e.shape = e.box;
  } else {
    e.compound = new btCompoundShape(false, 1);
    btTransform local;
    local.setIdentity();
    local.setOrigin(bt(c->center * scale));
    e.compound->addChildShape(local, e.box);
    e.shape = e.compound;
  }
  e.shape->getBoundingSphere(e.sphereCentre, e.sphereRadius);
  e.boxHalfExtents = e.box->getHalfExtentsWithMargin();
  e.breakingThreshold = e.shape->getContactBreakingThreshold(gContactBreakingThreshold);
  e.builtScale = scale;
  e.builtSize = size;
  e.builtCenter = c->center;
  e.builtTrigger = c->isTrigger;
  e.builtLayer = o->layer();
  e.rigidBody = o->getComponent<RigidBody>();
  e.builtBody = bodyShapeOf(e.rigidBody.get());

  btTransform pose;
  pose.setIdentity();
  pose.setOrigin(bt(t.position()));
  pose.setRotation(bt(t.rotation()));

  // The first collider of an object with an enabled RigidBody is its body.
  RigidBody* body = o->getComponent<RigidBody>();
  if (body && (!body->enabled() || !body->enabledForPhysics || body->isDestroyed())) body = nullptr;
  if (!body) e.builtBody.present = false;
  bool first = true;
  for (auto* other : o->getComponents<Collider>()) {
    if (other == c) break;
    if (entryOf(*other) && entryOf(*other)->isBody) first = false;
  }
  e.isBody = body && first;
  e.kinematic = e.isBody && body->isKinematic;
  if (e.isBody) {
    const float mass = e.kinematic ? 0.0f : std::max(body->mass, 1e-3f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) e.shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, e.shape, inertia);
    info.m_startWorldTransform = pose;
    info.m_friction = 0.5f;
    auto* rb = new btRigidBody(info);
    if (e.kinematic) {
      rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      rb->setActivationState(DISABLE_DEACTIVATION);
    } else {
      rb->setAngularFactor(
          btVector3(body->freezeRotation.x ? 0 : 1, body->freezeRotation.y ? 0 : 1, body->freezeRotation.z ? 0 : 1));
      rb->setLinearFactor(
          btVector3(body->freezePosition.x ? 0 : 1, body->freezePosition.y ? 0 : 1, body->freezePosition.z ? 0 : 1));
      rb->setSleepingThresholds(body->sleepSpeed, body->sleepTurnSpeed);
    }
    if (c->isTrigger) rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    e.obj = rb;
    rb->setUserPointer(&e);
    rb->setUserIndex(o->layer());
    impl_->dynamics.addRigidBody(rb);
    if (!e.kinematic) rb->setGravity(body->useGravity ? bt(gravity_) : btVector3(0, 0, 0));
  } else {
    auto* co = new btCollisionObject();
    co->setCollisionShape(e.shape);
    co->setWorldTransform(pose);
    int flags = co->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
    if (c->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    co->setCollisionFlags(flags);
    // As Bullet treats static bodies: its pairs with sleeping bodies are not
    // tested until it moves (syncToBullet).
    co->setActivationState(ISLAND_SLEEPING);
    co->setUserPointer(&e);
    co->setUserIndex(o->layer());
    e.obj = co;
    impl_->dynamics.addCollisionObject(co);
  }
  e.syncedVersion = t.version();
}

void PhysicsWorld::syncToBullet(Entry& e) {
  Collider* c = e.collider.get();
  GameObject* o = e.object.get();
  if (!c || !o || !e.obj) return;
  const Transform& t = o->transform();
  const Vec3 size = e.boxCollider ? e.boxCollider->size : Vec3{1.0f};
  // The scale is the transform's: unchanged while its version is.
  const uint64_t v = t.version();
  const bool moved = v != e.syncedVersion;
  const Vec3 scale = moved ? glm::abs(t.lossyScale()) : e.builtScale;
  if (scale != e.builtScale || size != e.builtSize || c->center != e.builtCenter || c->isTrigger != e.builtTrigger ||
      o->layer() != e.builtLayer || !(bodyShapeOf(e.rigidBody.get()) == e.builtBody)) {
    Vec3 velocity{0.0f};
    if (auto* rb = btRigidBody::upcast(e.obj)) velocity = vec(rb->getLinearVelocity());
    destroyBullet(e);
    build(e);
    if (auto* rb = btRigidBody::upcast(e.obj)) rb->setLinearVelocity(bt(velocity));
    return;
  }
  if (!moved) return;
  e.syncedVersion = v;
  btTransform pose;
  pose.setIdentity();
  pose.setOrigin(bt(t.position()));
  pose.setRotation(bt(t.rotation()));
  e.obj->setWorldTransform(pose);
  if (auto* rb = btRigidBody::upcast(e.obj)) {
    rb->setInterpolationWorldTransform(pose);
    rb->activate(true);
  } else {
    // A static collider that code moves is tested against sleeping bodies
    // from then on, and wakes those resting on it.
    e.obj->setActivationState(ACTIVE_TAG);
    e.movedByCode = true;
    staticsMoved_ = true;
  }
  impl_->dynamics.updateSingleAabb(e.obj);
}

void PhysicsWorld::step(float dt) {
  if (dt <= 0.0f || entries_.empty()) return;
  for (auto& e : entries_) syncToBullet(*e);
  wakeTouchingMoved();
  impl_->dynamics.stepSimulation(dt, kMaxSubSteps, kFixedStep);
  hastenSleep(dt);
  writeBackPoses();
  collectContacts();
}

// Bullet puts a calm body to sleep after one wait for all (gDeactivationTime);
// a body that asks for another has its calm time counted faster or slower.
void PhysicsWorld::hastenSleep(float dt) {
  for (auto& e : entries_) {
    const float after = e->builtBody.sleepAfter;
    if (!e->isBody || e->kinematic || !e->obj || after <= 0.0f || after == gDeactivationTime) continue;
    auto* rb = btRigidBody::upcast(e->obj);
    // Zero: it moved in this step (Bullet started counting again).
    if (!rb->isActive() || rb->getDeactivationTime() <= 0.0f) continue;
    rb->setDeactivationTime(std::max(0.0f, rb->getDeactivationTime() + dt * (gDeactivationTime / after - 1.0f)));
  }
}

// Dynamic bodies move their objects; one asleep since the step before has not moved.
void PhysicsWorld::writeBackPoses() {
  for (auto& e : entries_) {
    if (!e->isBody || e->kinematic || !e->obj) continue;
    const bool awake = e->obj->isActive();
    if (!awake && !e->wasAwake) continue;
    e->wasAwake = awake;
    GameObject* o = e->object.get();
    if (!o) continue;
    const btTransform& pose = e->obj->getWorldTransform();
    o->transform().setPosition(vec(pose.getOrigin()));
    o->transform().setRotation(quat(pose.getRotation()));
    e->syncedVersion = o->transform().version();
  }
}

// The pairs that really touch now; those that did not after the last step are
// reported (once per pair, from its first touching manifold).
void PhysicsWorld::collectContacts() {
  touchingNow_.clear();
  const size_t reportedBefore = pending_.size();
  btDispatcher& d = impl_->dispatcher;
  for (int i = 0; i < d.getNumManifolds(); ++i) {
    btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;  // most pairs: bounds overlapping, shapes apart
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
    const EntryPair key = a < b ? EntryPair(a, b) : EntryPair(b, a);
    touchingNow_.push_back(key);
    if (std::binary_search(touching_.begin(), touching_.end(), key)) continue;
    // Careful: one pair may have several manifolds (a compound's); only the first reports.
    const bool reported = std::any_of(pending_.begin() + static_cast<std::ptrdiff_t>(reportedBefore), pending_.end(),
                                      [&](const Pending& p) { return pairOf(p) == key; });
    if (reported) continue;
    const btManifoldPoint& pt = m->getContactPoint(touchingPoint);
    pending_.push_back(
        Pending{a->collider, b->collider, a, b, trigger, vec(pt.getPositionWorldOnB()), vec(pt.m_normalWorldOnB)});
  }
  std::sort(touchingNow_.begin(), touchingNow_.end());
  touchingNow_.erase(std::unique(touchingNow_.begin(), touchingNow_.end()), touchingNow_.end());
  std::swap(touching_, touchingNow_);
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
