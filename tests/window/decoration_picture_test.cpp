// The decoration game drawn: the room buttons and the repair popup show the
// furniture itself (the emoji font's picture where it is installed, the
// hand-drawn one otherwise), never the placeholder disc with a star.
#ifdef KIVORA_HAS_DECORATION

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "games/decoration/install.h"
#include "tests/window/frame_view.h"
#include "window/emoji.h"

namespace window::testing {
namespace {

const Rgb kPlaceholderSky = rgbOf(Color::rgb(0x81d4fa));
const Rgb kEmojiSofaBlue{61, 170, 224};
const Rgb kSketchSofaOrange = rgbOf(Color::rgb(0xff7043));

class DecorationPictureTest : public WindowGameTest {
 protected:
  void SetUp() override {
    WindowGameTest::SetUp();
    decoration::install(world());
    toMenu();
    ASSERT_TRUE(press("decorationButton"));
    ASSERT_TRUE(game->runUntil([&] { return world().activeSceneIndex() == 7; }, 5.0f));
    game->frames(10);
  }
  // The middle of a picture, where the furniture is.
  static Rect middle(const Rect& r) {
    return {r.x + r.width * 0.2f, r.y + r.height * 0.2f, r.width * 0.6f, r.height * 0.6f};
  }
  Rgb sofaColour() const { return EmojiPictures().ok() ? kEmojiSofaBlue : kSketchSofaOrange; }
};

TEST_F(DecorationPictureTest, TheRepairPopupAndTheRoomButtonShowTheSofa) {
  GameObject* sofaPlace = find("rooms0")->findChild("0")->child(0);
  const auto pixel = world().mainCamera()->worldToScreenPoint(sofaPlace->transform().position());
  ASSERT_TRUE(pixel);
  world().input().setPointer(true, {pixel->x, pixel->y});
  game->frame();
  world().input().setPointer(false, {pixel->x, pixel->y});
  game->frames(30);
  ASSERT_TRUE(shown("itemIcon0"));
  shot("decoration-repair-sofa");

  const Rect icon = middle(rectOf("itemIcon0"));
  EXPECT_GT(share(frame, icon, sofaColour(), 90), 0.12) << "the sofa's colour in the popup";
  EXPECT_LT(share(frame, icon, kPlaceholderSky, 30), 0.05) << "not the placeholder";
  const Rect room = middle(rectOf("roomPicture0"));
  EXPECT_GT(share(frame, room, sofaColour(), 90), 0.12) << "the living room's button shows its sofa";
}

// An item not yet repaired is the item itself, broken: the sofa's place
// shows a sofa in a faded red, not a grey lump.
TEST_F(DecorationPictureTest, AnUnrepairedItemShowsTheBrokenItemItself) {
  GameObject* place = find("rooms0")->findChild("0")->child(0);
  GameObject* seat = place->findDescendant("brokenPart0_0");
  ASSERT_NE(seat, nullptr);
  const auto at3 = [&](const GameObject& o) {
    const auto p = world().mainCamera()->worldToScreenPoint(o.transform().position());
    return p ? Vec2{p->x, p->y} : Vec2{-1, -1};
  };
  shot("decoration-broken-sofa");
  const Rgb faded = rgbOf(seat->getComponent<eng::MeshRenderer>()->material()->color);
  const Rgb grey = rgbOf(Color::rgb(0xbdbdbd));
  const Rgb seen = at(at3(*seat));
  EXPECT_TRUE(shadeOf(seen, faded)) << seen << " vs " << faded;
  EXPECT_GT(chroma(seen), chroma(grey) + 30) << "a colour of its own, not grey: " << seen;
  EXPECT_GT(seen.r, seen.g + 30) << "the sofa's red, faded";
}

}  // namespace
}  // namespace window::testing

#endif  // KIVORA_HAS_DECORATION
