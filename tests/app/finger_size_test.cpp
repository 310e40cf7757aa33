// Every target a child presses is big enough for a small finger on a
// 1280 x 720 screen, in every scene and either orientation, and wholly on
// the screen: the buttons on show (the HUD's, the mute switch, close buttons
// of the popups) and, in decoration, the item places tapped in the room.
#include <algorithm>
#include <string>

#include "app/install_games.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "shell/scene_index.h"
#include "tests/shell/finger_size.h"
#include "tests/shell/harness.h"

namespace app {
namespace {

using shell::testing::fingerSide;
using shell::testing::kFingerPixels;

struct SceneCase {
  const char* button;  // in the menu ("" stays in the menu)
  int scene;
};

class FingerSizeTest : public shell::testing::GameTest, public ::testing::WithParamInterface<SceneCase> {
 protected:
  FingerSizeTest() { installGames(world()); }

  void open(const SceneCase& c) {
    toMenu();
    if (*c.button) {
      ASSERT_TRUE(press(c.button)) << c.button;
      ASSERT_TRUE(game->runUntil([&] { return world().activeSceneIndex() == c.scene; }, 2.0f));
    }
    game->seconds(1.5f);
  }
  // Every button a child can press now, with its side as the finger meets it.
  void expectButtonsFingerSized(const std::string& when) {
    int checked = 0;
    for (eng::Button* b : world().findComponents<eng::Button>()) {
      if (!b->canClick() || !b->gameObject().activeInHierarchy()) continue;
      auto* rect = b->gameObject().getComponent<eng::RectTransform>();
      if (!rect) continue;
      ++checked;
      const eng::Rect r = rect->screenRect();
      EXPECT_GE(fingerSide(world(), r), kFingerPixels)
          << b->gameObject().name() << " " << when << " (" << r.width << " x " << r.height << " scene pixels)";
      const eng::Screen& screen = world().screen();
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= static_cast<float>(screen.width) &&
                  r.y + r.height <= static_cast<float>(screen.height))
          << b->gameObject().name() << " " << when << " runs off the screen (" << r.x << ", " << r.y << ", " << r.width
          << " x " << r.height << ")";
    }
    EXPECT_GT(checked, 0) << when;
  }
};

TEST_P(FingerSizeTest, EveryButtonOnShowIsFingerSized) {
  const SceneCase c = GetParam();
  open(c);
  expectButtonsFingerSized("in scene " + std::to_string(c.scene));
}

INSTANTIATE_TEST_SUITE_P(Scenes, FingerSizeTest,
                         ::testing::Values(SceneCase{"", shell::scene::mainMenu},
                                           SceneCase{"StartButton1", shell::scene::paint},
                                           SceneCase{"StartButton2", shell::scene::park},
                                           SceneCase{"StartButton3", shell::scene::runner},
                                           SceneCase{"StartButton4", shell::scene::puzzle},
                                           SceneCase{"StartButton5", shell::scene::construction},
                                           SceneCase{"decorationButton", shell::scene::decoration}));

class PopupFingerSizeTest : public FingerSizeTest {};

// The popups' buttons (close above all), opened as a child opens them.
TEST_F(PopupFingerSizeTest, TheShopsAndPopupsButtonsAreFingerSized) {
  open({"", shell::scene::mainMenu});
  ASSERT_TRUE(press("customizeButton"));
  game->frames(2);
  expectButtonsFingerSized("in the clothes shop");

  ASSERT_TRUE(press("decorationButton"));
  ASSERT_TRUE(game->runUntil([&] { return world().activeSceneIndex() == shell::scene::decoration; }, 2.0f));
  game->seconds(1.0f);
  eng::GameObject* place = world().findAnywhere("rooms0")->findChild("0")->child(0);
  const auto pixel = world().mainCamera()->worldToScreenPoint(place->transform().position());
  ASSERT_TRUE(pixel);
  world().input().setPointer(true, {pixel->x, pixel->y});
  game->frame();
  world().input().setPointer(false, {pixel->x, pixel->y});
  game->frames(2);
  ASSERT_TRUE(shown("Popup_repair"));
  expectButtonsFingerSized("with the repair popup open");
}

// A box of `size` about `centre` in `o`'s space, as the main camera shows it.
eng::Rect seenBox(eng::World& world, const eng::GameObject& o, eng::Vec3 centre, eng::Vec3 size) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (int i = 0; i < 8; ++i) {
    const eng::Vec3 corner{(i & 1 ? 0.5f : -0.5f) * size.x, (i & 2 ? 0.5f : -0.5f) * size.y,
                           (i & 4 ? 0.5f : -0.5f) * size.z};
    const auto p = world.mainCamera()->worldToScreenPoint(o.transform().transformPoint(centre + corner));
    if (!p) return {};
    x0 = std::min(x0, p->x), x1 = std::max(x1, p->x), y0 = std::min(y0, p->y), y1 = std::max(y1, p->y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// The places of every room: the tap box a ray meets and the dusty marker a
// child sees there (a unit sphere scaled), as the main camera shows them.
TEST_F(PopupFingerSizeTest, EveryDecorationPlaceIsFingerSized) {
  open({"decorationButton", shell::scene::decoration});
  for (int r = 0; r < 3; ++r) {
    eng::GameObject* room = world().findAnywhere(("rooms" + std::to_string(r)).c_str());
    ASSERT_NE(room, nullptr);
    for (eng::GameObject* place : room->findChild(std::to_string(r))->children()) {
      auto* box = place->getComponent<eng::BoxCollider>();
      ASSERT_NE(box, nullptr);
      const eng::Rect tap = seenBox(world(), *place, box->center, box->size);
      EXPECT_GE(fingerSide(world(), tap), kFingerPixels)
          << "room " << r << " place " << place->name() << " tap box (" << tap.width << " x " << tap.height << ")";
      const eng::GameObject* dust = place->child(1)->child(0)->child(0);
      const eng::Rect seen = seenBox(world(), *dust, eng::Vec3{0.0f}, eng::Vec3{1.0f});
      EXPECT_GE(fingerSide(world(), seen), kFingerPixels)
          << "room " << r << " place " << place->name() << " marker (" << seen.width << " x " << seen.height << ")";
    }
  }
}

}  // namespace
}  // namespace app
