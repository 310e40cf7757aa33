/*
 * Checks how a rig with optional follow and look-at targets sets the pose of the camera tagged
 * MainCamera. The fixture creates the camera, one target and a rig with an offset; each test
 * assigns targets or poses, steps the world and compares the camera's transform. A follow target
 * gives the position as target plus offset, a look-at target gives the rotation, and whatever has
 * no target comes from the rig's own transform.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/virtual_camera.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"

using namespace eng;

namespace {

float distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

class VirtualCameraTest : public ::testing::Test {
 protected:
  VirtualCameraTest() {
    GameObject& cam = world.createObject("Main Camera");
    cam.setTag("MainCamera");
    camera = &cam.addComponent<Camera>();
    target = &world.createObject("target");
    GameObject& r = world.createObject("rig");
    rig = &r.addComponent<VirtualCamera>();
    rig->followOffset = {0, 10, -20};
  }
  World world;
  Camera* camera = nullptr;
  GameObject* target = nullptr;
  VirtualCamera* rig = nullptr;
};

TEST_F(VirtualCameraTest, TheMainCameraFollowsAndFacesAMovingTargetInTheSameFrame) {
  rig->follow = target;
  rig->lookAt = target;
  // The path is 50 units long, so the target moves about 0.83 per frame; a camera one frame behind
  // would miss the 1e-4 tolerance by far. The loop covers the first half of the move.
  tween::moveTo(*target, {30, 0, 40}, 1.0f).ease(Ease::Linear);
  for (int i = 0; i < 30; ++i) {
    world.step(1.0f / 60);
    const Vec3 at = target->transform().position();
    ASSERT_LT(distance(camera->transform().position(), at + rig->followOffset), 1e-4f) << "frame " << i;
    const Vec3 towards = glm::normalize(at - camera->transform().position());
    ASSERT_LT(distance(camera->transform().forward(), towards), 1e-4f) << "frame " << i;
  }
}

TEST_F(VirtualCameraTest, WithoutTargetsTheRigKeepsThePoseCodeGaveIt) {
  rig->follow = target;
  world.step(1.0f / 60);
  // Following for one frame first shows that clearing the reference really lets go: the pose set
  // next must survive, although the target moves away.
  rig->follow = ObjectRef();
  rig->transform().setPosition({5, 35, -43});
  rig->transform().setEulerAngles({20, 0, 0});
  target->transform().setPosition({-50, 0, 0});
  world.stepFrames(3);
  EXPECT_LT(distance(camera->transform().position(), {5, 35, -43}), 1e-4f);
  EXPECT_NEAR(camera->transform().eulerAngles().x, 20.0f, 1e-3f);
  EXPECT_NEAR(camera->transform().eulerAngles().y, 0.0f, 1e-3f);
}

TEST_F(VirtualCameraTest, AFollowTargetWithoutLookAtKeepsTheRigsOwnRotation) {
  rig->transform().setEulerAngles({30, 10, 0});
  rig->follow = target;
  target->transform().setPosition({1, 2, 3});
  world.step(1.0f / 60);
  EXPECT_LT(distance(camera->transform().position(), Vec3{1, 2, 3} + rig->followOffset), 1e-4f);
  EXPECT_NEAR(camera->transform().eulerAngles().x, 30.0f, 1e-3f);
  EXPECT_NEAR(camera->transform().eulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(VirtualCameraTest, ADestroyedTargetCountsAsNone) {
  rig->follow = target;
  rig->lookAt = target;
  target->transform().setPosition({4, 0, 4});
  world.step(1.0f / 60);
  const Vec3 before = camera->transform().position();
  target->destroy();
  world.stepFrames(3);
  // The reference turns false by itself once its object is destroyed; the test does not reset it.
  EXPECT_FALSE(rig->follow);
  EXPECT_LT(distance(camera->transform().position(), before), 1e-4f);
}

TEST_F(VirtualCameraTest, ARigOnTheMainCameraMovesItself) {
  auto& own = camera->gameObject().addComponent<VirtualCamera>();
  own.followOffset = {0, 3, -3};
  own.follow = target;
  // Removes the fixture's rig so that just one rig drives the main camera.
  rig->gameObject().destroy();
  target->transform().setPosition({7, 0, 0});
  world.stepFrames(2);
  EXPECT_LT(distance(camera->transform().position(), {7, 3, -3}), 1e-4f);
}

}  // namespace
