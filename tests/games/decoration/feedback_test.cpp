// What the child sees and hears around a repair: a price the coins do not
// reach shakes the item's picture and says a soft "no"; the popup, the room
// buttons and the room itself show pictures of real furniture, never the
// placeholder.
#include "engine/render/pictures.h"
#include "engine/tween/tween.h"
#include "shell/button_feedback.h"
#include "tests/games/decoration/decoration_fixture.h"

namespace decoration::testing {
namespace {

eng::AudioSource& refusedSound(eng::World& world) {
  return *world.findComponent<shell::ButtonFeedback>()->refusedSource.get();
}

TEST_F(DecorationTest, TooFewCoinsShakeTheItemToRepairAndSayNo) {
  openScene();
  giveCoins(kPrice - 1);
  tap(0, 2);
  eng::GameObject* item = find("repairIcons");
  const float rest = item->getComponent<eng::RectTransform>()->anchoredPosition.x;
  ASSERT_TRUE(press("buyButton"));
  EXPECT_EQ(refusedSound(world()).playCount(), 1);
  EXPECT_GT(world().tweens().activeCountOf(*item), 0u);
  game->seconds(1.0f);
  EXPECT_FLOAT_EQ(item->getComponent<eng::RectTransform>()->anchoredPosition.x, rest);
  EXPECT_TRUE(popupShown());

  giveCoins(kPrice);  // exactly enough
  ASSERT_TRUE(press("buyButton"));
  EXPECT_EQ(refusedSound(world()).playCount(), 1) << "a purchase that goes through is not refused";
  EXPECT_EQ(coins(), 0);
}

TEST_F(DecorationTest, EveryPictureOfTheGameIsRegistered) {
  openScene();
  for (int r = 0; r < 3; ++r)
    for (int i = 1; i <= 5; ++i) {
      tap(r, i);
      if (popupShown()) {
        ASSERT_TRUE(press("closeButton"));
      }
    }
  EXPECT_EQ(shell::testing::unregisteredSprites(world()), std::vector<std::string>{});
  const eng::Pictures& pictures = eng::Pictures::of(world());
  for (const char* furniture : {"sofa", "bed", "plant", "clock", "chair", "painting", "toy-box"})
    EXPECT_FALSE(pictures.emoji(furniture).empty()) << furniture << " comes from the emoji font where there is one";
}

}  // namespace
}  // namespace decoration::testing
