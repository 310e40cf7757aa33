// The craft room drawn: pots and cans a child tells apart by their colours,
// stickers with their pictures, the hand flying in, marks and stickers that
// stay on the paper until the photo, the flash, and the scene's own pictures
// clear of the HUD's buttons.
#ifdef KIVORA_HAS_PAINT

#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "games/paint/install.h"
#include "games/paint/paint_table.h"
#include "games/paint/table_selection_data.h"
#include "shell/palette.h"
#include "tests/window/frame_view.h"

namespace window::testing {
using eng::GameObject;
using eng::MeshRenderer;
using eng::Vec3;
namespace {

class PaintPictureTest : public WindowGameTest {
 protected:
  void SetUp() override {
    WindowGameTest::SetUp();
    paint::install(world());
    toMenu();
    store().setInt("sprayCandy", 10);  // the cans show without their cage
    ASSERT_TRUE(press("StartButton1"));
    ASSERT_TRUE(game->runUntil([&] { return world().activeSceneIndex() == 2; }, 5.0f));
    game->frames(10);
  }

  GameObject& object(const std::string& name) {
    GameObject* o = world().findAnywhere(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  GameObject& item(const char* table, int i) {
    GameObject& t = object(table);
    return std::string(table) == "stickerTable" ? *t.child(0)->child(static_cast<size_t>(i))
                                                : *t.child(static_cast<size_t>(i));
  }
  Vec2 screenOf(Vec3 p) {
    auto s = world().mainCamera()->worldToScreenPoint(p);
    return s ? Vec2{s->x, s->y} : Vec2{-1, -1};
  }
  // The character walks into a table's trigger volume and the camera glides to its view.
  void visit(const char* table) {
    GameObject& player = object("kivora child_girl_boy_rr");
    player.transform().setPosition({-3.0f, 0.04f, 3.0f});
    game->frames(2);
    GameObject& t = object(table);
    const Vec3 centre = t.transform().position() + t.getComponent<eng::BoxCollider>()->center;
    const Vec3 side = std::string(table) == "paperTable" ? Vec3{0.4f, 0, 0} : Vec3{0, 0, -0.3f};
    player.transform().setPosition({centre.x + side.x, 0.04f, centre.z + side.z});
    game->seconds(1.2f);
  }
  void tapAt(Vec2 pixel) {
    world().input().setPointer(true, pixel);
    game->frame();
    world().input().setPointer(false, pixel);
    game->frame();
  }
  void tapOn(GameObject& o) { tapAt(screenOf(o.transform().position())); }
  // How many pixels around the middle of an item's upper band show shades of its colour.
  int colourShown(GameObject& o) {
    const Vec3 size = o.transform().lossyScale();
    const Vec2 c = screenOf(o.transform().position() + Vec3{0.0f, size.y * 0.5f, 0.0f});
    int n = 0;
    for (int y = -15; y < 15; ++y)
      for (int x = -15; x < 15; ++x) n += shadeOf(at({c.x + x + 0.5f, c.y + y + 0.5f}), paintOf(o)) ? 1 : 0;
    return n;
  }
  Rgb paintOf(GameObject& o) { return rgbOf(o.getComponent<MeshRenderer>()->material(1)->color); }
  bool carrying() { return paint::TableSelectionData::of(world()).isPlayerFull; }
  // Takes a pick at a table and plays until the character carries it.
  void pick(const char* table, GameObject& it) {
    paint::TableSelectionData::of(world()).isPlayerFull = false;
    visit(table);
    tapOn(it);
    ASSERT_TRUE(game->runUntil([&] { return carrying(); }, 4.0f));
  }
  Vec2 paperSpot(float along, float up) {
    return screenOf(object("paper").transform().position() + Vec3{0.08f, up, along});
  }
};

TEST_F(PaintPictureTest, EveryPotAndCanShowsItsOwnBrightColour) {
  for (const char* table : {"paintTable", "sprayTable"}) {
    SCOPED_TRACE(table);
    paint::TableSelectionData::of(world()).isPlayerFull = false;
    visit(table);
    shot(std::string("paint-") + table);
    for (int i = 0; i < 8; ++i) {
      SCOPED_TRACE(i);
      GameObject& it = item(table, i);
      EXPECT_GT(colourShown(it), 150) << "of 900 pixels around its upper band";
      EXPECT_GT(chroma(paintOf(it)), 90) << "a bright colour";
      // Told apart from every other item of the table.
      for (int j = 0; j < i; ++j) EXPECT_GT(distance(paintOf(it), paintOf(item(table, j))), 90) << j;
    }
  }
}

TEST_F(PaintPictureTest, StickersShowTheirPicturesAndTheLockedOnesAPadlock) {
  visit("stickerTable");
  shot("paint-stickers");
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    GameObject& card = item("stickerTable", i);
    const Vec2 c = screenOf(card.child(3)->transform().position());
    const Rect middle{c.x - 12, c.y - 12, 24, 24};
    int coloured = 0;
    for (int y = 0; y < 24; y += 3)
      for (int x = 0; x < 24; x += 3) coloured += chroma(pixel(frame, {middle.x + x, middle.y + y})) > 60 ? 1 : 0;
    EXPECT_GT(coloured, 6) << "a picture in colour on the white card";
  }
  // A padlock's gold on each locked card, none on the free ones.
  const Rgb gold = rgbOf(shell::palette::kGold);
  for (int i : {0, 8}) {
    GameObject& lock = *item("stickerTable", i).child(1);
    const Vec2 c = screenOf(lock.transform().position());
    EXPECT_EQ(lock.activeSelf(), i == 8);
    if (lock.activeSelf()) {
      EXPECT_GT(count(frame, {c.x - 8, c.y - 8, 16, 16}, gold, 90), 10) << i;
    }
  }
}

TEST_F(PaintPictureTest, TheHandFliesInAndTheMarksStayOnThePaperUntilThePhoto) {
  GameObject& red = item("paintTable", 0);
  const Rgb redPaint = paintOf(red);
  paint::TableSelectionData::of(world()).isPlayerFull = false;
  visit("paintTable");
  tapOn(red);
  game->seconds(1.05f);
  shot("paint-hand-at-pot");
  GameObject& palm = *object("handObject").child(0)->child(0);
  const Rgb skin = rgbOf(palm.getComponent<MeshRenderer>()->material()->color);
  const Vec2 hand = screenOf(palm.transform().position());
  int skinSeen = 0;
  for (int y = -20; y <= 20; y += 5)
    for (int x = -20; x <= 20; x += 5) skinSeen += shadeOf(at({hand.x + x, hand.y + y}), skin) ? 1 : 0;
  EXPECT_GT(skinSeen, 20) << "the hand is there";
  ASSERT_TRUE(game->runUntil([&] { return carrying(); }, 4.0f));

  // Paint on the left of the paper, a sticker (the gold star) on the right.
  visit("paperTable");
  tapAt(paperSpot(-0.8f, 0.2f));
  game->seconds(2.5f);
  pick("stickerTable", item("stickerTable", 0));
  visit("paperTable");
  tapAt(paperSpot(0.8f, 0.2f));
  game->seconds(1.5f);
  shot("paint-paper");
  const Rgb markSeen = at(paperSpot(-0.8f, 0.2f));
  EXPECT_TRUE(shadeOf(markSeen, redPaint)) << markSeen << " vs " << redPaint;
  // The star's upper arm (the hand's finger still presses on its middle).
  const Rgb starSeen = at(paperSpot(0.8f + 0.074f, 0.2f + 0.2f));
  EXPECT_TRUE(shadeOf(starSeen, rgbOf(shell::palette::kGold))) << starSeen;
  // Seen from the room (2 s after the tap the view glides back), the marks are still there.
  game->seconds(1.7f);
  shot("paint-room-with-marks");
  GameObject& mark = *world().findAnywhere("paintMark");
  const Vec2 markInRoom = screenOf(mark.transform().position());
  EXPECT_TRUE(shadeOf(at(markInRoom), redPaint)) << at(markInRoom);

  object("takePhotoButton").getComponent<eng::Button>()->click();
  game->seconds(1.25f);  // the flash comes 1.4 s after the press
  int white = -1;
  for (int i = 0; i < 12 && white < 0; ++i) {
    game->frame();
    if (object("photoFlash").activeInHierarchy()) white = i;
  }
  ASSERT_GE(white, 0) << "the flash showed";
  shot("paint-flash");
  EXPECT_GT(share(frame, {300, 200, 680, 320}, {255, 255, 255}, 12), 0.95) << "the screen flashes white";
  game->seconds(0.6f);
  shot("paint-after-photo");
  game->seconds(1.3f);  // back in the room, before the candy offer
  shot("paint-room-after-photo");
  const Rgb paper = rgbOf(object("paper").child(0)->getComponent<MeshRenderer>()->material()->color);
  EXPECT_TRUE(shadeOf(at(markInRoom), paper)) << "the paper is clean again: " << at(markInRoom);
}

// At the paper the hand's painted fingertip touches the spot the child
// tapped (the mark grows there, under the finger), and the spray can stands
// aside: the spray's mark shows, bold, while the can is still in the hand.
TEST_F(PaintPictureTest, TheHandTouchesTheTappedSpotAndTheSprayShowsBesideTheCan) {
  GameObject& blue = item("paintTable", 2);
  const Rgb bluePaint = paintOf(blue);
  pick("paintTable", blue);
  visit("paperTable");
  const Vec2 spot = paperSpot(-0.5f, 0.3f);
  tapAt(spot);
  game->seconds(1.05f);  // the hand has arrived; the mark is yet to come
  shot("paint-hand-at-paper");
  const Vec2 tip = screenOf(object("fingertip").transform().position());
  EXPECT_LT(glm::distance(tip, spot), 12.0f) << "the fingertip at the tap: " << tip.x << ", " << tip.y;
  int painted = 0;  // the painted finger's colour right at the spot
  for (int y = -12; y <= 12; y += 2)
    for (int x = -12; x <= 12; x += 2) painted += shadeOf(at({spot.x + x, spot.y + y}), bluePaint) ? 1 : 0;
  EXPECT_GT(painted, 8) << "the painted finger touches the spot";
  game->seconds(0.6f);
  shot("paint-mark-at-the-tap");
  EXPECT_TRUE(shadeOf(at({spot.x, spot.y + 14}), bluePaint))
      << "the mark around the spot " << at({spot.x, spot.y + 14});
  game->seconds(1.5f);

  GameObject& green = item("sprayTable", 6);
  const Rgb greenSpray = paintOf(green);
  pick("sprayTable", green);
  visit("paperTable");
  const Vec2 sprayed = paperSpot(0.4f, 0.0f);
  tapAt(sprayed);
  game->seconds(1.65f);  // the mark has grown; the can is still in the hand
  shot("paint-spray-beside-the-can");
  ASSERT_TRUE(object("sprayMachine").activeInHierarchy());
  int cloud = 0, area = 0;
  for (int y = -40; y <= 40; y += 4)
    for (int x = -40; x <= 40; x += 4) {
      if (x * x + y * y > 40 * 40) continue;
      ++area;
      cloud += shadeOf(at({sprayed.x + x, sprayed.y + y}), greenSpray) ? 1 : 0;
    }
  EXPECT_GT(cloud, area * 0.6) << "a bold mark, not hidden by the can: " << cloud << " of " << area;
}

TEST_F(PaintPictureTest, TheScenesOwnPicturesStayClearOfTheHudButtons) {
  shot("paint-room");
  std::vector<Rect> hud;
  for (const char* name : {"homeButton", "coinObject", "candyObject", "muteButton", "takePhotoButton"}) {
    const Rect r = rectOf(name);
    ASSERT_GT(r.width, 10.0f) << name;
    hud.push_back(r);
  }
  const auto overlaps = [](const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  // The whole paper, where the child's picture grows.
  GameObject& paper = object("paper");
  const Vec3 middle = paper.transform().position();
  for (const Vec3 corner : {Vec3{0, 1.4f, -1.7f}, Vec3{0, 1.4f, 1.7f}, Vec3{0, -1.4f, -1.7f}, Vec3{0, -1.4f, 1.7f}}) {
    const Vec2 p = screenOf(middle + corner);
    EXPECT_TRUE(Rect({0, 0, 1280, 720}).contains(p)) << "the paper's corner is on screen";
    for (const Rect& r : hud) EXPECT_FALSE(r.contains(p)) << "the paper's corner under the HUD";
  }
  // The spray area's count and padlock, seen from the room.
  for (const char* name : {"sprayKeyText", "padlock"}) {
    const Vec2 p = screenOf(object(name).transform().position());
    for (const Rect& r : hud) EXPECT_FALSE(r.contains(p)) << name;
  }
  // The photo's viewfinder.
  GameObject& effect = object("photoEffect");
  effect.setActive(true);
  for (GameObject* corner : effect.children()) {
    if (corner == effect.child(0)) continue;  // the flash covers all on purpose, for a tenth of a second
    const Rect c = corner->getComponent<eng::RectTransform>()->screenRect();
    for (const Rect& r : hud) EXPECT_FALSE(overlaps(c, r)) << corner->name();
  }
  effect.setActive(false);
}

}  // namespace
}  // namespace window::testing

#endif
