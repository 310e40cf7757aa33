// The first building made the way a child makes it: walking with the
// joystick from the start to a wood heap, a stone heap and the site.
#include <gtest/gtest.h>

#include "construction_fixture.h"
#include "engine/ui/ui.h"

namespace construction::testing {
namespace {

class WalkTest : public ConstructionTest {
 protected:
  // A finger on the joystick area with the knob held at `axes` for `seconds`.
  void walk(eng::Vec2 axes, float seconds) {
    eng::Joystick& stick = joystick();
    const eng::Vec2 at = stick.gameObject().getComponent<eng::RectTransform>()->screenRect().center();
    stick.hold(axes);
    world().input().setPointer(true, at);
    game->seconds(seconds);
    if (stick.gameObject().activeInHierarchy()) stick.hold(std::nullopt);
    world().input().setPointer(false, at);
    game->frames(1);
  }
};

TEST_F(WalkTest, NorthFromTheStartThroughTwoHeapsToTheSiteWithoutIron) {
  openScene();
  walk({0, 1}, 0.9f);
  game->seconds(1.0f);
  EXPECT_EQ(coins().GetWood(), 10);
  walk({0, 1}, 1.2f);
  game->seconds(1.0f);
  EXPECT_EQ(coins().GetStone(), 10);
  walk({0, 1}, 1.8f);
  game->seconds(5.0f);
  EXPECT_TRUE(site(1).GetIsCompleted());
  EXPECT_EQ(coins().GetCoin(), 30);
  EXPECT_EQ(coins().GetWood(), 2);
  EXPECT_EQ(coins().GetStone(), 2);
  EXPECT_TRUE(part(1, "environment/prop0").activeSelf());
  EXPECT_TRUE(object("joystick").activeSelf());
  EXPECT_FALSE(site(0).GetIsCompleted());
}

TEST_F(WalkTest, TheFenceKeepsTheCharacterOnTheMeadow) {
  openScene();
  walk({0, -1}, 6.0f);  // south, for longer than the way to the fence
  const eng::Vec3 p = player().transform().position();
  EXPECT_GT(p.z, -70.0f);
  EXPECT_GT(p.y, -1.0f) << "still standing on the ground";
}

}  // namespace
}  // namespace construction::testing
