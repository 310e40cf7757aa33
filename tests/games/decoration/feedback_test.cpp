// What the child sees and hears around a repair: a price the coins do not
// reach shakes the item's picture and says a soft "no"; the popup, the room
// buttons and the room itself show pictures of real furniture, never the
// placeholder.
#include "engine/render/pictures.h"
#include "engine/tween/tween.h"
#include "games/decoration/decoration_sound_manager.h"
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

// One sound per press of the buy button: a repair bought sounds the game's
// own button sound, a repair the coins do not reach only the "no"; neither
// clicks as well.
TEST_F(DecorationTest, ABuyPressSoundsOnce) {
  openScene();
  auto& sounds = *world().findComponent<DecorationSoundManager>();
  eng::AudioSource& own = *sounds.audioSource.get();
  eng::AudioSource& click = *world().findComponent<shell::ButtonFeedback>()->pressSource.get();
  const struct {
    int coins;
    int own, refusals;
  } presses[] = {{kPrice - 1, 0, 1}, {kPrice, 1, 0}};
  for (const auto& p : presses) {
    SCOPED_TRACE(p.coins);
    giveCoins(p.coins);
    tap(0, 2);
    ASSERT_TRUE(popupShown());
    const int before = own.playCount(), clicks = click.playCount(), nos = refusedSound(world()).playCount();
    ASSERT_TRUE(press("buyButton"));
    game->frame();
    EXPECT_EQ(own.playCount() - before, p.own);
    EXPECT_EQ(refusedSound(world()).playCount() - nos, p.refusals);
    EXPECT_EQ(click.playCount() - clicks, 0) << "no click besides";
    if (p.own) {
      EXPECT_EQ(own.clip, sounds.buttonHitClip);
    }
    if (popupShown()) {
      ASSERT_TRUE(press("closeButton"));
    }
    game->seconds(2.0f);
  }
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
