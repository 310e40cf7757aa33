/*
 * Puts a CameraManager on a bare world, without a whole game, and checks where its object's
 * transform stands once time is stepped. ArrangeCamera gives the goal and moveTime the length of
 * the glide, so moveTime is set before the call.
 */
#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "shell/camera_manager.h"

namespace shell {
namespace {

TEST(CameraManagerTest, GlidesToTheViewInMoveTime) {
  eng::World world;
  eng::GameObject& cam = world.createObject("Main Camera");
  auto& manager = cam.addComponent<CameraManager>();
  manager.moveTime = 0.5f;
  manager.ArrangeCamera({2, 4, -6}, {30, 90, 0});
  world.stepSeconds(0.25f);
  const eng::Vec3 half = cam.transform().position();
  // Out-quad at half time gives 1 - 0.5 * 0.5 = 0.75, so a glide from 0 to 4 is near 3 here.
  EXPECT_GT(half.y, 2.0f) << "out-quad covers more than half the way in half the time";
  EXPECT_LT(half.y, 4.0f);
  world.stepSeconds(0.3f);
  EXPECT_FLOAT_EQ(cam.transform().position().y, 4.0f);
  const eng::Vec3 e = cam.transform().eulerAngles();
  EXPECT_NEAR(e.x, 30.0f, 0.01f);
  EXPECT_NEAR(e.y, 90.0f, 0.01f);
}

TEST(CameraManagerTest, IsFoundAsTheCamerasInterface) {
  eng::World world;
  eng::GameObject& cam = world.createObject("Main Camera");
  cam.addComponent<CameraManager>().moveTime = 0.0f;
  ICollidable* collidable = cam.getComponent<ICollidable>();
  ASSERT_NE(collidable, nullptr);
  collidable->ArrangeCamera({1, 2, 3}, {0, 0, 0});
  world.stepFrames(1);
  EXPECT_FLOAT_EQ(cam.transform().position().z, 3.0f);
}

}  // namespace
}  // namespace shell
