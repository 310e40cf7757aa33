/*
 * Repairs are bought through the popup, and the effects are checked in the save, the coins and the
 * rooms on screen. The save holds a string of fifteen flags, where item i of room r has position r
 * * 5 + i - 1, and a count of purchases; five open the second room and ten the third. Tests put
 * saved values in the store before openScene(), then tap a place and press the buy button. A
 * purchase is saved at once but shown over about a second and a half, in which taps are ignored,
 * so runs of purchases go through buy(), which waits that time out.
 */
#include <limits>

#include "shell/button_feedback.h"
#include "tests/games/decoration/decoration_fixture.h"

namespace decoration::testing {
namespace {

TEST_F(DecorationTest, FreshInstallShowsFifteenBrokenPlacesAndOnlyTheFirstRoomOpen) {
  openScene();
  EXPECT_EQ(store().getString("activatedObjects"), "000000000000000");
  // The key is checked apart from its value, to tell a zero that was saved from a mere default.
  EXPECT_TRUE(store().hasKey("activedObjCount"));
  EXPECT_EQ(store().getInt("activedObjCount"), 0);
  // activeSelf reads an object's own switch, so the places of the two rooms that are switched off
  // can be checked as well.
  for (int r = 0; r < 3; ++r)
    for (int i = 1; i <= 5; ++i) {
      EXPECT_FALSE(finishedItem(r, i).activeSelf()) << r << "/" << i;
      EXPECT_TRUE(marker(r, i).activeSelf()) << r << "/" << i;
      EXPECT_TRUE(tappable(r, i)) << r << "/" << i;
    }
  EXPECT_FALSE(locked(0));
  EXPECT_TRUE(locked(1));
  EXPECT_TRUE(locked(2));
  EXPECT_TRUE(room(0).activeSelf());
  EXPECT_FALSE(room(1).activeSelf());
  EXPECT_FALSE(room(2).activeSelf());
  EXPECT_FALSE(popupShown()) << "the menu shows the popup for the load; the scene hides it";
  EXPECT_TRUE(shown("roomSelectPanel"));
}

// Every place of every room, tapped where a child sees it, opens the popup
// with its own picture; closing makes the room tappable again.
TEST_F(DecorationTest, EveryPlaceOpensThePopupWithItsPictureAndClosingReleasesTheRoom) {
  // The count alone opens the rooms. No flag is set, so all fifteen places are still broken and
  // can be tapped.
  store().setInt("activedObjCount", 10);  // all rooms open
  openScene();
  for (int r = 0; r < 3; ++r) {
    ASSERT_TRUE(press(std::to_string(r).c_str()));
    for (int i = 1; i <= 5; ++i) {
      SCOPED_TRACE("room " + std::to_string(r) + " item " + std::to_string(i));
      tap(r, i);
      ASSERT_TRUE(popupShown());
      EXPECT_EQ(manager()->touchedObj.get(), &place(r, i));
      // The position runs across the rooms: item 3 of room 2 gives 2 * 5 + 3 - 1 = 12.
      EXPECT_EQ(iconsShown(), std::to_string(r * 5 + i - 1));
      // The loop includes the tapped place itself: the whole room is untappable while the popup is
      // open.
      for (int other = 1; other <= 5; ++other) EXPECT_FALSE(tappable(r, other));
      ASSERT_TRUE(press("closeButton"));
      EXPECT_FALSE(popupShown());
      EXPECT_EQ(iconsShown(), "");
      for (int other = 1; other <= 5; ++other) EXPECT_TRUE(tappable(r, other));
    }
  }
  EXPECT_EQ(store().getString("activatedObjects"), "000000000000000");
  EXPECT_EQ(coins(), 0);
}

// The back key closes the repair popup (buying nothing), and with no popup
// open it goes home.
TEST_F(DecorationTest, TheBackKeyClosesTheRepairPopupThenGoesHome) {
  // The coins would pay for a repair, so an unchanged 500 shows that closing bought nothing.
  giveCoins(500);
  openScene();
  ASSERT_TRUE(press("0"));
  tap(0, 2);
  ASSERT_TRUE(popupShown());
  world().input().pressBack();
  game->frames(2);
  EXPECT_FALSE(popupShown());
  EXPECT_TRUE(tappable(0, 2)) << "the room is released as by the close button";
  EXPECT_EQ(coins(), 500);
  // The first press is used up by the popup and must not also leave the scene.
  ASSERT_EQ(world().activeSceneIndex(), 7);

  world().input().pressBack();
  ASSERT_TRUE(game->runUntil([&] { return world().activeSceneIndex() == 1; }, 2.0f));
  EXPECT_EQ(store().getString("activatedObjects"), "000000000000000");
}

TEST_F(DecorationTest, BuyingItemThreeOfTheSecondRoomSavesPositionSevenAndRevealsIt) {
  store().setInt("activedObjCount", 5);
  openScene();
  ASSERT_TRUE(press("1"));
  ASSERT_TRUE(room(1).activeSelf());
  giveCoins(kPrice);  // exactly the price
  tap(1, 3);
  ASSERT_TRUE(press("buyButton"));

  // Room 1, item 3 is position 1 * 5 + 3 - 1 = 7, the eighth character.
  EXPECT_EQ(store().getString("activatedObjects"), "000000010000000");
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(text("goldText"), "0");
  // The count goes on from the saved 5. Counted anew from the flags it would be 1.
  EXPECT_EQ(store().getInt("activedObjCount"), 6);
  EXPECT_EQ(designEvents("DecorationItemBuyEvent"), 1);
  EXPECT_FALSE(popupShown());
  EXPECT_EQ(iconsShown(), "");
  EXPECT_FALSE(tappable(1, 3));
  EXPECT_TRUE(tappable(1, 2)) << "the room's other places are released";
  EXPECT_EQ(sound().clip, "decoration/button_hit");

  game->seconds(0.1f);
  EXPECT_FALSE(finishedItem(1, 3).activeSelf()) << "the reveal comes 0.2 s after the purchase";
  EXPECT_TRUE(marker(1, 3).activeSelf());
  // This makes 0.25 s since the purchase, just past the reveal, so the item is caught while still
  // small.
  game->seconds(0.15f);
  EXPECT_TRUE(finishedItem(1, 3).activeSelf());
  EXPECT_FALSE(marker(1, 3).activeSelf());
  EXPECT_EQ(effect(1, 3, 1).playCount(), 1);
  EXPECT_LT(finishedItem(1, 3).transform().localScale().x, 1.0f) << "it grows";
  game->seconds(0.5f);
  EXPECT_EQ(sound().clip, "decoration/item_created") << "played when the item has grown";
  // Both sounds play on one source: the button's at the purchase and this one 0.75 s later at the
  // latest. The clip names only the last, so the count shows that neither was dropped or repeated.
  EXPECT_EQ(sound().playCount(), 2);
  EXPECT_EQ(effect(1, 3, 2).playCount(), 0);
  game->seconds(0.8f);  // 1.55 s after the purchase
  EXPECT_EQ(effect(1, 3, 2).playCount(), 1);
  EXPECT_FALSE(manager()->isProgress);
  EXPECT_EQ(finishedItem(1, 3).transform().localScale(), eng::Vec3{1.0f}) << "the punch ends where it began";
}

// The press still sounds, once: the soft "no" of a refused purchase (the
// button's own sound gives way to it).
TEST_F(DecorationTest, TooFewCoinsChangeNothingButThePressSaysNo) {
  openScene();
  giveCoins(kPrice - 1);
  tap(0, 2);
  ASSERT_TRUE(press("buyButton"));
  // Two seconds outlast the whole showing of a purchase, so a reveal or sound wrongly started by
  // the refusal would have appeared by now.
  game->seconds(2.0f);
  EXPECT_TRUE(popupShown()) << "the popup stays open";
  EXPECT_EQ(iconsShown(), "1");
  EXPECT_EQ(coins(), kPrice - 1);
  EXPECT_EQ(store().getString("activatedObjects"), "000000000000000");
  EXPECT_EQ(store().getInt("activedObjCount"), 0);
  EXPECT_EQ(designEvents("DecorationItemBuyEvent"), 0);
  EXPECT_FALSE(finishedItem(0, 2).activeSelf());
  EXPECT_FALSE(manager()->isProgress);
  EXPECT_EQ(sound().playCount(), 0);
  EXPECT_EQ(world().findComponent<shell::ButtonFeedback>()->refusedSource.get()->playCount(), 1);
}

TEST_F(DecorationTest, TapsInTheSecondAndAHalfAfterAPurchaseAreIgnored) {
  openScene();
  giveCoins(2 * kPrice);
  tap(0, 1);
  ASSERT_TRUE(press("buyButton"));
  const double purchase = world().time().time;
  // Waits are measured from the purchase and not from the previous tap, so the frames the taps use
  // do not add up. The tap goes to a place not yet bought, because the bought one would stay shut
  // whatever the time.
  auto tapAfter = [&](double seconds) {
    ASSERT_TRUE(game->runUntil([&] { return world().time().time - purchase >= seconds; }, 3.0f));
    tap(0, 2);
  };
  for (double at : {0.1, 0.8, 1.4}) {
    tapAfter(at);
    EXPECT_FALSE(popupShown()) << "tap " << at << " s after the purchase";
  }
  tapAfter(1.55);
  EXPECT_TRUE(popupShown()) << "taps are accepted again once the purchase has been shown";
  EXPECT_EQ(manager()->touchedObj.get(), &place(0, 2));
}

TEST_F(DecorationTest, FifthAndTenthPurchasesOpenTheRoomsAtOnce) {
  openScene();
  giveCoins(10 * kPrice);
  for (int i = 1; i <= 5; ++i) {
    // Checked before the purchase, so the last round still finds the room locked with four items.
    EXPECT_TRUE(locked(1)) << "before purchase " << i;
    buy(0, i);
  }
  EXPECT_FALSE(locked(1));
  EXPECT_TRUE(locked(2));
  ASSERT_TRUE(press("1"));
  ASSERT_TRUE(room(1).activeSelf());
  for (int i = 1; i <= 5; ++i) {
    // Pressing a locked room's button must leave the current room showing. It is tried with five
    // to nine items bought, each count short of ten.
    ASSERT_TRUE(press("2"));
    EXPECT_TRUE(room(1).activeSelf()) << "the third room stays shut with " << 4 + i << " items";
    EXPECT_TRUE(locked(2));
    buy(1, i);
  }
  EXPECT_FALSE(locked(2));
  ASSERT_TRUE(press("2"));
  EXPECT_TRUE(room(2).activeSelf());
  EXPECT_FALSE(room(1).activeSelf());
  EXPECT_EQ(store().getString("activatedObjects"), "111111111100000");
  EXPECT_EQ(store().getInt("activedObjCount"), 10);
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(designEvents("DecorationItemBuyEvent"), 10);
}

// With itemsBought saved, pressing button must leave roomShown as the one active room. For a
// locked room that is room 0, where the scene opens.
struct RoomCase {
  int itemsBought;
  int button;
  int roomShown;
};

class RoomButtons : public DecorationTest, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(RoomButtons, OpenOnlyTheRoomsTheCountHasReached) {
  const RoomCase c = GetParam();
  store().setInt("activedObjCount", c.itemsBought);
  openScene();
  ASSERT_TRUE(press(std::to_string(c.button).c_str()));
  for (int r = 0; r < 3; ++r) EXPECT_EQ(room(r).activeSelf(), r == c.roomShown) << "room " << r;
  EXPECT_EQ(locked(1), c.itemsBought < 5);
  EXPECT_EQ(locked(2), c.itemsBought < 10);
}

// The cases sit on both sides of each threshold: 4 and 5 for the second room, 9 and 10 for the
// third. With all 15 bought, a button still leads to its own room and not to the last one.
INSTANTIATE_TEST_SUITE_P(Decoration, RoomButtons,
                         ::testing::Values(RoomCase{0, 0, 0}, RoomCase{4, 1, 0}, RoomCase{5, 1, 1}, RoomCase{9, 2, 0},
                                           RoomCase{10, 2, 2}, RoomCase{15, 1, 1}));

// A damaged count (negative, far too large) never keeps rooms locked for
// good: what is unlocked follows the items bought, and the count read is
// the nearest sound one.
TEST_F(DecorationTest, ADamagedSavedCountNeverKeepsTheRoomsLocked) {
  // Counting up from the smallest integer would never reach five in play. It has to be read as 0,
  // so that five purchases save 5.
  store().setInt("activedObjCount", std::numeric_limits<int32_t>::min());
  openScene();
  giveCoins(5 * kPrice);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_TRUE(locked(1)) << i;
    buy(0, i);
  }
  EXPECT_FALSE(locked(1)) << "the fifth purchase opens the second room";
  ASSERT_TRUE(press("1"));
  EXPECT_TRUE(room(1).activeSelf());
  EXPECT_EQ(store().getInt("activedObjCount"), 5);
}

TEST_F(DecorationTest, TheRoomsFollowTheItemsFlaggedBoughtWhateverTheCountSays) {
  store().setInt("activedObjCount", -7);
  // Twelve flags are past the ten that the third room needs, while the count of -7 would by itself
  // open nothing.
  store().setString("activatedObjects", "111111111111000");  // twelve bought
  openScene();
  EXPECT_FALSE(locked(2));
  ASSERT_TRUE(press("2"));
  EXPECT_TRUE(room(2).activeSelf());
}

TEST_F(DecorationTest, AReopenedSceneShowsBoughtItemsFullSizeAndUntappable) {
  openScene();
  giveCoins(2 * kPrice);
  buy(0, 2);
  buy(0, 5);
  tap(0, 4);  // the popup is open when the child goes home
  ASSERT_TRUE(popupShown());
  goHome();
  openScene();

  for (int i : {2, 5}) {
    EXPECT_TRUE(finishedItem(0, i).activeSelf()) << i;
    // Full size right after opening means the item is simply shown, without growing again as it
    // does after a purchase.
    EXPECT_EQ(finishedItem(0, i).transform().localScale(), eng::Vec3{1.0f}) << i;
    EXPECT_FALSE(marker(0, i).activeSelf()) << i;
    EXPECT_FALSE(tappable(0, i)) << i;
    tap(0, i);
    EXPECT_FALSE(popupShown()) << "a finished item is not for sale again";
  }
  EXPECT_FALSE(finishedItem(0, 1).activeSelf());
  tap(0, 3);
  ASSERT_TRUE(popupShown());
  // Item 3 has position 2. A picture left from the popup that was open on leaving, item 4 at
  // position 3, would make this "2,3".
  EXPECT_EQ(iconsShown(), "2") << "no picture is left over from the last visit";
  ASSERT_TRUE(press("closeButton"));
  EXPECT_FALSE(tappable(0, 2)) << "closing the popup does not release bought places";
  EXPECT_TRUE(tappable(0, 3));
}

// With the popup open a room button still works; a tap in the other room must
// not take over the popup, or the first room would stay switched off.
TEST_F(DecorationTest, APlaceInAnotherRoomWaitsUntilThePopupIsClosed) {
  store().setInt("activedObjCount", 5);
  openScene();
  tap(0, 1);
  ASSERT_TRUE(popupShown());
  ASSERT_TRUE(press("1"));
  tap(1, 2);
  // The popup keeps the place it was opened for. Had the tap replaced it, closing would release
  // the second room, and the first room's places checked below would stay untappable.
  EXPECT_EQ(manager()->touchedObj.get(), &place(0, 1));
  EXPECT_EQ(iconsShown(), "0");
  ASSERT_TRUE(press("closeButton"));
  ASSERT_TRUE(press("0"));
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(tappable(0, i)) << i;
  tap(0, 4);
  EXPECT_TRUE(popupShown());
}

}  // namespace
}  // namespace decoration::testing
