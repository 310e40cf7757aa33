// The back key (Escape, a phone's back button) in the menu and the shop.
#include "tests/shell/harness.h"

#include "shell/ads_manager.h"
#include "shell/scene_index.h"

namespace shell::testing {
namespace {

class BackKeyTest : public GameTest {
 protected:
  void SetUp() override { toMenu(); }
  void back() {
    world().input().pressBack();
    game->frames(2);
  }
};

TEST_F(BackKeyTest, MashedInTheMainMenuItDoesNothing) {
  const uint64_t loads = world().sceneLoadCount();
  for (int i = 0; i < 8; ++i) {
    world().input().pressBack();
    game->frames(1);
  }
  game->frames(2);
  EXPECT_EQ(world().activeSceneIndex(), scene::mainMenu);
  EXPECT_EQ(world().sceneLoadCount(), loads) << "no scene was loaded";
  EXPECT_TRUE(shown("mainMenuPanel"));
  EXPECT_TRUE(shown("chapterPanel"));
  EXPECT_FALSE(shown("clothesPanel"));
}

TEST_F(BackKeyTest, InTheShopItGoesBackToTheMenuOncePerPress) {
  ASSERT_TRUE(press("customizeButton"));
  game->frames(1);
  ASSERT_TRUE(shown("clothesPanel"));
  back();
  game->frames(2);  // one press is one edge: later frames do not go back again
  EXPECT_FALSE(shown("clothesPanel"));
  EXPECT_TRUE(shown("chapterPanel"));
  EXPECT_FALSE(shown("homeButton"));
  EXPECT_FALSE(world().input().backPressed());
}

TEST_F(BackKeyTest, WhileAnAdvertIsOnScreenItIsNotSeen) {
  ASSERT_TRUE(press("customizeButton"));
  game->seconds(30.0f);  // a rewarded video is ready by then
  AdsManager::ShowRewarded();
  ASSERT_EQ(game->ads().currentAdvert().kind, platform::AdvertKind::RewardedVideo);
  back();
  EXPECT_TRUE(shown("clothesPanel")) << "the shop under the advert stays";
  game->ads().endAdvertWithoutReward();
  game->frames(2);
  EXPECT_TRUE(shown("clothesPanel")) << "a press during the advert is not kept for later";
  back();
  EXPECT_FALSE(shown("clothesPanel"));
}

}  // namespace
}  // namespace shell::testing
