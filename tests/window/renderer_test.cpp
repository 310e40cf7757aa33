// What the renderer makes of the engine's data, on small worlds built here.
#include "engine/audio/audio.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/pictures.h"
#include "engine/render/sketch.h"
#include "engine/ui/builder.h"
#include "engine/ui/ui.h"
#include "tests/window/frame_view.h"

namespace window::testing {
using eng::Button;
using eng::CanvasGroup;
using eng::Color;
using eng::GameObject;
using eng::Material;
using eng::Mesh;
using eng::MeshRenderer;
using eng::ParticleSystem;
using eng::Rect;
using eng::RectTransform;
using eng::SpriteRenderer;
using eng::TextLabel;
using eng::Vec2;
using eng::Vec3;
namespace {

const Color kBrick = Color::rgb(0xd84315);

class RendererTest : public WindowSceneTest {
 protected:
  MeshRenderer& box(const char* name, Vec3 position, Vec3 scale) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(position);
    o.transform().setLocalScale(scale);
    return o.addComponent<MeshRenderer>();
  }
  // A light-grey backdrop filling the screen, for see-through tests.
  GameObject& uiCanvas() { return eng::ui::canvas(world, "canvas"); }
};

TEST_F(RendererTest, ABuildingFillsUpToItsFillLineAndShowsAPaleGhostAbove) {
  const float fills[] = {0.25f, 0.75f};
  MeshRenderer& wall = box("wall", {0, 0, 0}, {4, 4, 4});
  wall.materials[0]->color = kBrick;
  for (float fill : fills) {
    SCOPED_TRACE(fill);
    wall.materials[0]->setFloat("_Manualfill", fill);
    draw("fill");
    // The box's front face runs from y -2 to 2 at z -2.
    const Rgb below = at({0, -2.0f + 4.0f * fill - 0.4f, -2.0f});
    const Rgb above = at({0, -2.0f + 4.0f * fill + 0.4f, -2.0f});
    EXPECT_TRUE(shadeOf(below, rgbOf(kBrick))) << below;
    EXPECT_FALSE(shadeOf(above, rgbOf(kBrick))) << above;
    EXPECT_LT(chroma(above), chroma(below) / 2) << "pale";
    EXPECT_GT(above.r + above.g + above.b, below.r + below.g + below.b) << "lighter";
  }
}

TEST_F(RendererTest, TheFillLineRunsOverEveryPartThatSharesTheMaterial) {
  // Two stacked parts of one building, one material: half full means the
  // lower part is built and the upper part is not.
  auto material = std::make_shared<Material>("building", kBrick);
  material->setFloat("_Manualfill", 0.5f);
  box("lower", {0, -1, 0}, {2, 2, 2}).materials = {material};
  box("upper", {0, 1, 0}, {2, 2, 2}).materials = {material};
  draw("shared-fill");
  EXPECT_TRUE(shadeOf(at({0, -1.0f, -1.0f}), rgbOf(kBrick))) << at({0, -1.0f, -1.0f});
  EXPECT_FALSE(shadeOf(at({0, 1.0f, -1.0f}), rgbOf(kBrick))) << at({0, 1.0f, -1.0f});
}

TEST_F(RendererTest, SeveralMaterialsSplitAMeshIntoBandsFromTheBottomUp) {
  const Color blue = Color::rgb(0x1e88e5), yellow = Color::rgb(0xfdd835), green = Color::rgb(0x43a047);
  MeshRenderer& r = box("striped", {0, 0, 0}, {3, 3, 3});
  r.materials = {std::make_shared<Material>("a", blue), std::make_shared<Material>("b", yellow),
                 std::make_shared<Material>("c", green)};
  draw("bands");
  EXPECT_TRUE(shadeOf(at({0, -1.0f, -1.5f}), rgbOf(blue))) << at({0, -1.0f, -1.5f});
  EXPECT_TRUE(shadeOf(at({0, 0.0f, -1.5f}), rgbOf(yellow))) << at({0, 0.0f, -1.5f});
  EXPECT_TRUE(shadeOf(at({0, 1.0f, -1.5f}), rgbOf(green))) << at({0, 1.0f, -1.5f});
}

TEST_F(RendererTest, EveryPrimitiveIsDrawnInItsSize) {
  // Each primitive at the origin, seen from the front: its silhouette's
  // height on screen matches the size the scenes are built for.
  const struct {
    Mesh mesh;
    float height;
  } cases[] = {{Mesh::Box, 1},     {Mesh::Sphere, 1}, {Mesh::Cylinder, 2},
               {Mesh::Capsule, 2}, {Mesh::Cone, 1},   {Mesh::Quad, 1}};
  MeshRenderer& r = box("shape", {0, 0, 0}, {1, 1, 1});
  r.setColor(Color::rgb(0xffffff));
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mesh));
    r.mesh = c.mesh;
    draw("primitive");
    const Rgb background = rgbOf(Color::rgb(kBackground));
    const float half = c.height / 2;
    // Just inside the top and bottom it is drawn, just outside it is not
    // (a distance of 10 from the camera: 0.06 units is about 4 pixels).
    EXPECT_GT(distance(at({0, half - 0.06f, -0.02f}), background), 60);
    EXPECT_GT(distance(at({0, -half + 0.06f, -0.02f}), background), 60);
    EXPECT_LT(distance(at({0, half + 0.06f, 0}), background), 8);
    EXPECT_LT(distance(at({0, -half - 0.06f, 0}), background), 8);
  }
}

TEST_F(RendererTest, CanvasGroupAlphaFadesAWholeUiSubtree) {
  GameObject& canvas = uiCanvas();
  GameObject& group = eng::ui::node(canvas, "group", eng::ui::kCenter, {0, 0}, {400, 300});
  auto& fade = group.addComponent<CanvasGroup>();
  eng::ui::image(group, "card", eng::ui::kCenter, {0, 0}, {400, 300}, Color::rgb(0xffffff));
  const struct {
    float alpha;
    int expected;  // grey level over the dark background
  } cases[] = {{1.0f, 255}, {0.5f, 144}, {0.0f, 32}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alpha);
    fade.alpha = c.alpha;
    draw("canvas-group");
    const Rgb p = pixel(frame, {640, 360});
    EXPECT_NEAR(p.g, c.expected, 4) << p;
  }
}

TEST_F(RendererTest, ButtonsThatCannotBePressedLookPale) {
  GameObject& canvas = uiCanvas();
  const Color orange = Color::rgb(0xff7043);
  GameObject& b = eng::ui::button(canvas, "go", eng::ui::kCenter, {0, 0}, {200, 200}, orange, "icon/play");
  const Rect r = b.getComponent<RectTransform>()->screenRect();
  const Rect edge{r.x + 6, r.y + 60, 10, 60};
  draw("button");
  EXPECT_GT(share(frame, edge, rgbOf(orange), 6), 0.9);
  b.getComponent<Button>()->interactable = false;
  draw("button-disabled");
  EXPECT_LT(share(frame, edge, rgbOf(orange), 6), 0.1);
  EXPECT_LT(chroma(pixel(frame, edge.center())), chroma(rgbOf(orange)));
}

TEST_F(RendererTest, AButtonHeldDownSinks) {
  GameObject& canvas = uiCanvas();
  const Color green = Color::rgb(0x43a047);
  GameObject& b = eng::ui::button(canvas, "go", eng::ui::kCenter, {0, 0}, {200, 200}, green, "icon/play");
  const Rect r = b.getComponent<RectTransform>()->screenRect();
  const Vec2 topEdge{r.center().x, r.y + r.height - 4};
  draw("button-up");
  EXPECT_LT(distance(pixel(frame, topEdge), rgbOf(green)), 8) << pixel(frame, topEdge);
  world.input().setPointer(true, r.center());
  draw("button-down");
  EXPECT_GT(distance(pixel(frame, topEdge), rgbOf(green)), 60) << "the face went down";
  world.input().setPointer(true, {r.x - 50, r.y - 50});  // slid off: no longer pressed
  draw("button-slid-off");
  EXPECT_LT(distance(pixel(frame, topEdge), rgbOf(green)), 8);
}

TEST_F(RendererTest, AParticleBurstShowsDotsOnlyWhileItPlays) {
  GameObject& o = world.createObject("sparkles");
  auto& burst = o.addComponent<ParticleSystem>();
  burst.duration = 0.5f;
  burst.burstCount = 30;
  burst.color = Color::rgb(0xffd84a);
  draw("burst-idle");
  EXPECT_EQ(window.renderer().stats().particles, 0);
  burst.play();
  draw("burst");
  EXPECT_EQ(window.renderer().stats().particles, 30);
  EXPECT_GT(count(frame, {540, 260, 200, 200}, rgbOf(burst.color), 30), 50) << "gold dots near the origin";
  world.stepSeconds(0.6f);
  draw("burst-over");
  EXPECT_EQ(window.renderer().stats().particles, 0);
}

TEST_F(RendererTest, WorldLabelsAndSpritesShowWhereTheyStand) {
  GameObject& label = world.createObject("price");
  label.transform().setPosition({-2, 0, 0});
  auto& text = label.addComponent<TextLabel>();
  text.text = "25";
  text.fontSize = 1.0f;
  text.color = Color::rgb(0xffffff);
  GameObject& sticker = world.createObject("sticker");
  sticker.transform().setPosition({2, 0, 0});
  auto& sprite = sticker.addComponent<SpriteRenderer>();
  sprite.sprite = "icon/coin";
  sprite.size = {1.5f, 1.5f};
  draw("label-and-sprite");
  EXPECT_EQ(window.renderer().stats().labels, 1);
  EXPECT_EQ(window.renderer().stats().sprites, 1);
  const Vec2 l = onScreen({-2, 0, 0});
  EXPECT_GT(count(frame, {l.x - 60, l.y - 40, 120, 80}, {255, 255, 255}, 30), 100) << "white digits";
  const Rgb coin = at({2.3f, 0.3f, 0});
  EXPECT_GT(coin.r, 200);
  EXPECT_GT(coin.g, 140);
  EXPECT_LT(coin.b, 80) << "gold";
}

// World sprites are drawn together from one store of their pictures that
// grows as new pictures come; a sprite without a picture of its own is drawn
// between them, in its place in the far-to-near order.
class SpriteTest : public RendererTest {
 protected:
  // A picture filling its square with one colour; `quarter` fills only its
  // top-right quarter, clear elsewhere.
  void picture(const std::string& name, Color c, bool quarter = false) {
    eng::Pictures::of(world).add(name, [c, quarter] {
      eng::Sketch s;
      if (quarter)
        s.rect(0.75f, 0.75f, 0.25f, 0.25f, 0, c).bare();
      else
        s.rect(0.5f, 0.5f, 0.5f, 0.5f, 0, c).bare();
      return s;
    });
  }
  SpriteRenderer& sprite(const std::string& name, Vec3 position, float size, Color tint = Color::rgb(0xffffff)) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(position);
    auto& s = o.addComponent<SpriteRenderer>();
    s.sprite = name.empty() ? "" : "icon/" + name;
    s.size = {size, size};
    s.color = tint;
    return s;
  }
  static Color hue(int i) {
    const Color colours[] = {Color::rgb(0xe53935), Color::rgb(0x43a047), Color::rgb(0x1e88e5), Color::rgb(0xfdd835),
                             Color::rgb(0x8e24aa), Color::rgb(0x00acc1), Color::rgb(0xfb8c00), Color::rgb(0x6d4c41),
                             Color::rgb(0xd81b60), Color::rgb(0x7cb342), Color::rgb(0x3949ab), Color::rgb(0xffffff)};
    return colours[i % 12];
  }
};

TEST_F(SpriteTest, EverySpriteShowsItsOwnPictureWhenThereAreMorePicturesThanTheFirstStoreHolds) {
  // Twelve pictures in a row, and a sprite with no picture registered (a
  // rounded tile in its own colour) in the middle of them. Drawn once more
  // after the store grew, and again with the pictures swapped around.
  constexpr int kPictures = 12;
  const Color untold = Color::rgb(0x00ff00);
  for (int i = 0; i < kPictures; ++i) picture("square" + std::to_string(i), hue(i));
  std::vector<SpriteRenderer*> row;
  row.reserve(kPictures);
  for (int i = 0; i < kPictures; ++i)
    row.push_back(&sprite("square" + std::to_string(i), {-6.6f + 1.2f * static_cast<float>(i), 1.0f, 0}, 0.9f));
  sprite("nothing-registered", {0, -1.5f, 0}, 0.9f, untold);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    if (round == 2)
      for (int i = 0; i < kPictures; ++i)
        row[static_cast<size_t>(i)]->sprite = "icon/square" + std::to_string(kPictures - 1 - i);
    draw("sprites-" + std::to_string(round));
    EXPECT_EQ(window.renderer().stats().sprites, kPictures + 1);
    for (int i = 0; i < kPictures; ++i) {
      const int shown = round == 2 ? kPictures - 1 - i : i;
      const Rgb p = at({-6.6f + 1.2f * static_cast<float>(i), 1.0f, 0});
      EXPECT_LT(distance(p, rgbOf(hue(shown))), 40) << "sprite " << i << " shows " << p;
    }
    EXPECT_TRUE(shadeOf(at({0, -1.5f, 0}), rgbOf(untold))) << at({0, -1.5f, 0});
  }
}

TEST_F(SpriteTest, NearerSpritesCoverFartherOnesWhateverKindTheyAre) {
  // Far to near: a red picture, a tile without a picture, a blue picture,
  // each smaller than the one behind it.
  picture("red", Color::rgb(0xe53935));
  picture("blue", Color::rgb(0x1e88e5));
  const Color tile = Color::rgb(0xfdd835);
  sprite("red", {0, 0, 2}, 4.0f);
  sprite("", {0, 0, 1}, 2.4f, tile);
  sprite("blue", {0, 0, 0}, 0.8f);
  draw("sprite-order");
  EXPECT_LT(distance(at({0, 0, 0}), rgbOf(Color::rgb(0x1e88e5))), 40) << at({0, 0, 0});
  EXPECT_TRUE(shadeOf(at({0.7f, 0, 1}), rgbOf(tile))) << "the tile over the red picture: " << at({0.7f, 0, 1});
  EXPECT_LT(distance(at({1.7f, 1.7f, 2}), rgbOf(Color::rgb(0xe53935))), 40) << at({1.7f, 1.7f, 2});
}

TEST_F(SpriteTest, APictureThatFillsOnlyPartOfItsSquareShowsThereAndNowhereElse) {
  picture("corner", Color::rgb(0xe53935), true);
  sprite("corner", {0, 0, 0}, 4.0f);
  draw("sprite-corner");
  const Rgb background = rgbOf(Color::rgb(kBackground));
  EXPECT_LT(distance(at({1.0f, 1.0f, 0}), rgbOf(Color::rgb(0xe53935))), 40) << at({1.0f, 1.0f, 0});
  for (Vec3 clear : {Vec3{-1.0f, -1.0f, 0}, Vec3{-1.0f, 1.0f, 0}, Vec3{1.0f, -1.0f, 0}, Vec3{-0.2f, -0.2f, 0}})
    EXPECT_LT(distance(at(clear), background), 12) << clear.x << ", " << clear.y << ": " << at(clear);
}

}  // namespace
}  // namespace window::testing
