// The main menu as a player sees it: the real menu scene of the headless
// game, drawn offscreen and read back pixel by pixel.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui.h"
#include "shell/coin_manager.h"
#include "shell/shop_layout.h"
#include "tests/window/frame_view.h"

namespace window::testing {
using eng::Camera;
using eng::Color;
using eng::GameObject;
using eng::Image;
using eng::MeshRenderer;
using eng::Rect;
using eng::Text;
namespace {

class MenuPictureTest : public WindowGameTest {
 protected:
  void SetUp() override {
    WindowGameTest::SetUp();
    toMenu();
  }
  Color imageColor(const char* name) {
    GameObject* o = find(name);
    auto* img = o ? o->getComponent<Image>() : nullptr;
    return img ? img->color : Color{};
  }
  // The face of a button beside its picture: a strip at its left edge.
  static Rect faceStrip(const Rect& r) {
    return {r.x + r.width * 0.03f, r.y + r.height * 0.3f, r.width * 0.05f, r.height * 0.3f};
  }
  // The middle of a button, where its pictogram is.
  static Rect middle(const Rect& r) {
    return {r.x + r.width * 0.3f, r.y + r.height * 0.3f, r.width * 0.4f, r.height * 0.4f};
  }
};

TEST_F(MenuPictureTest, EveryBigButtonShowsItsColourAndAPictureOnIt) {
  const char* buttons[] = {"StartButton1", "StartButton2",    "StartButton3",    "StartButton4",
                           "StartButton5", "customizeButton", "decorationButton"};
  game->frames(1);
  shot("menu");
  ASSERT_EQ(frame.width, 1280);
  ASSERT_EQ(frame.height, 720);
  for (const char* name : buttons) {
    SCOPED_TRACE(name);
    const Rect r = rectOf(name);
    ASSERT_GT(r.width, 100.0f);
    const Rgb colour = rgbOf(imageColor(name));
    EXPECT_GT(share(frame, faceStrip(r), colour, 6), 0.9) << "face " << at(faceStrip(r).center()) << " vs " << colour;
    // The pictogram covers most of the middle with other colours.
    EXPECT_LT(share(frame, middle(r), colour, 30), 0.5);
  }
  // Just outside a button is not the button.
  const Rect first = rectOf("StartButton1");
  EXPECT_GT(distance(at({first.x - 12, first.center().y}), rgbOf(imageColor("StartButton1"))), 60);
}

TEST_F(MenuPictureTest, TheCharacterStandsMiddleLeftInItsColours) {
  shot("menu-character");
  // The head, and whichever top the girl wears.
  GameObject* head = find("girlHead");
  ASSERT_NE(head, nullptr);
  GameObject* tops = find("girlTops");
  ASSERT_NE(tops, nullptr);
  GameObject* top = nullptr;
  for (GameObject* c : tops->children())
    if (c->activeSelf()) top = c;
  ASSERT_NE(top, nullptr) << "the girl wears no top";

  Camera* cam = world().mainCamera();
  ASSERT_NE(cam, nullptr);
  for (GameObject* part : {head, top}) {
    SCOPED_TRACE(part->name());
    const auto p = cam->worldToScreenPoint(part->transform().position());
    ASSERT_TRUE(p.has_value());
    EXPECT_LT(p->x, 640.0f) << "left half";
    EXPECT_GT(p->y, 180.0f) << "above the game buttons";
    EXPECT_LT(p->y, 600.0f);
    const Rgb expected = rgbOf(part->getComponent<MeshRenderer>()->material()->color);
    EXPECT_TRUE(shadeOf(at({p->x, p->y}), expected)) << at({p->x, p->y}) << " is no shade of " << expected;
  }
}

TEST_F(MenuPictureTest, TheCoinLabelShowsTheCoinTotal) {
  const Rect label = rectOf("goldText");
  ASSERT_GT(label.width, 50.0f);
  const Rgb ink = rgbOf(find("goldText")->getComponent<Text>()->color);
  shot("coins-0");
  const int zeroInk = count(frame, label, ink, 90);
  EXPECT_GT(zeroInk, 40) << "the 0 is drawn";

  shell::CoinManager::Instance->SetCoin(12345);
  game->frames(1);
  ASSERT_EQ(text("goldText"), "12345");
  shot("coins-12345");
  const int manyInk = count(frame, label, ink, 90);
  EXPECT_GT(manyInk, zeroInk * 3) << "five digits need more ink than one";
  // The label's box around the digits keeps its colour.
  const Rect box = rectOf("coinObject");
  const Rgb boxColour = rgbOf(imageColor("coinObject"));
  EXPECT_LT(distance(at({box.x + box.width - 8, box.center().y}), boxColour), 40);
}

// One steady window: a game played upright is drawn at its own shape and
// shown letterboxed in the landscape window, which keeps its size.
TEST_F(MenuPictureTest, GamesInPortraitAreLetterboxedInTheSteadyWindow) {
  ASSERT_TRUE(press("StartButton3"));  // the runner plays upright
  game->frames(3);
  shot("runner-scene");
  EXPECT_EQ(frame.width, 720);
  EXPECT_EQ(frame.height, 1280);
  // The home button is there, in its colour, in the new corner.
  const Rect home = rectOf("homeButton");
  EXPECT_GT(share(frame, faceStrip(home), rgbOf(imageColor("homeButton")), 6), 0.9);

  const RgbaImage shown = window.shownFrame();
  keepShown(window, "runner-letterboxed");
  EXPECT_EQ(shown.width, 1280);
  EXPECT_EQ(shown.height, 720);
  const PixelRect r = window.pictureRect();
  EXPECT_EQ(r.height, 720);
  EXPECT_NEAR(r.width, 405, 1);
  // Both bars are one calm colour, from top to bottom; the picture between them is the scene.
  const Rgb bars = pixel(shown, {20, 360});
  for (const float x : {20.0f, 420.0f, 860.0f, 1260.0f})
    for (const float y : {10.0f, 360.0f, 710.0f}) EXPECT_LT(distance(pixel(shown, {x, y}), bars), 4) << x << "," << y;
  EXPECT_LT(chroma(bars), 40) << "calm, not a loud colour";
  // The home button shows scaled into the picture at the same place.
  const float k = static_cast<float>(r.height) / 1280.0f;
  const Vec2 homeShown{r.x + faceStrip(home).center().x * k, faceStrip(home).center().y * k};
  EXPECT_LT(distance(pixel(shown, homeShown), rgbOf(imageColor("homeButton"))), 40);

  ASSERT_TRUE(press("homeButton"));
  game->frames(3);
  shot("menu-again");
  EXPECT_EQ(frame.width, 1280);
  EXPECT_EQ(frame.height, 720);
  EXPECT_EQ(window.pictureRect().width, 1280) << "a landscape scene fills the window again";
}

// The boy, dressed in one bought item of every group, as the menu shows
// him: each piece of clothing is drawn in its own colour where it is worn.
TEST_F(MenuPictureTest, TheBoyShowsEveryBoughtItemHeWears) {
  ASSERT_TRUE(press("customizeButton"));
  game->frames(1);
  shell::CoinManager::Instance->SetCoin(1000);
  const int items[shell::shop::kGroups] = {2, 3, 1, 4, 5};
  for (int g = 0; g < shell::shop::kGroups; ++g) {
    ASSERT_TRUE(press("switchBoyButton"));
    ASSERT_TRUE(press(("clotheGroupButtons" + std::to_string(g)).c_str()));
    ASSERT_TRUE(press(("boyGroup" + std::to_string(g) + "Item" + std::to_string(items[g])).c_str()));
  }
  ASSERT_TRUE(press("homeButton"));
  game->seconds(2.0f);  // the twirls of the changes are over
  shot("boy-dressed");
  Camera* cam = world().mainCamera();
  ASSERT_NE(cam, nullptr);
  // Shirt, trousers and shoes: the clothing slots of the boy's pack.
  GameObject* pack = find("boyPack");
  ASSERT_NE(pack, nullptr);
  for (int slot = 0; slot < 3; ++slot) {
    SCOPED_TRACE("clothing slot " + std::to_string(slot));
    GameObject* item = pack->child(static_cast<size_t>(slot))->child(static_cast<size_t>(items[slot + 1]));
    ASSERT_TRUE(item && item->activeInHierarchy());
    int seen = 0, parts = 0;
    // The item may be made of several parts (two shoes, two trouser legs).
    std::vector<GameObject*> meshes{item};
    for (GameObject* c : item->children()) meshes.push_back(c);
    for (GameObject* m : meshes) {
      auto* r = m->getComponent<MeshRenderer>();
      if (!r || !m->activeInHierarchy()) continue;
      ++parts;
      const auto p = cam->worldToScreenPoint(m->transform().position());
      ASSERT_TRUE(p.has_value());
      const Rgb colour = rgbOf(r->material() ? r->material()->color : eng::Color{});
      for (int dy = -3; dy <= 3; dy += 3)
        for (int dx = -3; dx <= 3; dx += 3)
          if (shadeOf(at({p->x + static_cast<float>(dx), p->y + static_cast<float>(dy)}), colour)) ++seen;
    }
    ASSERT_GT(parts, 0);
    EXPECT_GT(seen, parts * 4) << "the item's colour shows where it is worn";
  }
}

// The shop's caps and hand items, each button drawn as the item it gives:
// a cap lies low and wide, a tall hat stands taller than wide, a beret is
// flat; a ball and a cube are as tall as wide, a cone narrows to its point.
TEST_F(MenuPictureTest, TheShopsCapsAndHandItemsShowTheirShapes) {
  ASSERT_TRUE(press("customizeButton"));
  game->frames(1);
  // The box round a button picture's coloured pixels, and its widths at a
  // quarter and three quarters of its height.
  struct Shape {
    float width = 0, height = 0, topWidth = 0, bottomWidth = 0;
  };
  const auto shapeOf = [&](const std::string& button) {
    GameObject* picture = find(button.c_str())->findChild("itemPicture");
    const Rect r = picture->getComponent<eng::RectTransform>()->screenRect();
    const Rgb colour = rgbOf(picture->getComponent<eng::Image>()->color);
    std::vector<std::pair<int, int>> rows;  // per row from the bottom: leftmost and rightmost coloured pixel
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (float y = r.y; y < r.y + r.height; ++y) {
      int left = 100000, right = -1;
      for (float x = r.x; x < r.x + r.width; ++x) {
        const Rgb p = at({x + 0.5f, y + 0.5f});
        const double lp = std::sqrt(double(p.r * p.r + p.g * p.g + p.b * p.b)),
                     lc = std::sqrt(double(colour.r * colour.r + colour.g * colour.g + colour.b * colour.b));
        const double cosine = (p.r * colour.r + p.g * colour.g + p.b * colour.b) / (lp * lc + 1e-9);
        if (cosine < 0.99 || chroma(p) < 40) continue;  // a shade of the item's colour
        left = std::min(left, static_cast<int>(x));
        right = std::max(right, static_cast<int>(x));
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
      rows.push_back({left, right});
    }
    Shape s{x1 - x0, y1 - y0, 0, 0};
    const auto widthAt = [&](float t) {
      const auto& row = rows[static_cast<size_t>(y0 - r.y + t * s.height)];
      return row.second >= row.first ? static_cast<float>(row.second - row.first) : 0.0f;
    };
    s.topWidth = widthAt(0.8f);
    s.bottomWidth = widthAt(0.25f);
    return s;
  };
  ASSERT_TRUE(press("clotheGroupButtons4"));
  game->frames(1);
  shot("shop-caps");
  const struct {
    int item;
    const char* what;
    float minAspect, maxAspect;  // height over width
  } caps[] = {{0, "cap", 0.2f, 0.6f}, {1, "tall hat", 0.9f, 2.0f}, {2, "beret", 0.2f, 0.7f}};
  for (const auto& c : caps) {
    const Shape s = shapeOf("girlGroup4Item" + std::to_string(c.item));
    EXPECT_GT(s.width, 50.0f) << c.what;
    EXPECT_GT(s.height / s.width, c.minAspect) << c.what << " " << s.width << " x " << s.height;
    EXPECT_LT(s.height / s.width, c.maxAspect) << c.what << " " << s.width << " x " << s.height;
  }
  ASSERT_TRUE(press("clotheGroupButtons0"));
  game->frames(1);
  shot("shop-hand-items");
  const Shape ball = shapeOf("girlGroup0Item0"), cube = shapeOf("girlGroup0Item1"), cone = shapeOf("girlGroup0Item2");
  EXPECT_NEAR(ball.height / ball.width, 1.0f, 0.1f) << "a round ball";
  EXPECT_NEAR(ball.topWidth, ball.bottomWidth, ball.width * 0.1f);
  EXPECT_NEAR(cube.height / cube.width, 1.1f, 0.2f) << "a cube";
  EXPECT_LT(cone.topWidth, cone.bottomWidth * 0.5f) << "a cone narrows to its point";
}

TEST_F(MenuPictureTest, AMiniGameSceneShowsItsWorldAndTheHud) {
  ASSERT_TRUE(press("StartButton1"));  // paint
  game->frames(3);
  shot("paint-scene");
  const Rect home = rectOf("homeButton");
  EXPECT_GT(share(frame, faceStrip(home), rgbOf(imageColor("homeButton")), 6), 0.9);
  const Rect candy = rectOf("candyObject");
  EXPECT_GT(share(frame, {candy.x + 4, candy.y + 4, 8, 8}, rgbOf(Color::rgb(0xffffff)), 40), 0.8)
      << "the candy counter";
  // The scene's own world fills the screen behind the HUD: not just sky.
  Camera* cam = world().mainCamera();
  ASSERT_NE(cam, nullptr);
  int sceneColours = 0;
  for (int y = 10; y < 700; y += 40)
    for (int x = 10; x < 1270; x += 40)
      if (distance(at({x + 0.5f, y + 0.5f}), rgbOf(cam->background)) > 30) ++sceneColours;
  EXPECT_GT(sceneColours, 60);
}

TEST_F(MenuPictureTest, AFullScreenAdvertCoversTheGameUntilItEnds) {
  const Rect home = rectOf("StartButton3");
  const Rgb colour = rgbOf(imageColor("StartButton3"));
  ASSERT_TRUE(game->runUntil([&] { return game->ads().isInterstitialReady(); }, 5.0f));
  game->ads().showInterstitial();
  game->frames(2);
  ASSERT_NE(game->ads().currentAdvert().kind, platform::AdvertKind::None);
  shot("advert");
  EXPECT_TRUE(shown("advertCard"));
  EXPECT_LT(share(frame, faceStrip(home), colour, 6), 0.1) << "the menu is covered";

  game->ads().endAdvertWithoutReward();
  game->frames(2);
  shot("advert-over");
  EXPECT_FALSE(shown("advertCard"));
  EXPECT_GT(share(frame, faceStrip(home), colour, 6), 0.9);
}

}  // namespace
}  // namespace window::testing
