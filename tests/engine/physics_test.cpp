/*
 * Tests collision, triggers, ray casts and sleeping by stepping a World of box colliders. A box
 * without a RigidBody is static, one with a body falls, and a kinematic one goes where the test
 * puts it. ContactLog components count the enter callbacks, so the tests can tell one report per
 * entry from one per frame. Positions are chosen so that the expected contact or resting height
 * follows from half the box sizes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"

using namespace eng;

namespace {

struct ContactLog : Component {
  int triggers = 0;
  int collisions = 0;
  std::string lastOther;
  // Makes the handler destroy the other object while contacts are still being reported.
  bool destroyOtherOnTrigger = false;
  void onTriggerEnter(Collider& other) override {
    ++triggers;
    lastOther = other.gameObject().name();
    if (destroyOtherOnTrigger) other.gameObject().destroy();
  }
  void onCollisionEnter(const Collision& c) override {
    ++collisions;
    lastOther = c.gameObject->name();
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  // Sizes are full extents around the centre: a ground of height 1 placed at y = -0.5 has its top
  // at y = 0.
  GameObject& box(const std::string& name, Vec3 pos, Vec3 size, bool trigger = false) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(pos);
    auto& c = o.addComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return o;
  }
  // Gives the object a body that takes part in contacts but does not fall, so its position is
  // whatever the test sets.
  RigidBody& kinematic(GameObject& o) {
    auto& rb = o.addComponent<RigidBody>();
    rb.isKinematic = true;
    return rb;
  }
  World world;
};

TEST_F(PhysicsTest, DynamicBoxFallsAndRestsOnStaticGround) {
  box("ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject& crate = box("crate", {0, 3, 0}, {1, 1, 1});
  crate.addComponent<RigidBody>();
  auto& log = crate.addComponent<ContactLog>();
  world.stepSeconds(2.0f);
  // The crate is 1 high and the ground's top is at 0, so its centre comes to rest at 0.5.
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
  EXPECT_EQ(log.collisions, 1) << "resting on the ground is one entry, not one per frame";
  EXPECT_EQ(log.lastOther, "ground");
}

TEST_F(PhysicsTest, TriggerReportsOncePerEntryToBothSidesAndAgainAfterLeaving) {
  GameObject& heap = box("heap", {0, 0, 0}, {2, 2, 2}, true);
  auto& heapLog = heap.addComponent<ContactLog>();
  GameObject& player = box("player", {5, 0, 0}, {1, 1, 1});
  kinematic(player);
  auto& playerLog = player.addComponent<ContactLog>();

  // No contact yet: the heap spans -1 to 1 on x and the player 4.5 to 5.5.
  world.stepFrames(3);
  EXPECT_EQ(playerLog.triggers, 0);
  player.transform().setPosition({0.5f, 0, 0});
  // Ten frames of constant overlap must still count as a single entry.
  world.stepFrames(10);
  EXPECT_EQ(playerLog.triggers, 1);
  EXPECT_EQ(heapLog.triggers, 1);
  EXPECT_EQ(heapLog.lastOther, "player");

  // Leaving ends the contact, so coming back counts as a new entry and brings the total to 2.
  player.transform().setPosition({5, 0, 0});
  world.stepFrames(3);
  player.transform().setPosition({0, 0, 0});
  world.stepFrames(3);
  EXPECT_EQ(playerLog.triggers, 2);
}

TEST_F(PhysicsTest, OverlappingBoundsWithoutRealPenetrationIsNoContact) {
  // A box turned 45 degrees: its bounds reach the other box, its shape does not.
  GameObject& diamond = box("diamond", {0, 0, 0}, {2, 2, 2}, true);
  // Turned like this, the 2 by 2 box reaches about 1.41 along x and y, but its edge follows |x| +
  // |y| = 1.41. The probe's nearest corner is at (1.05, 1.05): inside the bounds, but outside the
  // shape, as 2.1 exceeds 1.41.
  diamond.transform().setEulerAngles({0, 0, 45});
  auto& log = diamond.addComponent<ContactLog>();
  GameObject& probe = box("probe", {1.25f, 1.25f, 0}, {0.4f, 0.4f, 0.4f});
  kinematic(probe);
  world.stepFrames(5);
  EXPECT_EQ(log.triggers, 0);
  // Now the probe's centre lies within the diamond, so a real overlap is reported.
  probe.transform().setPosition({0.8f, 0.0f, 0});
  world.stepFrames(2);
  EXPECT_EQ(log.triggers, 1);
}

TEST_F(PhysicsTest, DestroyingInsideAHandlerIsSafe) {
  for (int i = 0; i < 5; ++i)
    box("coin" + std::to_string(i), {0, 0, static_cast<float>(i) * 0.1f}, {0.5f, 0.5f, 0.5f}, true);
  GameObject& player = box("player", {0, 0, 0}, {1, 1, 1});
  kinematic(player);
  auto& log = player.addComponent<ContactLog>();
  // The five triggers lie at z 0 to 0.4 and all overlap the player from the start, so each is
  // destroyed while others may still have to be reported.
  log.destroyOtherOnTrigger = true;
  world.stepFrames(3);
  EXPECT_EQ(log.triggers, 5);
  EXPECT_EQ(world.objectCount(), 1u);
}

TEST_F(PhysicsTest, StaticCollidersFollowTheirTransforms) {
  GameObject& gate = box("gate", {10, 0, 0}, {1, 1, 1}, true);
  auto& log = gate.addComponent<ContactLog>();
  GameObject& player = box("player", {0, 0, 0}, {1, 1, 1});
  kinematic(player);
  world.stepFrames(2);
  // The gate has no body, so nothing but its transform tells the physics that its collider has
  // moved.
  gate.transform().setPosition({0.2f, 0, 0});
  world.stepFrames(2);
  EXPECT_EQ(log.triggers, 1);
}

TEST_F(PhysicsTest, RayCastsHitTheClosestObjectOnTheMaskedLayers) {
  GameObject& near = box("near", {0, 0, 5}, {1, 1, 1});
  near.setLayer(3);
  box("far", {0, 0, 10}, {1, 1, 1});
  const Ray ray{{0, 0, 0}, {0, 0, 1}};
  auto hit = world.physics().raycast(ray);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), "near");
  // The near face of a box of depth 1 centred at z = 5.
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
  // Clears bit 3, the layer of the near box, so the ray passes through it to the far one.
  auto masked = world.physics().raycast(ray, 100.0f, kAllLayers & ~(1u << 3));
  ASSERT_TRUE(masked);
  EXPECT_EQ(masked->gameObject->name(), "far");
  // At y = 5 the ray runs well above both boxes, whose tops are at 0.5.
  EXPECT_FALSE(world.physics().raycast({{0, 5, 0}, {0, 0, 1}}));
}

TEST_F(PhysicsTest, RayFromTheMainCameraThroughThePointer) {
  GameObject& cam = world.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<Camera>();
  cam.transform().setPosition({0, 10, 0});
  cam.transform().setEulerAngles({90, 0, 0});  // looking straight down
  box("piece", {0, 0, 0}, {1, 1, 1});
  box("other", {3, 0, 0}, {1, 1, 1});
  const Screen& s = world.screen();
  // The centre of the screen looks along the camera's axis, straight down onto the piece at the
  // origin.
  auto hit = world.physics().raycastFromCamera({s.width / 2.0f, s.height / 2.0f});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), "piece");
  auto screen = cam.getComponent<Camera>()->worldToScreenPoint({3, 0, 0});
  ASSERT_TRUE(screen);
  EXPECT_GT(screen->x, s.width / 2.0f) << "world +x is on the right of a camera looking down";
  // Completes a round trip: the other box's centre projected to the screen must lead a ray back to
  // the same box.
  auto other = world.physics().raycastFromCamera({screen->x, screen->y});
  ASSERT_TRUE(other);
  EXPECT_EQ(other->gameObject->name(), "other");
}

TEST_F(PhysicsTest, FrozenRotationAndBodySettingsChangedAfterAdding) {
  box("ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject& o = box("walker", {0, 1, 0}, {1, 2, 1});
  o.transform().setEulerAngles({0, 0, 20});
  auto& rb = o.addComponent<RigidBody>();
  // Set after the component was added, so the physics has to pick up the change. With rotation
  // free, contact with the ground would turn the box away from its 20 degrees.
  rb.freezeRotation = glm::bvec3(true);
  world.stepSeconds(1.0f);
  EXPECT_NEAR(o.transform().eulerAngles().z, 20.0f, 0.5f) << "a frozen body does not tip over";
}

// A body at rest sleeps; whatever held it up moving or going wakes it, and it
// falls rather than hang where it slept.
TEST_F(PhysicsTest, ASleepingBodyWakesAndFallsWhenWhatHoldsItUpMovesOrGoes) {
  const struct {
    const char* name;
    bool dynamicSupport;  // the support is a body (taken as a child takes a piece), else a static collider
    std::function<void(GameObject& support)> change;
  } cases[] = {
      {"a static support is destroyed", false, [](GameObject& s) { s.destroy(); }},
      {"a static support is switched off", false,
       [](GameObject& s) { s.getComponent<BoxCollider>()->setEnabled(false); }},
      {"a static support moves away", false,
       [](GameObject& s) {
         // Shifted by 3 on z, the support spans 2.5 to 3.5 and no longer reaches the top box,
         // which ends at 0.5.
         s.transform().translate({0, 0, 3});
       }},
      {"a body underneath is taken and lifted away", true,
       [](GameObject& s) {
         // Made kinematic before it is moved, so the support stays where it is put.
         s.getComponent<RigidBody>()->isKinematic = true;
         s.transform().translate({0, 0, 3});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh World for each case, so no body or contact carries over from the previous one.
    World w;
    auto make = [&w](const char* name, Vec3 at, Vec3 size) -> GameObject& {
      GameObject& o = w.createObject(name);
      o.transform().setPosition(at);
      o.addComponent<BoxCollider>().size = size;
      return o;
    };
    make("ground", {0, -0.5f, 0}, {20, 1, 20});
    // Stands from y = 0 to 2, so the top box, 1 high, rests with its centre at 2.5.
    GameObject& support = make("support", {0, 1, 0}, {1, 2, 1});
    if (c.dynamicSupport) support.addComponent<RigidBody>();
    GameObject& top = make("top", {0, 2.5f, 0}, {1, 1, 1});
    top.addComponent<RigidBody>();
    // Steps until every body sleeps, for at most 600 frames or ten seconds, so a stack that never
    // settles fails the assertion below instead of looping forever.
    for (int frame = 0; frame < 600 && w.physics().awakeBodyCount() > 0; ++frame) w.step(1.0f / 60);
    ASSERT_EQ(w.physics().awakeBodyCount(), 0u) << "the stack comes to rest and sleeps";
    ASSERT_NEAR(top.transform().position().y, 2.5f, 0.05f);
    c.change(support);
    w.stepSeconds(1.5f);
    // With the support gone, the centre ends half a box above the ground.
    EXPECT_NEAR(top.transform().position().y, 0.5f, 0.05f) << "it fell to the ground";
  }
}

TEST_F(PhysicsTest, ABodyAtRestSleepsAfterItsOwnWait) {
  box("ground", {0, -0.5f, 0}, {20, 1, 20});
  // Both boxes start exactly at their resting height, so their waits are not delayed by a fall.
  GameObject& quick = box("quick", {-5, 0.5f, 0}, {1, 1, 1});
  quick.addComponent<RigidBody>().sleepAfter = 0.5f;
  GameObject& slow = box("slow", {5, 0.5f, 0}, {1, 1, 1});
  slow.addComponent<RigidBody>().sleepAfter = 3.0f;
  // After 1.5 seconds the wait of 0.5 is over and that of 3.0 is not; the next 2.5 seconds bring
  // the total to 4 and cover both.
  world.stepSeconds(1.5f);
  EXPECT_EQ(world.physics().awakeBodyCount(), 1u) << "the quick one sleeps, the slow one waits";
  world.stepSeconds(2.5f);
  EXPECT_EQ(world.physics().awakeBodyCount(), 0u);
  slow.getComponent<RigidBody>()->setVelocity({0, 2, 0});
  // Checked without a step in between: setting a velocity wakes the body at once.
  EXPECT_EQ(world.physics().awakeBodyCount(), 1u) << "a push wakes it";
}

TEST_F(PhysicsTest, NothingMovesAtTimeScaleZero) {
  GameObject& crate = box("crate", {0, 3, 0}, {1, 1, 1});
  crate.addComponent<RigidBody>();
  world.setTimeScale(0.0f);
  // The frames still run, but with no scaled time passing the unsupported crate must keep its
  // exact height.
  world.stepSeconds(1.0f);
  EXPECT_FLOAT_EQ(crate.transform().position().y, 3.0f);
}

}  // namespace
