// What the construction scene shows and plays: the material bar, the walking
// animation, sounds and particles, and the timed gift.
#include <gtest/gtest.h>

#include <cmath>

#include "construction_fixture.h"
#include "engine/audio/audio.h"
#include "engine/render/animator.h"
#include "games/construction/construct_rewarded_ad_manager.h"
#include "shell/popup_video.h"

namespace construction::testing {
namespace {

// The helpers look their objects up by name on every call and keep no reference, so giftButton()
// still finds the current button after reopenScene() has replaced the scene.
class PresentationTest : public ConstructionTest {
 protected:
  std::string bar(const char* label) {
    eng::GameObject* o = object("constructionUpperPanel").findDescendant(label);
    auto* t = o ? o->getComponent<eng::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  // The largest deviation of a label's box from its own scale over `seconds`.
  float bounce(const char* label, const std::function<void()>& change, float seconds) {
    // The animation scales the label's parent box, not the label. The resting scale is taken
    // before the change, so the box must be still at the call: a bounce in progress would give a
    // wrong reference and fail the settling check below.
    eng::GameObject& box = *object("constructionUpperPanel").findDescendant(label)->parent();
    const eng::Vec3 rest = box.transform().localScale();
    change();
    float most = 0.0f;
    // Frames are counted at 60 a second, so 0.5 plays 30 of them. The span has to outlast the
    // animation, because the last frame must find the box at rest.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      game->frame();
      most = std::max(most, glm::length(box.transform().localScale() - rest));
    }
    EXPECT_NEAR(glm::length(box.transform().localScale() - rest), 0.0f, 1e-4f) << "the box settles at its own size";
    return most;
  }
  eng::Animator& animator() { return *player().getComponent<eng::Animator>(); }
  ConstructRewardedAdManager& gifts() {
    return *object("rewardedAdManager").getComponent<ConstructRewardedAdManager>();
  }
  eng::GameObject& giftButton() { return object("rewardedGiftButton"); }
  std::string countdown() { return text("destroyTimerText"); }
};

TEST_F(PresentationTest, TheMaterialBarOpensOnTheSavedTotalsAndFollowsEveryChange) {
  // The totals are saved before the scene opens, since the first checks read the bar without any
  // change having been announced.
  store().setInt("wood", 12);
  store().setInt("food", 7);
  openScene();
  EXPECT_EQ(bar("woodText"), "12/20");
  EXPECT_EQ(bar("stoneText"), "0/20");
  EXPECT_EQ(bar("ironText"), "0/20");
  EXPECT_EQ(bar("foodText"), "7");

  const float change = bounce(
      "stoneText", [&] { coins().SetStone(3); }, 0.5f);
  EXPECT_EQ(bar("stoneText"), "3/20");
  EXPECT_GT(change, 0.0f);
  // The setters take a difference, not a new total: 7 saved and 2 added read 9. Food is shown
  // without a capacity.
  coins().SetFood(2);
  EXPECT_EQ(bar("foodText"), "9");
  // Ten is added to the capacity of wood, stone and iron alike, 20 to 30. The same box is measured
  // as before so that the two deviations compare, over a longer span to let the harder bounce
  // settle.
  const float upgrade = bounce(
      "stoneText", [&] { coins().SetCapacity(10); }, 1.5f);
  EXPECT_EQ(bar("woodText"), "12/30");
  EXPECT_EQ(bar("stoneText"), "3/30");
  EXPECT_EQ(bar("ironText"), "0/30");
  EXPECT_GT(upgrade, change * 2) << "an upgrade bounces the labels harder";
}

TEST_F(PresentationTest, AVisitStopsTheWalkAndTouchesDuringItCannotStartOne) {
  openScene();
  carry(6, 0, 0);
  // The test never lets go of this knob, so it is the visit that has to clear isWalking.
  joystick().hold(eng::Vec2{0.0f, 1.0f});
  game->frames(2);
  EXPECT_TRUE(animator().getBool("isWalking"));

  touchSite(0);
  ASSERT_TRUE(site(0).visitRunning());
  EXPECT_FALSE(animator().getBool("isWalking"));
  EXPECT_TRUE(animator().getBool("isLocked"));
  world().input().setPointer(true, {360, 200});
  game->frames(2);
  EXPECT_FALSE(animator().getBool("isWalking")) << "a touch during the visit does not walk";
  // The finger is lifted while the visit still runs, so that the press after it counts as a new
  // touch and not as the old one continuing.
  world().input().setPointer(false, {360, 200});

  ASSERT_TRUE(game->runUntil([&] { return !site(0).visitRunning(); }, 5.0f));
  EXPECT_FALSE(animator().getBool("isLocked"));
  EXPECT_FALSE(animator().getBool("isWalking"));
  world().input().setPointer(true, {360, 200});
  game->frames(2);
  EXPECT_TRUE(animator().getBool("isWalking")) << "a new touch after the visit walks";
  world().input().setPointer(false, {360, 200});
}

TEST_F(PresentationTest, SoundsAndParticlesFollowTheVisit) {
  openScene();
  eng::GameObject& sounds = object("soundManager");
  // Hammering and completion share this source, so its clip tells which of the two is playing.
  // Pickups have their own source and can be counted apart.
  auto& hit = *sounds.findChild("audioSource")->getComponent<eng::AudioSource>();
  auto& collect = *sounds.findChild("audioSourceCollectible")->getComponent<eng::AudioSource>();
  auto& stoneBurst = *object("stoneHit").getComponent<eng::ParticleSystem>();
  auto& woodBurst = *object("woodHit").getComponent<eng::ParticleSystem>();
  auto& finished = *object("buildingCompleteParticle").getComponent<eng::ParticleSystem>();

  touch("foodHeap2");  // five apples
  game->seconds(1.0f);
  EXPECT_EQ(collect.playCount(), 5);

  // This site takes eight wood and eight stone and no iron, so the visit uses up exactly what is
  // carried, with one particle burst for each piece delivered.
  carry(8, 8, 0);
  touchSite(1);
  EXPECT_TRUE(hit.isPlaying());
  EXPECT_EQ(hit.clip, "construct_hammer");
  // The wait ends at the completion burst, not at the end of the visit, because the completion
  // clip is cut off by then and could not be seen playing.
  ASSERT_TRUE(game->runUntil([&] { return finished.playCount() == 1; }, 5.0f));
  EXPECT_EQ(woodBurst.playCount(), 8);
  const eng::Vec3 above = player().transform().position() + eng::Vec3{0, 2, 0};
  EXPECT_NEAR(glm::length(object("hitParticleParent").transform().position() - above), 0.0f, 0.05f);
  EXPECT_EQ(stoneBurst.playCount(), 8);
  EXPECT_EQ(hit.clip, "construct_complete");
  EXPECT_TRUE(hit.isPlaying());
  // The burst sits at a fixed offset from the building: 14 up and 7 towards the front, which is
  // the negative z side.
  const eng::Vec3 b = part(1, "building").transform().position();
  EXPECT_NEAR(glm::length(finished.transform().position() - (b + eng::Vec3{0, 14, -7})), 0.0f, 1e-3f);
  ASSERT_TRUE(game->runUntil([&] { return !site(1).visitRunning(); }, 5.0f));
  EXPECT_FALSE(hit.isPlaying()) << "the end of the visit cuts the completion clip";
}

// --- the gift ---

TEST_F(PresentationTest, TheFirstGiftComesAfterAMinuteForThreeSecondsThenEveryTenSeconds) {
  openScene();
  const double start = gameTime();
  // The limit is twice the expected wait, so a late gift is still reached and fails on the
  // measured time below.
  ASSERT_TRUE(game->runUntil([&] { return giftButton().activeSelf(); }, 120.0f));
  EXPECT_NEAR(gameTime() - start, 60.0, 0.05);
  std::vector<std::string> shown;
  const double shownAt = gameTime();
  game->frame();  // the countdown is written from the gift's first tick on
  // The 20 s bound ends the loop if the gift never hides. Only changes of the text are kept, so
  // many frames showing the same second leave one entry.
  while (giftButton().activeSelf() && gameTime() - shownAt < 20.0) {
    if (shown.empty() || shown.back() != countdown()) shown.push_back(countdown());
    game->frame();
  }
  EXPECT_NEAR(gameTime() - shownAt, 3.0, 0.05);
  // Whole seconds are rounded down: just after the start of 3 s the text already reads 2, and "3"
  // is not seen.
  EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "0"}));

  // The next minute runs from the hiding, not from the last appearance. This second gift then
  // stays for 10 s, and its countdown opens on 9 by the same rounding.
  const double hiddenAt = gameTime();
  ASSERT_TRUE(game->runUntil([&] { return giftButton().activeSelf(); }, 120.0f));
  EXPECT_NEAR(gameTime() - hiddenAt, 60.0, 0.05);
  game->frame();
  EXPECT_EQ(countdown(), "9");
  const double secondAt = gameTime();
  ASSERT_TRUE(game->runUntil([&] { return !giftButton().activeSelf(); }, 30.0f));
  EXPECT_NEAR(gameTime() - secondAt, 10.0, 0.05);
}

TEST_F(PresentationTest, AWatchedGiftAddsOneCapacityOfItsMaterial) {
  openScene();
  carry(5, 5, 5);
  ASSERT_TRUE(game->runUntil([&] { return giftButton().activeSelf(); }, 120.0f));
  const std::string type = gifts().videoType;
  // Which material is offered is not fixed, so the expectations are derived from the type. An
  // unknown type would fall through to iron here, which the next line catches.
  const int kind = type == "constructWood" ? 0 : type == "constructStone" ? 1 : 2;
  ASSERT_TRUE(type == "constructWood" || type == "constructStone" || type == "constructIron") << type;
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(giftButton().child(i)->activeSelf(), static_cast<int>(i) == kind);
  EXPECT_EQ(text((std::string(kind == 0 ? "wood" : kind == 1 ? "stone" : "iron") + "GiftAmount").c_str()), "20");

  ASSERT_TRUE(press("rewardedGiftButton"));
  EXPECT_FALSE(object("popupVideo").activeSelf()) << "the gift plays its video without the offer popup";
  // The pause flag shows that the advert is running, and the advert can be ended with its reward
  // only after that.
  ASSERT_TRUE(game->runUntil([&] { return shell::AdsManager::isGamePaused; }, 2.0f));
  game->ads().endAdvertWithReward();
  ASSERT_TRUE(game->runUntil([&] { return !shell::AdsManager::isGamePaused; }, 2.0f));
  game->frames(2);

  const int totals[] = {coins().GetWood(), coins().GetStone(), coins().GetIron()};
  // The reward is the capacity of 20 on top of the 5 carried. The resulting 25 is over the
  // capacity and is not cut back to it.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(totals[k], k == kind ? 25 : 5) << "material " << k;
  EXPECT_FALSE(giftButton().activeSelf());
  // Still counted as shown until 10 s of countdown have passed unseen, then 60 s to the next.
  const double paidAt = gameTime();
  ASSERT_TRUE(game->runUntil([&] { return giftButton().activeSelf(); }, 120.0f));
  EXPECT_NEAR(gameTime() - paidAt, 70.0, 0.1);
}

TEST_F(PresentationTest, EachMaterialsVideoPaysThatMaterialOnlyAboveItsCapacity) {
  openScene();
  coins().SetCapacity(10);  // capacities 30
  struct Case {
    eng::Channel<>* watched;
    int wood, stone, iron;
  };
  // The watched material gets the raised capacity of 30 on top of its 5, giving 35, and the other
  // two keep their 5. Raising the channel directly leaves the advert out.
  const Case cases[] = {{&shell::PopupVideo::OnWoodVideoWatched, 35, 5, 5},
                        {&shell::PopupVideo::OnStoneVideoWatched, 5, 35, 5},
                        {&shell::PopupVideo::OnIronVideoWatched, 5, 5, 35}};
  for (const Case& c : cases) {
    carry(5, 5, 5);
    c.watched->raise();
    EXPECT_EQ(coins().GetWood(), c.wood);
    EXPECT_EQ(coins().GetStone(), c.stone);
    EXPECT_EQ(coins().GetIron(), c.iron);
  }
}

TEST_F(PresentationTest, AGiftPressWithoutAVideoDoesNothingAndTheGiftStays) {
  openScene();
  ASSERT_TRUE(game->runUntil([&] { return giftButton().activeSelf(); }, 120.0f));
  // Videos run out only once the gift is up, so the press alone meets the lack of one. Ten frames
  // are well short of the first gift's 3 s, so it cannot have hidden by itself.
  game->ads().setRewardedAvailable(false);
  const int totals = coins().GetWood() + coins().GetStone() + coins().GetIron();
  ASSERT_TRUE(press("rewardedGiftButton"));
  game->frames(10);
  EXPECT_FALSE(shell::AdsManager::isGamePaused);
  EXPECT_TRUE(giftButton().activeSelf());
  EXPECT_EQ(coins().GetWood() + coins().GetStone() + coins().GetIron(), totals);
}

TEST_F(PresentationTest, EveryVisitCountsItsOwnGiftAndOnlyItsOwnManagerAnswersTheButton) {
  openScene();
  // Half the wait passes in the first visit. A countdown carried over would bring the gift after
  // 30 s of the second visit instead of 60.
  game->seconds(30.0f);
  reopenScene();
  const double start = gameTime();
  ASSERT_TRUE(game->runUntil([&] { return giftButton().activeSelf(); }, 120.0f));
  EXPECT_NEAR(gameTime() - start, 60.0, 0.1);
  std::vector<std::string> offers;
  // The channel is shared by the managers of both visits, so one left alive from the first would
  // add a second offer. The subscription has to stay in scope for the press to be recorded.
  eng::Subscription s =
      ConstructRewardedAdManager::OnPopupOpened.join([&](const std::string& t) { offers.push_back(t); });
  ASSERT_TRUE(press("rewardedGiftButton"));
  EXPECT_EQ(offers.size(), 1u) << "the first visit's manager is gone";
}

}  // namespace
}  // namespace construction::testing
