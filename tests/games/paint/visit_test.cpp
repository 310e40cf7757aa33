// A visit at a table: the set-back, what hides and comes back, picks and
// their exits, locked items and their popup, and what a visit refuses.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/joystick.h"
#include "paint_fixture.h"
#include "shell/popup_video.h"

namespace paint::testing {
namespace {

// Walks the character into tables and taps items, offers and the HUD, checking what a visit
// changes and when it gives things back. SetUp opens the scene, so a test that needs another saved
// state has to go home and open it again. A contact with free hands starts a visit and sets the
// table's `isTableCollided`, which stays true through refused taps and closed offers until an item
// is picked. While an offer shows, `isPopUp` makes the table ignore taps. Delays are measured on
// the game clock from the recorded contact or from the tap.
class PaintVisitTest : public PaintTest {
 protected:
  void SetUp() override {
    PaintTest::SetUp();
    openScene();
  }
  // All three must hold: an active button may still have its picture switched off or refuse
  // clicks.
  bool photoButtonUsable() {
    eng::GameObject& photo = object("takePhotoButton");
    auto* image = photo.getComponent<eng::Image>();
    return photo.activeInHierarchy() && image->enabled() && photo.getComponent<eng::Button>()->canClick();
  }
};

TEST_F(PaintVisitTest, TheCharacterIsSetBackFromWhereItStandsSevenTenthsOfASecondAfterTheContact) {
  Recorder<bool> visits(BaseCollision::OnGlobalCollisionEnter, world());
  walkInto("paintTable");
  ASSERT_EQ(visits.count(), 1u);
  // Taken from the recorder, which notes the clock at the raise itself, so frames played by the
  // walk do not shift the times below.
  const double contact = visits.times[0];
  // Moved meanwhile (the set-back starts from where it stands then).
  const eng::Vec3 moved = entry("paintTable") + eng::Vec3{0.5f, 0.0f, -0.1f};
  // Standing 0.5 off the entry tells the two starting points apart: a set-back worked out from the
  // contact place would not move the character by the full 2 in x and -1 in z.
  teleport(moved);
  // Stops at 0.65 s and 0.72 s enclose the set-back at 0.7 s, so the position is read just before
  // and just after it.
  game->runUntil([&] { return world().time().time >= contact + 0.65; }, 1.0f);
  const eng::Vec3 before = playerAt();
  EXPECT_NEAR(before.x, moved.x, 0.01f);
  game->runUntil([&] { return world().time().time >= contact + 0.72; }, 1.0f);
  const eng::Vec3 after = playerAt();
  EXPECT_NEAR(after.x - before.x, 2.0f, 0.01f);
  EXPECT_NEAR(after.z - before.z, -1.0f, 0.01f);
  EXPECT_NEAR(after.y, before.y, 0.05f) << "its height is kept";
  game->seconds(1.0f);
  EXPECT_EQ(visits.count(), 1u) << "set back outside every table's volume: no new visit";
}

TEST_F(PaintVisitTest, AVisitHidesTheJoystickAndThePhotoButtonAndAPickBringsThemBackAtItsExit) {
  store().setInt("sprayCandy", 10);
  // The scene from SetUp loaded with the spray area closed; reopening it reads the full price just
  // saved.
  goHome();
  openScene();
  const struct {
    const char* table;
    std::function<eng::GameObject&()> item;
    float exitSeconds;
  } cases[] = {
      {"paintTable", [this]() -> eng::GameObject& { return pot(2); }, 3.0f},
      {"stickerTable", [this]() -> eng::GameObject& { return sticker(3); }, 2.0f},
      {"sprayTable", [this]() -> eng::GameObject& { return can(2); }, 2.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    // Frees the hands after the pick of the case before; otherwise the next table would refuse the
    // visit.
    TableSelectionData::of(world()).isPlayerFull = false;
    ASSERT_TRUE(joystickShown());
    ASSERT_TRUE(photoButtonUsable());
    visit(c.table);
    EXPECT_FALSE(joystickShown());
    EXPECT_FALSE(photoButtonUsable());
    EXPECT_FALSE(object("photoBolt").getComponent<eng::Image>()->enabled()) << "the button's pictures go too";
    EXPECT_LT(glm::length(cameraAt() - component<ItemTable>(c.table)->tableCameraPosition), 0.05f);

    tapOn(c.item());
    const double tapped = world().time().time;
    // The tap alone does not fill the hands: the pick is checked as carried only when the exit has
    // ended.
    EXPECT_FALSE(carrying());
    // The joystick's return marks the end of the exit; the limit of 4 s leaves room beyond the
    // longest one, 3 s at the paint table.
    ASSERT_TRUE(game->runUntil([&] { return joystickShown(); }, 4.0f));
    EXPECT_NEAR(world().time().time - tapped, c.exitSeconds, 0.05);
    EXPECT_TRUE(carrying());
    EXPECT_TRUE(photoButtonUsable());
    EXPECT_FALSE(handModel().activeSelf());
    // The camera is still on its way when the joystick comes back, so it gets another 1.1 s to
    // reach the room view.
    game->seconds(1.1f);
    EXPECT_LT(glm::length(cameraAt() - ItemTable::kExitPosition), 0.05f) << "back at the room view";
  }
}

TEST_F(PaintVisitTest, CarryingAPickTheCharacterWalksIntoTheTablesWithoutAVisit) {
  pickPaint();
  game->seconds(1.1f);  // back at the room view
  const eng::Vec3 camera = cameraAt();
  for (const char* table : {"paintTable", "stickerTable"}) {
    SCOPED_TRACE(table);
    walkInto(table);
    const eng::Vec3 at = playerAt();
    // Longer than the 0.7 s after which a visit would set the character back, so a late set-back
    // would be caught too.
    game->seconds(1.0f);
    EXPECT_TRUE(joystickShown());
    EXPECT_LT(glm::length(cameraAt() - camera), 0.01f) << "the camera stays";
    EXPECT_LT(glm::length(playerAt() - at), 0.1f) << "no set-back";
  }
  EXPECT_FALSE(paintTable()->isTableCollided);
  EXPECT_FALSE(stickerTable()->isTableCollided);
}

TEST_F(PaintVisitTest, ALockedPotOpensItsOfferAndFurtherPotTapsWaitForTheAnswer) {
  std::vector<std::string> offers;
  auto subscription = PaintTable::OnPopUpOpened.join([&](const std::string& type) { offers.push_back(type); });
  visit("paintTable");
  tapOn(pot(5));
  ASSERT_EQ(offers, std::vector<std::string>{"paintboxes"});
  EXPECT_TRUE(shown("popupVideo"));
  EXPECT_TRUE(paintTable()->isPopUp);
  tapOn(pot(0));  // a free pot behind the popup's edge
  EXPECT_TRUE(paintTable()->isTableCollided) << "ignored while the popup shows";

  answerOffer(false);
  EXPECT_TRUE(paintTable()->isTableCollided) << "the visit stays open";
  EXPECT_LT(glm::length(cameraAt() - paintTable()->tableCameraPosition), 0.05f);
  tapOn(pot(0));
  EXPECT_FALSE(paintTable()->isTableCollided) << "picked";
}

// An unlock offer closed, or its video watched, while the visit stays open:
// the table takes the character over again, so no joystick shows over the
// items and a touch there walks nobody off into a new visit.
TEST_F(PaintVisitTest, AnAnsweredUnlockOfferLeavesTheVisitAsItWas) {
  for (bool watch : {false, true}) {
    SCOPED_TRACE(watch ? "watched" : "closed");
    visit("paintTable");
    tapOn(watch ? pot(6) : pot(5));
    ASSERT_TRUE(shown("popupVideo"));
    answerOffer(watch);
    ASSERT_TRUE(paintTable()->isTableCollided);
    EXPECT_FALSE(joystickShown());
    EXPECT_FALSE(photoButtonUsable());
    const eng::Vec3 before = playerAt();
    auto& stick = *world().findAnywhere("joystick")->getComponent<eng::Joystick>();
    stick.hold(eng::Vec2{0.0f, 1.0f});
    world().input().setPointer(true, {640.0f, 200.0f});
    game->seconds(1.0f);
    stick.hold(std::nullopt);
    world().input().setPointer(false, {640.0f, 200.0f});
    game->frames(2);
    EXPECT_LT(glm::length(playerAt() - before), 0.01f) << "the character does not walk";
    EXPECT_LT(glm::length(cameraAt() - paintTable()->tableCameraPosition), 0.05f) << "still the table's view";
    tapOn(pot(0));
    ASSERT_TRUE(game->runUntil([&] { return carrying(); }, 4.0f));
    EXPECT_TRUE(joystickShown()) << "the pick's exit gives the joystick back";
    visit("paperTable");
    tapAt(onPaper());
    ASSERT_TRUE(game->runUntil([&] { return !paperKind<PaperPaint>().isTableCollided && joystickShown(); }, 4.0f));
  }
}

// The room view's camera stands behind the room's front edge: a tap there
// reaches the room (the edge is on the layer rays ignore).
TEST_F(PaintVisitTest, ATapInTheRoomViewReachesTheRoom) {
  const eng::Vec2 at = screenOf(pot(0).transform().position());
  const auto hit = world().physics().raycastFromCamera(at, 1000.0f, BaseCollision::kTouchLayers);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->gameObject, &pot(0)) << "met " << hit->gameObject->name();
}

// The photo's candy offer may open during a paper visit, over the paper.
TEST_F(PaintVisitTest, APressOnTheHudIsNotATapOnThePaperBehindIt) {
  pickPaint();
  visit("paperTable");
  // Raised directly, so the candy offer opens over the paper without a photo being taken.
  PaperTable::OnPopUpOpened.raise("candy");
  ASSERT_TRUE(shown("popupVideo"));
  const eng::Vec2 middle{640.0f, 360.0f};
  // Makes sure the point would hit the paper if the popup were not there; otherwise the count of 0
  // below could pass just because the tap missed.
  ASSERT_EQ(world().physics().raycastFromCamera(middle, 1000.0f, BaseCollision::kTouchLayers)->gameObject,
            &object("paper"))
      << "the popup's middle lies over the paper";
  tapAt(middle);
  EXPECT_EQ(paperKind<PaperPaint>().totalProcess, 0);
  EXPECT_TRUE(carrying());
  answerOffer(false);
  // The same point counts as a mark once the popup is gone, taking the process from 0 to 1.
  tapAt(middle);
  EXPECT_EQ(paperKind<PaperPaint>().totalProcess, 1);
}

// The photo's candy offer opens on its own clock and may replace a pot's
// offer that is showing; once it is answered the table takes taps again.
TEST_F(PaintVisitTest, APotOfferReplacedByTheCandyOfferLeavesNoTableWaiting) {
  visit("paintTable");
  tapOn(pot(4));
  ASSERT_TRUE(paintTable()->isPopUp);
  PaperTable::OnPopUpOpened.raise("candy");
  // The answer belongs to the candy offer, so pot 4 stays locked. The table still has to stop
  // waiting, or the tap on pot 1 would be ignored and the visit could not end.
  answerOffer(true);  // the candy video: no pot answer comes
  EXPECT_FALSE(shown("popupVideo"));
  EXPECT_TRUE(locked(pot(4)));
  tapOn(pot(1));
  EXPECT_FALSE(paintTable()->isTableCollided) << "the pot is picked, the child is not stuck";
}

TEST_F(PaintVisitTest, ATapOnNothingIsIgnored) {
  visit("paintTable");
  tapAt({640.0f, 700.0f});  // the wall above the table
  tapAt({1270.0f, 10.0f});  // the floor's corner
  EXPECT_TRUE(paintTable()->isTableCollided);
  // A miss must leave no item behind as touched, and the visit stays open for the next tap.
  EXPECT_EQ(paintTable()->touchedItem.get(), nullptr);
}

}  // namespace
}  // namespace paint::testing
