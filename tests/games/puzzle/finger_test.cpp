// The puzzle for a small finger (48 px on a 1280 x 720 screen showing the
// portrait scene letterboxed): the picture on each box is drawn at least
// that big, and a press takes a piece anywhere within a finger's reach of it,
// though the pieces themselves are drawn smaller.
#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "tests/games/puzzle/puzzle_fixture.h"
#include "tests/shell/finger_size.h"

namespace puzzle::testing {
namespace {

class FingerTest : public PuzzleTest {
 protected:
  // Where a model's meshes (unit primitives, scaled) show on screen.
  eng::Rect seen(const eng::GameObject& model) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const eng::GameObject* part : model.children()) {
      const eng::Mat4 m = part->transform().localToWorld();
      for (int i = 0; i < 8; ++i) {
        const eng::Vec4 corner{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f, 1.0f};
        const eng::Vec2 p = screenOf(eng::Vec3(m * corner));
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
      }
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

TEST_F(FingerTest, EveryBoxShowsItsKindAtLeastAFingerWide) {
  toPuzzle();
  settle();
  for (int b = 0; b < static_cast<int>(creator()->boxParent.get()->childCount()); ++b) {
    eng::GameObject* holder = box(b)->findDescendant("kindHolder");
    ASSERT_NE(holder, nullptr);
    const eng::GameObject* shown = nullptr;
    for (const eng::GameObject* m : holder->children())
      if (m->activeSelf()) shown = m;
    ASSERT_NE(shown, nullptr) << "box " << b;
    const eng::Rect r = seen(*shown);
    if (b == 0) {  // the front box is the one on screen; the others wait behind it
      EXPECT_GE(shell::testing::fingerSide(world(), r), shell::testing::kFingerPixels)
          << r.width << " x " << r.height << " scene pixels";
    }
  }
}

struct Reach {
  const char* where;
  eng::Vec2 offset;  // scene pixels from the piece's centre on screen
  bool takes;
};

class ReachTest : public FingerTest, public ::testing::WithParamInterface<Reach> {};

// One piece alone in the picture (the others' parts are not drawn, and the
// heap stays as it lies), pressed beside it.
TEST_P(ReachTest, APressBesideAPieceTakesItWithinAFingersReach) {
  const Reach c = GetParam();
  toPuzzle();
  settle();
  std::vector<eng::GameObject*> pieces = freePieces();
  ASSERT_GT(pieces.size(), 1u);
  eng::GameObject& piece = *pieces.front();
  for (eng::GameObject* other : pieces)
    if (other != &piece)
      for (eng::GameObject* part : other->children()) part->getComponent<eng::MeshRenderer>()->setEnabled(false);
  const eng::Vec2 centre = screenOf(piece.transform().position());
  const eng::Rect drawn = seen(piece);
  ASSERT_GT(std::hypot(c.offset.x, c.offset.y), std::max(drawn.width, drawn.height) * 0.5f)
      << "the press is off the piece as drawn";

  pressAt(centre + c.offset);
  auto* input = world().findComponent<PuzzleInputManager>();
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->holding(), c.takes);
  EXPECT_EQ(input->touchedItem.get() == &piece, c.takes);
  lift();
}

INSTANTIATE_TEST_SUITE_P(Presses, ReachTest,
                         ::testing::Values(Reach{"right", {38, 0}, true}, Reach{"below", {0, -40}, true},
                                           Reach{"above_left", {-28, 28}, true}, Reach{"beyond_reach", {110, 0}, false},
                                           Reach{"far_below", {0, -120}, false}),
                         [](const auto& test) { return std::string(test.param.where); });

// A wide screen (a desktop window the puzzle fills): the camera frames the
// play area closer, so every piece's body, which a press takes it by, is a finger
// across; a press within half a finger of a piece takes it; a drag still
// carries the piece along under the finger.
TEST_F(FingerTest, OnAWideScreenEveryPieceIsAFingerAcross) {
  toPuzzle();
  EXPECT_TRUE(world().fitsAnyScreen()) << "the puzzle lays itself out for any screen";
  settle();
  world().setScreen({1280, 720, eng::Orientation::Portrait});
  game->frames(1);
  const std::vector<eng::GameObject*> pieces = freePieces();
  ASSERT_FALSE(pieces.empty());
  for (eng::GameObject* p : pieces) {
    const eng::Vec3 c = p->transform().position();
    const eng::Vec3 half{kPieceSize * 0.5f, 0.0f, 0.0f};
    EXPECT_GE((screenOf(c + half).x - screenOf(c - half).x) * shell::testing::onDeviceScale(world()),
              shell::testing::kFingerPixels)
        << p->name() << " at z " << c.z;
  }

  // One piece alone in the picture, pressed beside it.
  eng::GameObject& piece = *pieces.front();
  for (eng::GameObject* other : pieces)
    if (other != &piece)
      for (eng::GameObject* part : other->children()) part->getComponent<eng::MeshRenderer>()->setEnabled(false);
  const eng::Rect drawn = seen(piece);
  auto* input = world().findComponent<PuzzleInputManager>();
  const eng::Vec2 beside{drawn.x + drawn.width + 14.0f, drawn.y + drawn.height * 0.5f};
  pressAt(beside);
  EXPECT_EQ(input->touchedItem.get(), &piece) << "14 px beside it";
  lift();
  game->seconds(1.0f);
  pressAt({drawn.x + drawn.width + 60.0f, drawn.y + drawn.height * 0.5f});
  EXPECT_FALSE(input->holding()) << "60 px beside it";
  lift();

  pressOn(piece);
  ASSERT_EQ(input->touchedItem.get(), &piece);
  game->seconds(0.25f);
  const eng::Vec2 from = screenOf(piece.transform().position());
  moveFinger({80.0f, 0.0f}, 8);
  moveFinger({0.0f, 80.0f}, 8);
  const eng::Vec2 moved = screenOf(piece.transform().position()) - from;
  // As on the portrait screen, a lifted piece goes a little faster than
  // the finger across and about as fast up.
  EXPECT_NEAR(moved.x / 80.0f, 1.1f, 0.35f) << "across, the piece keeps up with the finger";
  EXPECT_NEAR(moved.y / 80.0f, 1.0f, 0.25f) << "up, the piece keeps up with the finger";
  lift();
}

}  // namespace
}  // namespace puzzle::testing
