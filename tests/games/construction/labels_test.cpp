// Construction's numbers are read beside their pictures: never cut off by the
// screen edge during a visit, never running over a picture or the next
// number, on the sites' counters and in the material bar.
#include <gtest/gtest.h>

#include <algorithm>

#include "construction_fixture.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"

namespace construction::testing {
namespace {

class LabelsTest : public ConstructionTest {
 protected:
  // A world-space span [left, right] of a counter part along the site's x.
  struct Span {
    float left, right;
  };
  static Span iconSpan(const eng::GameObject& icon) {
    const auto* s = icon.getComponent<eng::SpriteRenderer>();
    const float x = icon.transform().position().x;
    return {x - s->size.x * 0.5f, x + s->size.x * 0.5f};
  }
  // The widest the label can get: every need delivered.
  static Span labelSpan(const eng::GameObject& label, int need) {
    eng::TextLabel probe;
    probe.fontSize = label.getComponent<eng::TextLabel>()->fontSize;
    probe.text = std::to_string(need) + "/" + std::to_string(need);
    const float x = label.transform().position().x;
    return {x - probe.preferredWidth() * 0.5f, x + probe.preferredWidth() * 0.5f};
  }
};

TEST_F(LabelsTest, ASitesNumbersKeepClearOfTheirPicturesAndOfEachOther) {
  openScene();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("site " + std::to_string(i));
    const BuildingModel& m = site(i).buildingModel;
    const int needs[] = {m.woodNeed, m.stoneNeed, m.ironNeed};
    const char* names[] = {"woodCounter", "stoneCounter", "ironCounter"};
    const auto* board =
        object("buildingSite" + std::to_string(i)).findDescendant("counterBoard")->getComponent<eng::SpriteRenderer>();
    const eng::Vec3 boardAt = board->gameObject().transform().position();
    std::vector<float> rows;
    for (int k = 0; k < 3; ++k) {
      eng::GameObject& c = *object("buildingSite" + std::to_string(i)).findDescendant(names[k]);
      const Span icon = iconSpan(*c.child(0)), label = labelSpan(*c.child(1), needs[k]);
      EXPECT_LT(icon.right, label.left) << names[k] << ": the widest number runs into its picture";
      EXPECT_LE(boardAt.x - board->size.x * 0.5f, icon.left) << names[k] << " sticks out of the board";
      EXPECT_GE(boardAt.x + board->size.x * 0.5f, label.right) << names[k] << " sticks out of the board";
      rows.push_back(c.transform().position().y);
    }
    const float iconHeight = object("buildingSite" + std::to_string(i))
                                 .findDescendant("woodCounterIcon")
                                 ->getComponent<eng::SpriteRenderer>()
                                 ->size.y;
    std::sort(rows.begin(), rows.end());
    for (size_t r = 1; r < rows.size(); ++r) EXPECT_GT(rows[r] - rows[r - 1], iconHeight) << "rows overlap";
    EXPECT_LE(boardAt.y - board->size.y * 0.5f, rows.front() - iconHeight * 0.5f);
    EXPECT_GE(boardAt.y + board->size.y * 0.5f, rows.back() + iconHeight * 0.5f);
  }
}

// A site's counters (their board, pictures and numbers) are on the screen
// and clear of the HUD (the material bar above all, and its buttons) while
// the child walks up to the site, stands at its edge, and during the
// delivery visit (the numbers change then).
TEST_F(LabelsTest, ASitesCountersShowClearOfTheHudFromTheWayInAndDuringAVisit) {
  openScene();
  const eng::Screen& screen = world().screen();
  const auto expectClear = [&](int i) {
    eng::GameObject& texts = *object("buildingSite" + std::to_string(i)).findDescendant("texts");
    const eng::Transform& board = texts.findChild("counterBoard")->transform();
    const eng::Vec2 size = texts.findChild("counterBoard")->getComponent<eng::SpriteRenderer>()->size;
    std::vector<eng::Vec3> points;
    for (float x : {-0.5f, 0.5f})
      for (float y : {-0.5f, 0.5f}) points.push_back(board.transformPoint({x * size.x, y * size.y, 0.0f}));
    for (const char* name : {"woodCounter", "stoneCounter", "ironCounter"})
      for (eng::GameObject* part : texts.findChild(name)->children()) points.push_back(part->transform().position());
    for (const eng::Vec3& w : points) {
      const auto p = world().mainCamera()->worldToScreenPoint(w);
      ASSERT_TRUE(p);
      EXPECT_TRUE(p->x > 0 && p->y > 0 && p->x < static_cast<float>(screen.width) &&
                  p->y < static_cast<float>(screen.height))
          << "off the screen at " << p->x << ", " << p->y;
      for (const char* hud : {"constructionUpperPanel", "homeButton", "coinObject", "muteButton"}) {
        eng::GameObject* h = world().find(hud);
        ASSERT_NE(h, nullptr) << hud;
        const eng::Rect r = h->getComponent<eng::RectTransform>()->screenRect();
        EXPECT_FALSE(p->x > r.x && p->x < r.x + r.width && p->y > r.y && p->y < r.y + r.height)
            << "under " << hud << " at " << p->x << ", " << p->y;
      }
    }
  };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("site " + std::to_string(i));
    const eng::Vec3 centre = object("buildingSite" + std::to_string(i)).transform().position();
    // Walking up from the heaps, and at the edge of the site.
    for (float back : {16.0f, 12.5f}) {
      SCOPED_TRACE(back);
      stepAway();
      teleport(centre + eng::Vec3{0.0f, 0.1f, -back});
      game->frames(2);
      ASSERT_FALSE(site(i).visitRunning());
      expectClear(i);
    }
    carry(10, 10, 10);
    touchSite(i);
    game->frames(2);
    ASSERT_TRUE(site(i).visitRunning());
    expectClear(i);
    ASSERT_TRUE(game->runUntil([&] { return !site(i).visitRunning(); }, 15.0f));
  }
}

// In the material bar and the food popup each number has the room right of
// its picture.
TEST_F(LabelsTest, TheBarsNumbersStandRightOfTheirPictures) {
  openScene();
  for (const char* m : {"wood", "stone", "iron", "food"}) {
    eng::GameObject& box = *object("constructionUpperPanel").findDescendant(std::string(m) + "Box");
    const eng::Rect icon = box.child(0)->getComponent<eng::RectTransform>()->screenRect();
    const eng::Rect label = box.child(1)->getComponent<eng::RectTransform>()->screenRect();
    const eng::Rect outer = box.getComponent<eng::RectTransform>()->screenRect();
    EXPECT_GT(label.x, icon.x + icon.width) << m;
    EXPECT_LE(label.x + label.width, outer.x + outer.width) << m;
  }
}

}  // namespace
}  // namespace construction::testing
