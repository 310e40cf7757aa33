/*
 * Checks rotation, parenting and turning maths by comparing results with vectors worked out by
 * hand. Scene tests build a fresh World, change objects through their Transform and read world
 * values back; the others call the free functions directly. Euler angles are in degrees, while the
 * turn limit given to rotateTowards is in radians.
 */
#include <gtest/gtest.h>

#include "engine/scene/world.h"

using namespace eng;

namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, YawOfNinetyTurnsForwardToPlusXAndRightToMinusZ) {
  World world;
  Transform& t = world.createObject("o").transform();
  t.setEulerAngles({0, 90, 0});
  expectNear(t.forward(), {1, 0, 0});
  expectNear(t.right(), {0, 0, -1});
  expectNear(t.up(), {0, 1, 0});
}

TEST(TransformTest, EulerAnglesRoundTrip) {
  const Vec3 cases[] = {{0, 0, 0}, {0, 180, 0}, {30, 45, 10}, {-20, 300, 5}, {89, 10, 0}};
  for (Vec3 e : cases) {
    const Quat q = quatFromEuler(e);
    const Quat back = quatFromEuler(eulerFromQuat(q));
    // Compares rotations, not angles, since different Euler triples can describe one rotation. The
    // absolute value is needed because q and -q are the same rotation but give a dot of -1.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
  }
  expectNear(eulerFromQuat(quatFromEuler({0, -90, 0})), {0, 270, 0}, 1e-3f);
}

TEST(TransformTest, ReparentingKeepsOrDropsTheWorldTransform) {
  World world;
  GameObject& parent = world.createObject("parent");
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  parent.transform().setLocalScale(Vec3{2});
  GameObject& child = world.createObject("child");
  child.transform().setPosition({10, 0, 5});

  // Keeping the world transform forces new local values: the world offset (0,0,5) becomes local
  // (-2.5,0,0) under the 90 degree yaw and scale 2, and local scale becomes 0.5.
  child.setParent(&parent, true);
  expectNear(child.transform().position(), {10, 0, 5});
  expectNear(child.transform().lossyScale(), {1, 1, 1});

  GameObject& other = world.createObject("other");
  other.transform().setLocalPosition({1, 0, 0});
  other.setParent(&parent, false);
  expectNear(other.transform().localPosition(), {1, 0, 0});
  // local +x of a parent turned 90 degrees and scaled 2 is world -z * 2.
  expectNear(other.transform().position(), {10, 0, -2});
}

TEST(TransformTest, LookRotationAndLimitedTurn) {
  const Quat q = lookRotation({1, 0, 0});
  expectNear(q * kForward, {1, 0, 0});
  expectNear(q * kUp, {0, 1, 0});
  const Vec3 turned = rotateTowards({0, 0, 2}, {1, 0, 0}, kPi / 4);
  EXPECT_NEAR(glm::length(turned), 2.0f, 1e-5f);
  EXPECT_NEAR(angleBetween(turned, {0, 0, 1}), 45.0f, 1e-3f);
  // A zero vector has no direction, so the expected answer is exactly 0, not NaN.
  EXPECT_EQ(angleBetween({0, 0, 0}, {0, 0, 1}), 0.0f);
}

TEST(TransformTest, ALimitedTurnToTheOppositeDirectionStaysLevel) {
  for (const Vec3 from : {Vec3{0, 0, 1}, Vec3{1, 0, 0}, Vec3{-0.6f, 0, 0.8f}}) {
    // Opposite vectors have a zero cross product, which leaves the turning axis undefined.
    const Vec3 turned = rotateTowards(from * 3.0f, -from, 0.3f);
    EXPECT_NEAR(turned.y, 0.0f, 1e-6f) << "turns round about up, never tips";
    EXPECT_NEAR(glm::length(turned), 3.0f, 1e-5f);
    EXPECT_NEAR(angleBetween(turned, from), 0.3f * 180.0f / kPi, 1e-3f);
  }
  // Straight up to straight down still turns (about some level axis).
  EXPECT_NEAR(angleBetween(rotateTowards({0, 1, 0}, {0, -1, 0}, 0.5f), {0, 1, 0}), 0.5f * 180.0f / kPi, 1e-3f);
}

}  // namespace
