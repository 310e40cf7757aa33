#include "engine/ui/ui.h"
#include "shell/ads_manager.h"
#include "tests/games/decoration/decoration_fixture.h"

namespace decoration::testing {
namespace {

// A press that lands on a HUD button belongs to the button, even where an
// item place lies behind it on screen (another screen shape can put one
// there; here a place is moved behind the room button on purpose).
TEST_F(DecorationTest, APressOnAHudButtonIsNotATapOnThePlaceBehindIt) {
  store().setInt("activedObjCount", 5);
  openScene();
  eng::GameObject* button = find("roomSelectPanel")->child(1);
  const eng::Vec2 pixel = button->getComponent<eng::RectTransform>()->screenRect().center();
  const eng::Ray ray = world().mainCamera()->screenPointToRay(pixel);
  place(0, 3).transform().setPosition(ray.origin + ray.direction * 8.0f);
  ASSERT_TRUE(world().physics().raycastFromCamera(pixel)) << "the place really lies behind the button";

  tapAt(pixel);
  EXPECT_FALSE(popupShown());
  EXPECT_TRUE(room(1).activeSelf()) << "the room button got its click";
}

TEST_F(DecorationTest, TouchesOnAFullScreenAdvertDoNotReachTheRoom) {
  openScene();
  shell::AdsManager::isGamePaused = true;
  tap(0, 3);
  EXPECT_FALSE(popupShown());
  shell::AdsManager::isGamePaused = false;
  tap(0, 3);
  EXPECT_TRUE(popupShown());
}

}  // namespace
}  // namespace decoration::testing
