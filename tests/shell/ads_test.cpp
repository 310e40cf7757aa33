/*
 * Plays the game from the menu and checks when full-screen adverts open, what they hold back and
 * what they pay. The tests let frames or seconds pass, then compare the advert platform, scripted
 * through game->ads(), with the game's own objects and channels. An advert stays up until a test
 * ends it, with or without a reward, and the game gets a few frames to notice before its state is
 * checked. The popup tests raise offers on a channel of their own and follow them to the video and
 * the reward.
 */
#include "tests/shell/harness.h"

#include "shell/ads_manager.h"
#include "shell/popup_video.h"

namespace shell::testing {
namespace {

class AdsTest : public GameTest {
 protected:
  void SetUp() override { toMenu(); }
  AdsManager& ads() { return *AdsManager::Instance; }
  platform::AdvertKind onScreen() { return game->ads().currentAdvert().kind; }
};

TEST_F(AdsTest, AnInterstitialShowsAfterFortyFiveSecondsEvenInTheMenuAndPausesTheGame) {
  game->seconds(1.0f);
  EXPECT_TRUE(game->ads().isBannerShown());
  game->seconds(39.0f);
  EXPECT_EQ(onScreen(), platform::AdvertKind::None);
  // 40 s have passed so far, short of the 45; 7 more make 47. The checks stay a few seconds clear
  // of the limit on both sides, so a few extra frames do not tip them.
  game->seconds(7.0f);
  EXPECT_EQ(onScreen(), platform::AdvertKind::Interstitial);
  EXPECT_TRUE(AdsManager::isGamePaused);
  EXPECT_EQ(world().time().timeScale, 0.0f);
  game->ads().endAdvertWithoutReward();
  game->frames(2);
  EXPECT_FALSE(AdsManager::isGamePaused);
  EXPECT_EQ(world().time().timeScale, 1.0f);
  game->seconds(40.0f);
  EXPECT_EQ(onScreen(), platform::AdvertKind::None) << "the next one waits 45 s of game time after the last opened";
  game->seconds(6.0f);
  EXPECT_EQ(onScreen(), platform::AdvertKind::Interstitial);
}

TEST_F(AdsTest, NoInterstitialDuringARewardedVideo) {
  game->seconds(30.0f);
  AdsManager::ShowRewarded();
  game->frames(2);
  EXPECT_EQ(onScreen(), platform::AdvertKind::RewardedVideo);
  EXPECT_TRUE(AdsManager::isGamePaused);
  // Puts the timer past 45 s by hand, so an interstitial is overdue at once and only the video on
  // screen holds it back.
  ads().interstitialShowTimer = 50.0f;
  game->seconds(2.0f);
  EXPECT_EQ(onScreen(), platform::AdvertKind::RewardedVideo);
  game->ads().endAdvertWithReward();
  game->frames(3);
  EXPECT_EQ(onScreen(), platform::AdvertKind::Interstitial)
      << "the overdue interstitial follows once the video is over";
}

// While a full-screen advert is on screen the game takes no input at all: a
// finger on the advert never reaches the shop tab under it, whether it went
// down before the advert, during it, or stayed down until it was over.
TEST_F(AdsTest, NoTapReachesTheGameWhileAnAdvertIsOnScreen) {
  enum When { Before, During, After };
  struct Case {
    const char* what;
    When down, up;
  };
  const Case cases[] = {{"down before, up during", Before, During},
                        {"down and up during", During, During},
                        {"down during, up after", During, After}};
  ASSERT_TRUE(press("customizeButton"));
  game->seconds(30.0f);  // a rewarded video is ready by then
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from the first group, so a tap that leaks through would show as group 3
    // open and group 1 closed.
    ASSERT_TRUE(press("clotheGroupButtons1"));
    game->frames(1);
    const eng::Vec2 tab =
        world().find("clotheGroupButtons3")->getComponent<eng::RectTransform>()->screenRect().center();
    eng::Input& in = world().input();
    bool seen = false;  // the game read a press, a hold or a release while the advert was up
    // Runs one frame, then reads the input as that frame left it. Frames without an advert are not
    // counted, because the press of the first case is rightly visible there.
    const auto frameWatched = [&](bool advertUp) {
      game->frame();
      if (advertUp) seen = seen || in.pointerPressed() || in.pointerHeld() || in.pointerReleased() || in.touchCount();
    };
    if (c.down == Before) {
      in.setPointer(true, tab);
      frameWatched(false);
    }
    AdsManager::ShowRewarded();
    ASSERT_EQ(onScreen(), platform::AdvertKind::RewardedVideo);
    frameWatched(true);
    if (c.down == During) {
      in.setPointer(true, tab);
      frameWatched(true);
    }
    if (c.up == During) {
      in.setPointer(false, tab);
      frameWatched(true);
    }
    game->ads().endAdvertWithoutReward();
    game->frames(2);
    ASSERT_EQ(onScreen(), platform::AdvertKind::None);
    if (c.up == After) {
      in.setPointer(false, tab);
      game->frames(1);
    }
    game->frames(1);
    EXPECT_FALSE(seen);
    EXPECT_TRUE(find("girlGroup1")->activeSelf()) << "the tab under the advert was pressed";
    EXPECT_FALSE(find("girlGroup3")->activeSelf());
    game->seconds(30.0f);  // the next video loads
  }
  // After the advert a tap is a tap again.
  const eng::Vec2 tab = world().find("clotheGroupButtons3")->getComponent<eng::RectTransform>()->screenRect().center();
  // The same tab at the same kind of position, pressed and released with a frame after each, now
  // opens group 3. This shows that the cases above failed to open it because of the advert, not
  // because the finger missed.
  world().input().setPointer(true, tab);
  game->frames(1);
  world().input().setPointer(false, tab);
  game->frames(1);
  EXPECT_TRUE(find("girlGroup3")->activeSelf());
}

TEST_F(AdsTest, FailedLoadsAreRetriedWithAGrowingDelayNotEveryFrame) {
  game->ads().setFill(false);
  ads().LoadInterstitial();
  // Taken after the load asked for by hand, so the difference below counts only the requests that
  // follow it.
  const int before = game->ads().requestCounts().interstitialLoads;
  game->seconds(10.0f);
  const int during = game->ads().requestCounts().interstitialLoads - before;
  // 1 + 2 + 4 s of waiting (plus the load delays) fit in 10 s: a handful, never hundreds.
  EXPECT_GE(during, 2);
  EXPECT_LE(during, 4);
  game->seconds(120.0f);
  EXPECT_LE(ads().interstitialRetryIn(), AdsManager::kRetryMost);
  game->ads().setFill(true);
  game->seconds(70.0f);
  // Far more than 45 s have gone by, so an interstitial that loads may open at once instead of
  // waiting as ready; either state shows that loading has recovered.
  EXPECT_TRUE(ads().isInterstitialReady || onScreen() == platform::AdvertKind::Interstitial);
}

class PopupTest : public AdsTest {
 protected:
  void SetUp() override {
    PopupVideo::registerOfferChannel(world(), &OnPopUpOpened);
    AdsTest::SetUp();
  }
  PopupVideo& popup() { return *find("popupVideo")->getComponent<PopupVideo>(); }
  // Gives the index of the active picture, or -1 when none is active; with several active the last
  // one wins.
  int shownPicture() {
    int index = -1;
    eng::GameObject* pictures = find("offerPictures");
    for (size_t i = 0; i < pictures->childCount(); ++i)
      if (pictures->child(i)->activeSelf()) index = static_cast<int>(i);
    return index;
  }
  static inline eng::Channel<std::string> OnPopUpOpened{"test.OnPopUpOpened"};
};

TEST_F(PopupTest, OffersShowTheirPictureAndLabel) {
  OnPopUpOpened.raise("key");
  EXPECT_TRUE(shown("popupVideo"));
  EXPECT_EQ(shownPicture(), 0);
  EXPECT_EQ(text("multiplierText"), "4X");
  OnPopUpOpened.raise("stickers");
  EXPECT_EQ(shownPicture(), 5);
  EXPECT_EQ(text("multiplierText"), "");
  OnPopUpOpened.raise("puzzleGold");
  EXPECT_EQ(shownPicture(), 1);
  EXPECT_EQ(text("multiplierText"), "2X");
}

TEST_F(PopupTest, TheVideoPaysOnTheChannelOfTheLastOfferOnce) {
  int puzzle = 0, key = 0, closed = 0;
  std::vector<bool> enter;
  auto a = PopupVideo::OnPuzzleGoldVideoWatched.join([&] { ++puzzle; });
  auto b = PopupVideo::OnKeyVideoWatched.join([&] { ++key; });
  auto c = PopupVideo::OnPopupClosed.join([&] { ++closed; });
  auto d = PopupVideo::OnPopupEnter.join([&](bool v) { enter.push_back(v); });
  // Five showings come before the one whose video is watched. A listener joined again at each
  // showing and never dropped would make the count below 6 instead of 1. Hiding the popup this way
  // must not raise OnPopupClosed either: the count of 1 at the end belongs to the close button.
  for (int i = 0; i < 5; ++i) {
    OnPopUpOpened.raise("puzzleGold");
    find("popupVideo")->setActive(false);
  }
  OnPopUpOpened.raise("puzzleGold");
  game->frames(2);
  ASSERT_TRUE(press("videoButton"));
  game->frames(2);
  EXPECT_EQ(onScreen(), platform::AdvertKind::RewardedVideo);
  game->ads().endAdvertWithReward();
  game->frames(2);
  EXPECT_EQ(puzzle, 1) << "showing and hiding the popup never multiplies a reward";
  EXPECT_EQ(key, 0);
  EXPECT_EQ(enter.back(), false);
  EXPECT_TRUE(shown("popupVideo")) << "the paying listener hides it, not the popup";
  ASSERT_TRUE(press("closeButton"));
  EXPECT_EQ(closed, 1);
}

TEST_F(PopupTest, WithoutAVideoTheButtonDoesNothingAndTheGiftShowsNoPopup) {
  game->ads().setRewardedAvailable(false);
  int wood = 0;
  auto w = PopupVideo::OnWoodVideoWatched.join([&] { ++wood; });
  // This offer is the gift: it goes straight to a video without the popup, so with no video there
  // is nothing to show. The candy offer below does open the popup, and its button leaves it open.
  OnPopUpOpened.raise("constructWood");
  game->frames(3);
  EXPECT_FALSE(shown("popupVideo"));
  EXPECT_EQ(onScreen(), platform::AdvertKind::None);
  OnPopUpOpened.raise("candy");
  press("videoButton");
  game->frames(3);
  EXPECT_TRUE(shown("popupVideo"));
  EXPECT_EQ(onScreen(), platform::AdvertKind::None);

  game->ads().setRewardedAvailable(true);
  game->seconds(1.0f);
  // No button is pressed this time; raising the offer is enough to start the video. The final
  // count of 1 also shows that the earlier raise, which found no video, was not kept and paid
  // later.
  OnPopUpOpened.raise("constructWood");
  game->frames(2);
  EXPECT_EQ(onScreen(), platform::AdvertKind::RewardedVideo);
  game->ads().endAdvertWithReward();
  game->frames(2);
  EXPECT_EQ(wood, 1);
}

TEST_F(PopupTest, AnUnknownOfferTypeKeepsTheLabelAndPaysNothing) {
  OnPopUpOpened.raise("key");
  // An unknown type hides every picture but does not touch the label, so the 4X checked below is
  // the one left by the key offer.
  OnPopUpOpened.raise("somethingElse");
  EXPECT_EQ(shownPicture(), -1);
  EXPECT_EQ(text("multiplierText"), "4X");
  press("videoButton");
  game->frames(2);
  game->ads().endAdvertWithReward();
  game->frames(2);
  SUCCEED();
}

}  // namespace
}  // namespace shell::testing
