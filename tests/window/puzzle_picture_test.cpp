// The puzzle as a child sees it in a desktop window: the scene takes the
// whole wide window rather than a letterboxed strip, so every piece of the
// heap is drawn at least a finger across (48 px at 1280 x 720), and the
// front box's sign shows its kind as the heap shows it (a banana from the
// side, lying long).
#ifdef KIVORA_HAS_PUZZLE

#include <algorithm>

#include "engine/render/mesh_renderer.h"
#include "games/puzzle/install.h"
#include "games/puzzle/item_kinds.h"
#include "games/puzzle/level_tables.h"
#include "tests/window/frame_view.h"

namespace window::testing {
namespace {

class PuzzlePictureTest : public WindowGameTest {
 protected:
  void SetUp() override {
    WindowGameTest::SetUp();
    puzzle::install(world());
  }
  void open(int level) {
    toMenu();
    store().setInt(puzzle::kCurrentLevelKey, level);
    ASSERT_TRUE(press("StartButton4"));
    ASSERT_TRUE(game->runUntil([&] { return world().activeSceneIndex() == 5; }, 5.0f));
    game->seconds(3.0f);  // the heap falls and settles
  }
  Vec2 onScreen(Vec3 p) {
    const auto s = world().mainCamera()->worldToScreenPoint(p);
    return s ? Vec2{s->x, s->y} : Vec2{-1e4f, -1e4f};
  }
  // The free pieces of the heap.
  std::vector<GameObject*> pieces() {
    std::vector<GameObject*> out;
    for (GameObject* o : world().findAllWithTag(puzzle::kItemTag))
      if (o->parent() && o->parent()->name().rfind("piece", 0) == 0) out.push_back(o);
    return out;
  }
  // Pixels of a lit shade of `colour` in a row through `p`, nearest run only.
  int runAcross(Vec2 p, Rgb colour, bool horizontal) {
    int n = 1;
    for (int dir : {-1, 1})
      for (int i = 1; i < 200; ++i) {
        const Vec2 q =
            horizontal ? Vec2{p.x + static_cast<float>(dir * i), p.y} : Vec2{p.x, p.y + static_cast<float>(dir * i)};
        if (!shadeOf(at(q), colour)) break;
        ++n;
      }
    return n;
  }
};

TEST_F(PuzzlePictureTest, TheHeapFillsTheWideWindowWithFingerSizedPieces) {
  open(7);
  shot("puzzle-wide");
  keepShown(window, "puzzle-wide-shown");
  EXPECT_EQ(frame.width, 1280);
  EXPECT_EQ(frame.height, 720);
  const PixelRect shown = window.pictureRect();
  EXPECT_EQ(shown.width, window.windowWidth()) << "no bars beside the puzzle";

  // Every piece's body (what a press takes it by) is a finger across, and
  // the oranges, round and filling their bodies, are drawn that large.
  const Rgb orange = rgbOf(eng::Color::rgb(0xfb8c00));
  int oranges = 0;
  for (GameObject* p : pieces()) {
    const Vec3 c = p->transform().position();
    const float half = puzzle::kPieceSize * 0.5f;
    const float width = onScreen(c + Vec3{half, 0, 0}).x - onScreen(c - Vec3{half, 0, 0}).x;
    EXPECT_GE(width, 48.0f) << p->name() << " at z " << c.z;
    if (p->name() != "orange") continue;
    const Vec2 centre = onScreen(c);
    if (!shadeOf(at(centre), orange)) continue;  // another piece lies over its middle
    ++oranges;
    EXPECT_GE(runAcross(centre, orange, true), 40) << "an orange at " << centre.x << ", " << centre.y;
  }
  EXPECT_GE(oranges, 3) << "oranges that show their middle";

  // The pen, the front box and its sign are all in the picture, clear of
  // the HUD's buttons and counters.
  for (const char* hud : {"homeButton", "coinObject", "muteButton"}) {
    const Rect r = rectOf(hud);
    ASSERT_GT(r.width, 0.0f) << hud;
    for (Vec3 corner : {Vec3{-0.55f, 0.1f, 0.77f}, Vec3{0.55f, 0.1f, 0.77f}, Vec3{0, 0.39f, 1.52f}}) {
      const Vec2 s = onScreen(corner);
      EXPECT_FALSE(s.x >= r.x && s.x <= r.x + r.width && s.y >= r.y && s.y <= r.y + r.height)
          << hud << " covers " << corner.x << ", " << corner.z;
    }
  }
  for (Vec3 corner : {Vec3{-0.55f, 0.0f, -0.3f}, Vec3{0.55f, 0.0f, -0.3f}, Vec3{0, 0.39f, 1.52f}}) {
    const Vec2 s = onScreen(corner);
    EXPECT_TRUE(s.x >= 0 && s.x < 1280 && s.y >= 0 && s.y < 720) << corner.x << ", " << corner.z << " off the picture";
  }
}

TEST_F(PuzzlePictureTest, TheBananaSignShowsTheBananaFromTheSide) {
  open(8);  // the front box wants bananas
  ASSERT_EQ(puzzle::levelBoxKinds()[8][0], 2);
  shot("puzzle-banana-sign");
  GameObject* holder = find("instantiatedBox0")->findDescendant("kindHolder");
  ASSERT_NE(holder, nullptr);
  GameObject* banana = holder->findChild("banana");
  ASSERT_NE(banana, nullptr);
  ASSERT_TRUE(banana->activeSelf());
  const Rgb yellow = rgbOf(eng::Color::rgb(0xfdd835));
  const Vec2 centre = onScreen(banana->child(0)->transform().position());
  ASSERT_TRUE(shadeOf(at(centre), yellow)) << at(centre);
  const int across = runAcross(centre, yellow, true), up = runAcross(centre, yellow, false);
  EXPECT_GE(across, 48) << "a finger wide";
  EXPECT_GT(across, up * 2) << "lying long, not end on: " << across << " x " << up;
}

}  // namespace
}  // namespace window::testing

#endif
