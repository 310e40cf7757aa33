// A real mini-game scene drawn: the construction site, whose buildings rise
// with the fill value of their material.
#ifdef KIVORA_HAS_CONSTRUCTION

#include "engine/render/mesh_renderer.h"
#include "games/construction/install.h"
#include "tests/window/frame_view.h"

namespace window::testing {
using eng::Camera;
using eng::GameObject;
using eng::Material;
using eng::MeshRenderer;
using eng::Vec3;
namespace {

class ConstructionPictureTest : public WindowGameTest {
 protected:
  void SetUp() override {
    WindowGameTest::SetUp();
    construction::install(world());
    toMenu();
    store().setInt("isCompleted1", 1);  // the shop north of the start is finished
    store().setFloat("shader1", 1.0f);
    ASSERT_TRUE(press("StartButton5"));
    ASSERT_TRUE(game->runUntil([&] { return world().activeSceneIndex() == 6; }, 5.0f));
    game->frames(10);
  }
  // Draws the world as it stands, without playing a frame (the game would
  // put its own fill value back).
  const RgbaImage& drawNow(const std::string& name) {
    window.render(world());
    return shot(name);
  }
};

TEST_F(ConstructionPictureTest, ABuildingShowsItsColourAsFarAsItIsFilled) {
  shot("construction-scene");
  EXPECT_EQ(frame.width, 720);
  EXPECT_EQ(frame.height, 1280);

  GameObject* site = find("buildingSite0");
  ASSERT_NE(site, nullptr);
  GameObject* building = site->child(0);
  auto* body = building->getComponent<MeshRenderer>();
  ASSERT_NE(body, nullptr);
  Material* material = body->material();
  ASSERT_TRUE(material->hasFloat("_Manualfill"));
  const Rgb colour = rgbOf(material->color);

  // Look at the building's front from the lower end of the site.
  Camera* cam = world().mainCamera();
  ASSERT_NE(cam, nullptr);
  const Vec3 centre = building->transform().position();
  const Vec3 size = building->transform().lossyScale();
  cam->transform().setPosition(centre + Vec3{0, size.y * 0.2f, -size.z * 0.5f - 3.0f * size.y});
  cam->transform().lookAt(centre);
  // Beside the counters' board, which stands in front of the lower half.
  const Vec3 front{centre.x + size.x * 0.4f, centre.y, centre.z - size.z * 0.5f};
  const auto low = cam->worldToScreenPoint(front - Vec3{0, size.y * 0.3f, 0});
  const auto high = cam->worldToScreenPoint(front + Vec3{0, size.y * 0.3f, 0});
  ASSERT_TRUE(low && high);

  const struct {
    float fill;
    bool lowBuilt, highBuilt;
  } cases[] = {{.fill = 0.0f, .lowBuilt = false, .highBuilt = false},
               {.fill = 0.5f, .lowBuilt = true, .highBuilt = false},
               {.fill = 1.0f, .lowBuilt = true, .highBuilt = true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fill);
    material->setFloat("_Manualfill", c.fill);
    drawNow("construction-fill");
    const Rgb lo = at({low->x, low->y}), hi = at({high->x, high->y});
    EXPECT_EQ(shadeOf(lo, colour), c.lowBuilt) << lo << " vs " << colour;
    EXPECT_EQ(shadeOf(hi, colour), c.highBuilt) << hi << " vs " << colour;
  }
}

// The joystick at rest reads as a joystick: a pale ring with the knob in
// its middle and grass between the two, though the construction HUD shrinks
// it to 0.4.
TEST_F(ConstructionPictureTest, TheJoystickShowsItsRingAroundItsKnob) {
  shot("construction-joystick");
  const Rect ring = rectOf("joystickBase"), knob = rectOf("joystickKnob");
  ASSERT_GT(ring.width, 0.0f);
  EXPECT_NEAR(knob.width, ring.width * 0.5f, 1.0f) << "the knob shrinks with its ring";
  const Vec2 c = ring.center();
  EXPECT_NEAR(knob.center().x, c.x, 1.0f);
  const Rgb grass = at({c.x + ring.width, c.y});
  const float between = (knob.width * 0.5f + ring.width * 0.35f) * 0.5f;
  EXPECT_GT(distance(at(c), grass), 120) << "the knob " << at(c);
  EXPECT_LT(distance(at({c.x + between, c.y}), grass), 40)
      << "grass between knob and ring " << at({c.x + between, c.y});
  EXPECT_GT(distance(at({c.x + ring.width * 0.42f, c.y}), grass), 30)
      << "the ring " << at({c.x + ring.width * 0.42f, c.y});
}

// A finished building is a house: a door at the foot of its front and
// windows above, in their own colours, where the unfinished site shows none.
TEST_F(ConstructionPictureTest, AFinishedBuildingShowsItsDoorAndWindows) {
  GameObject* look = find("buildingSite1")->findChild("finishedLook");
  ASSERT_NE(look, nullptr);
  ASSERT_TRUE(look->activeSelf());
  Camera* cam = world().mainCamera();
  const Vec3 centre = find("buildingSite1")->transform().position();
  cam->transform().setPosition(centre + Vec3{0, 12, -45});
  cam->transform().lookAt(centre + Vec3{0, 8, 0});
  drawNow("construction-finished-house");
  const auto onScreen = [&](GameObject& o) {
    const auto p = cam->worldToScreenPoint(o.transform().position());
    return p ? Vec2{p->x, p->y} : Vec2{-1, -1};
  };
  EXPECT_TRUE(shadeOf(at(onScreen(*look->findChild("door"))), rgbOf(eng::Color::rgb(0x8d6e63))))
      << at(onScreen(*look->findChild("door")));
  int windows = 0;
  for (GameObject* part : look->children())
    if (part->name().rfind("window", 0) == 0 && part->name().find("Frame") == std::string::npos &&
        shadeOf(at(onScreen(*part)), rgbOf(eng::Color::rgb(0x81d4fa))))
      ++windows;
  EXPECT_GE(windows, 4);
  EXPECT_FALSE(find("buildingSite0")->findChild("finishedLook")->activeSelf());
}

}  // namespace
}  // namespace window::testing

#endif
