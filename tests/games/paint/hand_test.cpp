// The helping hand: where it flies for each pick and each tap on the paper,
// what it takes and how the marks land, and a mark the photo took away.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "paint_fixture.h"

namespace paint::testing {
namespace {

// Plays a pick at a table and then a tap on the paper, and samples the hand, its animation state
// and the marks at game times counted from the tap. A pick sends the hand to the item and leaves a
// hidden mark to be carried; a tap on the paper sends the hand there and shows that same mark
// where it lands. Order matters: the camera must have settled at a table before a screen point is
// worked out, and a pick must be carried before the paper takes it.
class PaintHandTest : public PaintTest {
 protected:
  void SetUp() override {
    PaintTest::SetUp();
    // Goes into the store before the scene opens, so the value is already there when the scene's
    // components start.
    store().setInt("sprayCandy", 10);  // the spray area is open
    openScene();
  }
  eng::Vec3 handAt() { return object("handObject").transform().position(); }
  const std::string& handState() { return handModel().getComponent<eng::Animator>()->currentState(); }
  std::vector<eng::GameObject*> marks() {
    // The tag lookup can still list objects that are already destroyed, so they are dropped here.
    // Callers take back() as the mark just picked, which relies on the lookup listing the newest
    // last.
    std::vector<eng::GameObject*> out = world().findAllWithTag(HandController::kMarkTag);
    std::erase_if(out, [](eng::GameObject* o) { return o->isDestroyed(); });
    return out;
  }
  eng::SpriteRenderer* spriteOf(eng::GameObject* o) { return o ? o->getComponent<eng::SpriteRenderer>() : nullptr; }
  // Plays until `seconds` after `since`.
  void until(double since, double seconds) {
    // The deadline is absolute, so repeated waits from one start do not drift: after 1.02 a wait
    // for 1.35 plays about 0.33 s. The 1e-6 keeps a rounding error from costing one more frame.
    // Hitting the limit is not reported here; the checks that follow have to catch it.
    game->runUntil([&] { return world().time().time + 1e-6 >= since + seconds; }, 5.0f);
  }
};

TEST_F(PaintHandTest, APickSendsTheHandToTheItemAndTakesAMarkOfItsColour) {
  const struct {
    const char* table;
    // Looked up only when called, because freshGame replaces the whole world and a reference taken
    // earlier would dangle.
    std::function<eng::GameObject&()> item;
    eng::Vec3 above;
    const char* state;
    bool tinted;  // the hand's fingertip takes the colour
  } cases[] = {
      {"paintTable", [this]() -> eng::GameObject& { return pot(2); }, {0, 1, 0}, "kv_hand_drop", true},
      {"sprayTable", [this]() -> eng::GameObject& { return can(3); }, {0, 1, 0.5f}, "kv_hand_el_toplama", false},
      {"stickerTable", [this]() -> eng::GameObject& { return sticker(5); }, {0, 1, 0}, "kv_hand_drop", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    freshGame();
    // The new game has a new store, so the value SetUp put in the old one is gone.
    store().setInt("sprayCandy", 10);
    toMenu();
    openScene();
    visit(c.table);
    eng::GameObject& item = c.item();
    const eng::Vec3 target = item.transform().position() + c.above;
    const eng::Color colour = itemColor(item.getComponent<eng::MeshRenderer>());
    tapOn(item);
    const double tapped = world().time().time;
    EXPECT_TRUE(handModel().activeSelf());
    until(tapped, 0.5);
    EXPECT_GT(glm::length(handAt() - target), 0.05f) << "still flying";
    // The flight takes one second and the mark is taken 0.3 s later, so 1.02 and 1.35 each sit
    // just past one of those moments.
    until(tapped, 1.02);
    EXPECT_LT(glm::length(handAt() - target), 0.01f);
    EXPECT_EQ(handState(), c.state);
    EXPECT_TRUE(marks().empty()) << "taken 0.3 s after the hand arrives";
    until(tapped, 1.35);
    ASSERT_EQ(marks().size(), 1u);
    eng::GameObject& mark = *marks()[0];
    EXPECT_EQ(handModel().child(3)->activeSelf(), c.tinted);
    // Children 2 and 3 stand in for each other: exactly one of them is active after a pick.
    EXPECT_EQ(handModel().child(2)->activeSelf(), !c.tinted);
    if (c.tinted) {
      EXPECT_EQ(handModel().child(3)->getComponent<eng::MeshRenderer>()->material()->color, colour);
    }
    if (std::string(c.table) == "stickerTable") {
      // A sticker's mark shows only the child with the picked sticker's number, here 5.
      for (size_t i = 0; i < mark.childCount(); ++i) EXPECT_EQ(mark.child(i)->activeSelf(), i == 5) << i;
      EXPECT_FALSE(spriteOf(mark.child(5))->enabled()) << "shown only once stuck on";
    } else {
      // A paint or spray mark starts at scale zero and grows only once it is on the paper.
      EXPECT_EQ(mark.transform().localScale(), eng::Vec3{0.0f});
      EXPECT_FALSE(spriteOf(&mark)->enabled());
      EXPECT_EQ(spriteOf(&mark)->color, colour);
    }
  }
}

TEST_F(PaintHandTest, ATapOnThePaperSendsTheHandThereAndPutsTheMarkOnIt) {
  const struct {
    const char* table;
    std::function<eng::GameObject&()> item;
    eng::Vec3 handOffset;
    const char* state;
  } cases[] = {
      {"paintTable", [this]() -> eng::GameObject& { return pot(0); }, {0, -0.4f, 0}, "kv_hand_paint"},
      {"sprayTable", [this]() -> eng::GameObject& { return can(6); }, {-0.2f, 0.3f, 0}, "kv_hand_little"},
      {"stickerTable", [this]() -> eng::GameObject& { return sticker(1); }, {0, -0.4f, 0}, "kv_hand_paint"},
  };
  // The three cases share one game, so their marks add up to the count checked at the end. The
  // spots at -1, 0 and 1 keep them apart.
  float along = -1.0f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    pick(c.table, c.item());
    eng::GameObject* mark = marks().back();
    const float markX = mark->transform().position().x;
    visit("paperTable");
    EXPECT_TRUE(handModel().activeSelf()) << "shown for the paper visit";
    // Made anew for each case, so the count starts from zero although the game goes on.
    Recorder<> painted(HandController::OnPaperPainted, world());
    const eng::Vec2 spot = onPaper(along, 0.5f);
    along += 1.0f;
    // Needs the camera at its paper view: the pixel is cast back into the room to get the world
    // point all later distances are measured from.
    const eng::Vec3 p = paperPointAt(spot);
    tapAt(spot);
    const double tapped = world().time().time;
    const bool spray = std::string(c.table) == "sprayTable";
    EXPECT_EQ(object("sprayMachine").activeSelf(), spray) << "the can shows while spraying";
    until(tapped, 1.02);
    EXPECT_LT(glm::length(handAt() - (p + c.handOffset)), 0.01f);
    EXPECT_EQ(handState(), c.state);
    // The hand reaches the spot itself: its fingertip touches where the mark
    // or the sticker's middle goes; the spray can stands up and aside, off
    // the mark it sprays.
    if (spray) {
      const eng::Vec3 nozzle = object("nozzleTip").transform().position();
      EXPECT_LT(glm::length(nozzle - (p + component<HandController>("handObject")->sprayFrom)), 0.01f);
      // The distance leaves out x, because the paper's face spans y and z and x is the depth in
      // front of it.
      EXPECT_GT(glm::length(eng::Vec2{nozzle.y - p.y, nozzle.z - p.z}), 0.56f) << "clear of the grown mark";
    } else {
      const eng::Vec3 aim = std::string(c.table) == "stickerTable" ? p + HandController::kStickerOffset : p;
      EXPECT_LT(glm::length(object("fingertip").transform().position() - aim), 0.01f);
    }
    EXPECT_EQ(painted.count(), 0u);
    until(tapped, 1.33);
    ASSERT_EQ(painted.count(), 1u);
    EXPECT_NEAR(painted.times[0] - tapped, 1.3, 0.02);
    if (std::string(c.table) == "stickerTable") {
      // The sticker lands beside the tapped point, not on it: a tap at z 1 puts it at z 1.074.
      EXPECT_LT(glm::length(mark->transform().position() - (p + eng::Vec3{-0.05f, 0.0f, 0.074f})), 0.001f);
      EXPECT_EQ(mark->parent(), &object("paper"));
      EXPECT_TRUE(spriteOf(mark->child(1))->enabled());
    } else {
      EXPECT_TRUE(spriteOf(mark)->enabled());
      EXPECT_NEAR(mark->transform().position().x, markX, 1e-5f) << "the mark keeps its template's x";
      EXPECT_NEAR(mark->transform().position().y, p.y, 1e-4f);
      EXPECT_NEAR(mark->transform().position().z, p.z, 1e-4f);
      // Painted at 1.3 s, the mark has 0.3 s to grow from zero to its full size.
      until(tapped, 1.62);
      EXPECT_NEAR(mark->transform().localScale().x, spray ? 0.35f : 0.05f, 1e-4f);
    }
    until(tapped, 2.12);
    EXPECT_FALSE(object("sprayMachine").activeSelf()) << "the can goes 2.1 s after the tap";
    EXPECT_FALSE(handModel().activeSelf()) << "the paper visit is over";
  }
  EXPECT_EQ(marks().size(), 3u) << "every mark stays on the paper";
}

// A photo taken while a pick is carried removes the carried mark; the child
// still carries, the next paper visit is taken and counts, and nothing is put
// on the paper.
TEST_F(PaintHandTest, AMarkThePhotoTookIsNotPutDownButTheWorkCounts) {
  for (const bool spray : {false, true}) {
    SCOPED_TRACE(spray ? "spray" : "paint");
    if (spray)
      pick("sprayTable", can(2));
    else
      pickPaint(1);
    game->seconds(1.1f);
    pressPhoto();
    game->seconds(3.6f);  // the candy offer is up
    EXPECT_TRUE(marks().empty());
    EXPECT_TRUE(carrying());
    EXPECT_TRUE(spray ? paperKind<PaperSpray>().isPaint : paperKind<PaperPaint>().isPaint);
    answerOffer(false);

    Recorder<> painted(HandController::OnPaperPainted, world());
    Recorder<> work(PaperTable::OnPaperProcess, world());
    visit("paperTable");
    tapAt(onPaper());
    // Well past the 1.3 s at which a mark would land, so a count of zero means none was put down,
    // not that it is still on its way.
    game->seconds(2.5f);
    EXPECT_EQ(work.count(), 1u);
    EXPECT_EQ(painted.count(), 0u);
    EXPECT_TRUE(marks().empty());
    EXPECT_FALSE(object("sprayMachine").activeSelf());
    // Also needed by the next round: pick waits for carrying(), which would be true at once if the
    // old pick were still held.
    EXPECT_FALSE(carrying());
  }
}

// A sticker tapped on near an edge or a corner of the paper goes down as
// near there as it fits, wholly on the paper, never hanging over the frame.
TEST_F(PaintHandTest, AStickerNearTheEdgeStaysWhollyOnThePaper) {
  eng::GameObject& paper = object("paper");
  const auto* area = paper.getComponent<eng::BoxCollider>();
  const eng::Vec3 centre = paper.transform().transformPoint(area->center);
  const float halfY = area->size.y * 0.5f, halfZ = area->size.z * 0.5f;
  const float half = component<PaperSticker>("paperTable")->stickerHalfSize;
  // A sticker fits where the tapped distance plus its own half size stays within the paper's half
  // size. With a half size of 2, a share of 0.98 is 1.96 from the middle, which leaves only 0.04.
  // The last spot is the control, far enough in to need no shift.
  const struct {
    float along, up;  // from the paper's middle, as shares of its half sizes
  } spots[] = {{0.98f, 0.0f}, {-0.98f, 0.97f}, {0.0f, -0.98f}, {0.2f, 0.1f}};
  for (const auto& spot : spots) {
    SCOPED_TRACE(std::to_string(spot.along) + ", " + std::to_string(spot.up));
    pick("stickerTable", sticker(2));
    eng::GameObject* sheet = marks().back();
    visit("paperTable");
    tapAt(onPaper(spot.along * halfZ, spot.up * halfY));
    game->seconds(1.5f);
    const eng::Vec3 at = sheet->transform().position();
    EXPECT_GE(at.y - half, centre.y - halfY - 1e-3f);
    EXPECT_LE(at.y + half, centre.y + halfY + 1e-3f);
    EXPECT_GE(at.z - half, centre.z - halfZ - 1e-3f);
    EXPECT_LE(at.z + half, centre.z + halfZ + 1e-3f);
    if (spot.along == 0.2f) {
      EXPECT_NEAR(at.z, centre.z + 0.2f * halfZ + HandController::kStickerOffset.z, 0.02f)
          << "a sticker that fits lands where tapped";
    }
    // Together with the 1.5 s above this passes the end of the visit, so the next pick starts from
    // a free character.
    game->seconds(1.0f);
  }
}

}  // namespace
}  // namespace paint::testing
