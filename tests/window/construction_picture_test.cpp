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
  } cases[] = {{0.0f, false, false}, {0.5f, true, false}, {1.0f, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fill);
    material->setFloat("_Manualfill", c.fill);
    drawNow("construction-fill");
    const Rgb lo = at({low->x, low->y}), hi = at({high->x, high->y});
    EXPECT_EQ(shadeOf(lo, colour), c.lowBuilt) << lo << " vs " << colour;
    EXPECT_EQ(shadeOf(hi, colour), c.highBuilt) << hi << " vs " << colour;
  }
}

}  // namespace
}  // namespace window::testing

#endif
