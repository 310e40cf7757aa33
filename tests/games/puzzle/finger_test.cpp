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

}  // namespace
}  // namespace puzzle::testing
