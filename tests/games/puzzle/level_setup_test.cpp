// Building a level: the boxes and pieces of the saved level, the templates
// they come from, the walls that hold the heap and the heap staying where a
// finger reaches it.
#include <climits>

#include "engine/physics/physics.h"
#include "games/puzzle/puzzle_scene.h"
#include "games/puzzle/puzzle_templates.h"
#include "tests/games/puzzle/puzzle_fixture.h"

namespace puzzle::testing {
namespace {

// A level is built from two templates that carry the same list of kinds, and a piece belongs to a
// box when their names match, so the templates are compared first. The level tests then store a
// level number, open the puzzle and compare the boxes, the pieces and totalGold with known values;
// numbers outside the levels must fall back to kFirstLevel. The last tests let time pass: the
// walls go after 1 s, and once the heap has settled every piece must lie within fixed bounds.
TEST(PuzzleTemplates, BoxAndPieceHoldTheSameKindsInTheSameOrder) {
  eng::World world(eng::makeMemoryStore());
  eng::GameObject& box = boxTemplate().instantiate(world);
  eng::GameObject& piece = pieceTemplate().instantiate(world);
  EXPECT_EQ(box.tag(), kBoxTag);
  ASSERT_EQ(box.childCount(), 1u) << "a box's children count its pieces";
  eng::GameObject* holder = box.child(0)->child(0);
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(holder->childCount(), itemKinds().size());
  ASSERT_EQ(piece.childCount(), itemKinds().size());
  // One index k is used on both sides, so a kind added to or moved in only one template fails
  // here.
  for (size_t k = 0; k < itemKinds().size(); ++k) {
    EXPECT_EQ(holder->child(k)->name(), itemKinds()[k].name);
    EXPECT_EQ(piece.child(k)->name(), holder->child(k)->name());
    // All kinds start switched off in the template.
    EXPECT_FALSE(piece.child(k)->activeSelf());
    EXPECT_EQ(piece.child(k)->tag(), kItemTag);
    EXPECT_NE(piece.child(k)->getComponent<eng::RigidBody>(), nullptr);
    EXPECT_NE(piece.child(k)->getComponent<eng::BoxCollider>(), nullptr);
  }
}

// kinds[i] and pieces[i] both describe box i, so the two lists must be equally long.
struct LevelCase {
  int level;
  std::vector<int> kinds;
  std::vector<int> pieces;
};

class LevelSetupTest : public PuzzleTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelSetupTest, BuildsTheBoxesAndDropsThePieces) {
  const LevelCase c = GetParam();
  if (c.level == kFirstLevel) {
    toPuzzle();  // a fresh install: nothing stored yet
  } else {
    toPuzzle(c.level);
  }
  // On a fresh install this also shows that opening the puzzle writes the first level to the
  // store.
  EXPECT_EQ(store().getInt(kCurrentLevelKey), c.level);
  ASSERT_EQ(creator()->boxCount(), static_cast<int>(c.kinds.size()));
  int total = 0;
  for (size_t i = 0; i < c.kinds.size(); ++i) {
    SCOPED_TRACE("box " + std::to_string(i));
    eng::GameObject* b = box(static_cast<int>(i));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->child(0)->name(), kindName(c.kinds[i])) << "the name a piece must match";
    eng::GameObject* shown = b->child(0)->child(0)->findChild(kindName(c.kinds[i]));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->activeInHierarchy());
    EXPECT_EQ(shown->tag(), "Untagged");
    // The model on the box has a body like any piece; kinematic keeps it from falling off.
    EXPECT_TRUE(shown->getComponent<eng::RigidBody>()->isKinematic);
    // Box i waits 2 i units along world +x, so a slide of 2 along -x brings it in.
    const eng::Vec3 at = b->transform().position();
    // Box 3, for example, starts 6 units to the side and reaches the front after three slides.
    EXPECT_NEAR(at.x, kFrontBoxPosition.x + 2.0f * static_cast<float>(i), 1e-4f);
    EXPECT_NEAR(at.z, kFrontBoxPosition.z, 1e-4f);
    // Counting by kind works because no level listed below uses a kind for two boxes.
    EXPECT_EQ(freePieces(c.kinds[i]).size(), static_cast<size_t>(c.pieces[i]));
    total += c.pieces[i];
  }
  EXPECT_EQ(creator()->totalGold, total);
  // Together with the counts per kind, this rules out pieces that belong to no box.
  EXPECT_EQ(freePieces().size(), static_cast<size_t>(total));
}

// The totals to expect are 33 for level 7, 82 for level 23 and 22 for level 0.
INSTANTIATE_TEST_SUITE_P(Levels, LevelSetupTest,
                         ::testing::Values(LevelCase{7, {1, 2, 3, 4}, {10, 9, 8, 6}},
                                           LevelCase{23, {27, 35, 36, 33, 34, 4}, {13, 12, 17, 12, 15, 13}},
                                           LevelCase{0, {0, 1}, {10, 12}}));

class DamagedLevelTest : public PuzzleTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(DamagedLevelTest, PlaysTheFreshInstallLevelAndStoresIt) {
  toPuzzle(GetParam());
  EXPECT_EQ(creator()->currentLevel, kFirstLevel);
  EXPECT_EQ(store().getInt(kCurrentLevelKey), kFirstLevel);
  EXPECT_EQ(creator()->boxCount(), 4);
  // 10 + 9 + 8 + 6, the pieces of level 7.
  EXPECT_EQ(creator()->totalGold, 33);
}

// -1 lies directly below the lowest level, 0; INT32_MIN is the most negative value the store's
// integer can hold.
INSTANTIATE_TEST_SUITE_P(Values, DamagedLevelTest, ::testing::Values(-1, 28, 1000, INT32_MIN));

TEST_F(PuzzleTest, WallsHoldTheHeapForOneSecond) {
  toPuzzle();
  game->seconds(0.85f);
  for (const char* wall : {"upWall", "frontWall", "backWall"}) EXPECT_NE(world().find(wall), nullptr) << wall;
  // 0.85 + 0.25 = 1.1 s, so the two checks stand on either side of the 1 s mark.
  game->seconds(0.25f);
  for (const char* wall : {"upWall", "frontWall", "backWall"}) EXPECT_EQ(world().find(wall), nullptr) << wall;
}

// However the heap falls, every piece must end where a child can see it and
// take it: on the ground inside the fence, on screen.
class HeapTest : public PuzzleTest, public ::testing::WithParamInterface<int> {};

TEST_P(HeapTest, EveryPieceComesToRestWithinReach) {
  toPuzzle(GetParam());
  settle();
  const eng::Screen& screen = world().screen();
  for (eng::GameObject* p : freePieces()) {
    const eng::Vec3 at = p->transform().position();
    SCOPED_TRACE(p->parent()->name());
    // Above 0 means that the piece did not fall through the ground, below 0.5 that it is not left
    // hanging high up.
    EXPECT_GT(at.y, 0.0f);
    EXPECT_LT(at.y, 0.5f);
    // Wider than the strip of 0.3 to each side that a held piece is kept in; a piece resting at
    // 0.45 can still be taken and snaps inwards.
    EXPECT_GE(at.x, -0.5f);
    EXPECT_LE(at.x, 0.5f);
    EXPECT_GE(at.z, -0.3f);
    EXPECT_LE(at.z, 0.72f);
    // The bounds above are in world units; this checks the same centre through the camera, in case
    // the view changes and they do not.
    const eng::Vec2 s = screenOf(at);
    EXPECT_TRUE(s.x > 0 && s.x < static_cast<float>(screen.width) && s.y > 0 &&
                s.y < static_cast<float>(screen.height));
  }
}

// Range leaves out its end, so this runs levels 0 to kLevelCount - 1, and a new level is covered
// as soon as the count goes up.
INSTANTIATE_TEST_SUITE_P(Levels, HeapTest, ::testing::Range(0, kLevelCount));

// The heap settles as a child expects: it comes to rest, and a piece taken
// from under another lets that one fall into the gap rather than hang there.
TEST_F(PuzzleTest, TheHeapComesToRestAndAPieceTakenFromUnderAnotherLetsItFall) {
  toPuzzle(23);
  ASSERT_TRUE(game->runUntil([&] { return world().physics().awakeBodyCount() == 0; }, 15.0f))
      << "the heap of the largest level comes to rest";
  // A piece a press reaches with another resting on it.
  eng::GameObject* under = nullptr;
  eng::GameObject* over = nullptr;
  std::optional<eng::Vec2> spot;
  for (eng::GameObject* a : freePieces()) {
    for (eng::GameObject* b : freePieces()) {
      const eng::Vec3 d = b->transform().position() - a->transform().position();
      if (a == b || glm::length(eng::Vec2{d.x, d.z}) > kPieceSize * 0.5f || d.y < kPieceSize * 0.6f ||
          d.y > kPieceSize * 1.4f)
        continue;
      if ((spot = spotOn(*a))) {
        under = a;
        over = b;
      }
      break;
    }
    if (under) break;
  }
  ASSERT_NE(under, nullptr) << "the heap has a piece on top of a piece a finger reaches";
  const float restingHeight = over->transform().position().y;
  pressAt(*spot);
  ASSERT_EQ(world().findComponent<PuzzleInputManager>()->touchedItem.get(), under);
  const eng::Vec3 from = under->transform().position();
  moveHeldTo(*under, from.x > 0 ? -0.3f : 0.3f, from.z);
  game->seconds(1.0f);
  EXPECT_LT(over->transform().position().y, restingHeight - kPieceSize * 0.3f) << "it fell into the gap";
  lift();
  EXPECT_TRUE(game->runUntil([&] { return world().physics().awakeBodyCount() == 0; }, 15.0f))
      << "the heap comes to rest again";
}

}  // namespace
}  // namespace puzzle::testing
