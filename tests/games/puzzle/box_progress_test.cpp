// Counting the front box's pieces, sliding the row on and ending the level,
// with the sounds and particles that go with it.
#include "engine/audio/audio.h"
#include "engine/ui/ui.h"
#include "games/puzzle/puzzle_scene.h"
#include "games/puzzle/puzzle_sound_manager.h"
#include "tests/games/puzzle/puzzle_fixture.h"

namespace puzzle::testing {
namespace {

// Plays level 7 and checks the row, the sounds and the events at set times after a box is filled.
// fillFrontBox(1) leaves one piece out, and putLastPiece then adds it, so the clock of each check
// starts at that drop. A full box waits 1 s, then the row slides and currentBox goes up; when this
// happens for the fourth box the level ends, and 2 s later its coins are offered.
class BoxProgressTest : public PuzzleTest {
 protected:
  void SetUp() override {
    toPuzzle();  // level 7: 10, 9, 8 and 6 pieces
    settle();
  }
  float rowX() { return world().find("boxParent")->transform().position().x; }
  std::string clip() { return world().findComponent<PuzzleSoundManager>()->audioSource->clip; }
  // Puts the last missing piece of the front box in, in this frame.
  void putLastPiece() {
    const int b = creator()->currentBox;
    auto reach = reachablePiece(levelKind(b));
    // Used only when no piece of the kind can be reached: buried ones are uncovered in turn until
    // one succeeds, and the check on reach leaves the rest of the heap alone.
    for (eng::GameObject* buried : freePieces(levelKind(b)))
      if (!reach)
        if (auto spot = uncover(*buried)) reach = std::make_pair(buried, *spot);
    ASSERT_TRUE(reach);
    pressAt(reach->second);
    game->seconds(0.25f);
    // The piece is set over the box and let go without a frame in between, so no drag can move it
    // away first. Its lifted height is kept.
    const eng::Vec3 at = reach->first->transform().position();
    reach->first->transform().setPosition({kFrontBoxPosition.x, at.y, kFrontBoxPosition.z});
    lift();
    ASSERT_EQ(reach->first->parent(), box(b));
  }
  PuzzleEvents events;
};

TEST_F(BoxProgressTest, TheRowMovesOnlyOnceTheFrontBoxHoldsExactlyItsPieces) {
  fillFrontBox(1);
  // Longer than the 1 s wait of a full box, so a row that moved with 9 of its 10 pieces in would
  // show here.
  game->seconds(1.5f);
  EXPECT_EQ(events.checked, 9);
  EXPECT_EQ(events.boxCompleted, 0);
  EXPECT_EQ(creator()->currentBox, 0);
  EXPECT_FLOAT_EQ(rowX(), kFrontBoxPosition.x);

  putLastPiece();
  EXPECT_EQ(events.boxCompleted, 1);
  EXPECT_EQ(clip(), "puzzle/boxFull");
  EXPECT_EQ(world().find("boxCompleteParticle")->getComponent<eng::ParticleSystem>()->playCount(), 1);
  game->seconds(0.75f);
  EXPECT_EQ(clip(), "puzzle/childHappy");
  // 0.75 + 0.15 = 0.90 s after the drop the row still stands; the next 0.15 s reach 1.05 s, just
  // past the wait.
  game->seconds(0.15f);
  EXPECT_FLOAT_EQ(rowX(), kFrontBoxPosition.x) << "the row waits 1 s";
  EXPECT_EQ(creator()->currentBox, 0);
  game->seconds(0.15f);
  EXPECT_EQ(creator()->currentBox, 1) << "counted on as the slide starts";
  EXPECT_LT(rowX(), kFrontBoxPosition.x);
  game->seconds(1.0f);
  EXPECT_NEAR(rowX(), kFrontBoxPosition.x - 2.0f, 1e-4f);
  EXPECT_NEAR(box(1)->transform().position().x, kFrontBoxPosition.x, 1e-4f) << "the next box is in front";
  EXPECT_EQ(events.boxCompleted, 1);
  EXPECT_EQ(events.levelCompleted, 0);
}

TEST_F(BoxProgressTest, TheLevelEndsAfterTheLastSlideStartsAndOffersItsCoins) {
  for (int b = 0; b < 3; ++b) {
    fillFrontBox();
    ASSERT_TRUE(game->runUntil([&] { return creator()->currentBox > b; }, 2.0f));
    // currentBox goes up as the slide starts, so the slide still has to finish before the next box
    // stands in front and can be filled.
    game->seconds(1.1f);
  }
  fillFrontBox(1);
  putLastPiece();
  EXPECT_EQ(events.boxCompleted, 4);
  game->seconds(0.9f);
  EXPECT_EQ(events.levelCompleted, 0) << "not before the last box starts to slide away";
  ASSERT_TRUE(game->runUntil([&] { return events.levelCompleted == 1; }, 0.3f));
  const double endedAt = world().time().time;
  // One past the last index, 3, as the level has four boxes.
  EXPECT_EQ(creator()->currentBox, 4);
  EXPECT_EQ(clip(), "puzzle/levelComplete");
  eng::GameObject* confetti = world().find("levelCompleteParticle");
  for (size_t i : {size_t{0}, size_t{1}})
    EXPECT_TRUE(confetti->child(i)->getComponent<eng::ParticleSystem>()->isPlaying());
  game->seconds(1.05f);
  EXPECT_EQ(clip(), "puzzle/aferin");
  EXPECT_TRUE(events.gold.empty());
  EXPECT_FALSE(shown("popupVideo"));

  ASSERT_TRUE(game->runUntil([&] { return !events.gold.empty(); }, 1.5f));
  EXPECT_NEAR(world().time().time - endedAt, 2.0, 0.05);
  EXPECT_EQ(events.gold, std::vector<int>{264});
  EXPECT_EQ(events.offers, 1);
  EXPECT_TRUE(shown("popupVideo"));
  EXPECT_EQ(text("multiplierText"), "2X");
  eng::GameObject* pictures = world().find("popupVideo")->child(0);
  for (size_t i = 0; i < pictures->childCount(); ++i)
    if (pictures->child(i)->name().starts_with("offerPicture")) {
      EXPECT_EQ(pictures->child(i)->activeSelf(), i == 1) << i;
    }
  EXPECT_EQ(text("offerAmountText"), "264") << "the coins shown with the picture";
  // Time enough for a repeated payment or a second offer to show up.
  game->seconds(3.0f);
  EXPECT_EQ(events.gold.size(), 1u);
  EXPECT_EQ(events.offers, 1);
  EXPECT_EQ(store().getInt(kCurrentLevelKey), 7) << "nothing advances before the offer is answered";
}

}  // namespace
}  // namespace puzzle::testing
