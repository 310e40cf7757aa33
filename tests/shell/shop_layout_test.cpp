// The clothes shop keeps clear of the character it dresses: its board and
// tabs never cover any part of the girl or the boy on screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "harness.h"

namespace shell::testing {
namespace {

class ShopLayoutTest : public GameTest {
 protected:
  // Where the character's shown meshes fall on screen (each primitive's
  // bounds: unit sized, cylinders and capsules two high).
  eng::Rect characterOnScreen() {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    const eng::GameObject* player = find("kivora child_girl_boy_rr");
    for (eng::MeshRenderer* r : world().findComponents<eng::MeshRenderer>()) {
      if (!r->gameObject().activeInHierarchy() || !r->gameObject().isDescendantOf(*player)) continue;
      const float halfHeight = r->mesh == eng::Mesh::Cylinder || r->mesh == eng::Mesh::Capsule ? 1.0f : 0.5f;
      const eng::Mat4 m = r->gameObject().transform().localToWorld();
      for (int i = 0; i < 8; ++i) {
        const eng::Vec4 corner{i & 1 ? 0.5f : -0.5f, i & 2 ? halfHeight : -halfHeight, i & 4 ? 0.5f : -0.5f, 1.0f};
        const auto p = world().mainCamera()->worldToScreenPoint(eng::Vec3(m * corner));
        if (!p) continue;
        x0 = std::min(x0, p->x), x1 = std::max(x1, p->x), y0 = std::min(y0, p->y), y1 = std::max(y1, p->y);
      }
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  eng::Rect rectOf(const char* name) { return find(name)->getComponent<eng::RectTransform>()->screenRect(); }
  static bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  }
};

TEST_F(ShopLayoutTest, TheBoardAndTabsLeaveTheCharacterInView) {
  toMenu();
  ASSERT_TRUE(press("customizeButton"));
  game->frames(2);
  for (const char* who : {"switchGirlButton", "switchBoyButton"}) {
    ASSERT_TRUE(press(who));
    game->frames(2);
    const eng::Rect character = characterOnScreen();
    ASSERT_GT(character.width, 50.0f) << who;
    const char* board = std::string(who) == "switchGirlButton" ? "girlItemButtons" : "boyItemButtons";
    EXPECT_FALSE(overlap(character, rectOf(board)))
        << who << ": character right edge " << character.x + character.width << ", board from " << rectOf(board).x;
    for (int t = 0; t < 5; ++t) {
      const std::string tab = "clotheGroupButtons" + std::to_string(t);
      EXPECT_FALSE(overlap(character, rectOf(tab.c_str()))) << who << " " << tab;
    }
  }
}

}  // namespace
}  // namespace shell::testing
