// The runner drawn: a track a child reads at a glance (gold bright against
// the road, obstacles red and white against it, the character clear of the
// score box), the score on the HUD and the banner of a new record.
#ifdef KIVORA_HAS_RUNNER

#include <string>

#include "games/runner/install.h"
#include "games/runner/path_creator.h"
#include "games/runner/path_movement.h"
#include "games/runner/score_manager.h"
#include "games/runner/segments.h"
#include "shell/popup_video.h"
#include "shell/scene_index.h"
#include "tests/window/frame_view.h"

namespace window::testing {
using eng::GameObject;
using eng::Vec3;
namespace {

bool golden(Rgb p) { return p.r > 200 && p.g > 140 && p.b < 140 && p.r - p.b > 110; }
bool red(Rgb p) { return p.r > 170 && p.g < 90 && p.b < 90; }
// Fire: red-orange to yellow, never blue.
bool fire(Rgb p) { return p.r > 200 && p.g > 60 && p.b < 120 && p.r > p.b + 120; }
// The banner's yellow under its pale glow.
bool paleYellow(Rgb p) { return p.r > 235 && p.g > 225 && p.b > 100 && p.b < 210; }

class RunnerPictureTest : public WindowGameTest {
 protected:
  void SetUp() override {
    WindowGameTest::SetUp();
    runner::install(world());
    toMenu();
  }
  void openRunner() {
    ASSERT_TRUE(press("StartButton3"));
    ASSERT_TRUE(game->runUntil([&] { return world().activeSceneIndex() == shell::scene::runner; }, 5.0f));
    game->frames(10);
  }
  void touch() {
    world().input().setPointer(true, {360, 300});
    game->frame();
    world().input().setPointer(false, {360, 300});
    game->frame();
  }
  GameObject& onTrack(const char* path) {
    GameObject* o = find("track")->findChild(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  Vec2 onScreen(Vec3 p) {
    const auto s = world().mainCamera()->worldToScreenPoint(p);
    return s ? Vec2{s->x, s->y} : Vec2{-1, -1};
  }
  // Pixels around a screen point that pass `test`.
  int around(Vec2 centre, float half, bool (*test)(Rgb)) {
    int n = 0;
    for (float y = centre.y - half; y <= centre.y + half; y += 1.0f)
      for (float x = centre.x - half; x <= centre.x + half; x += 1.0f) n += test(at({x, y})) ? 1 : 0;
    return n;
  }
  static bool inside(const eng::Rect& r, Vec2 p) { return r.contains(p); }
};

TEST_F(RunnerPictureTest, GoldShinesObstaclesStandOutAndTheCharacterIsClearOfTheHud) {
  openRunner();
  shot("runner-start");
  ASSERT_EQ(frame.width, 720);
  ASSERT_EQ(frame.height, 1280);
  const Rgb road = at(onScreen({4.0f, 0.0f, 0.0f}));

  // The first coins straight ahead: gold, far from the road's colour.
  for (const char* coin : {"segment0/gold0", "segment0/gold2"}) {
    SCOPED_TRACE(coin);
    const Vec2 c = onScreen(onTrack(coin).transform().position());
    EXPECT_GT(around(c, 6.0f, golden), 12) << at(c);
    EXPECT_GT(distance(at(c), road), 150) << at(c) << " on " << road;
  }
  // The first block across the middle lane: red and white where the road is lilac.
  const Vec2 block = onScreen(onTrack("segment0/block0").transform().position() + Vec3{0.0f, 0.46f, 0.2f});
  EXPECT_GT(around(block, 6.0f, red), 12) << at(block);

  // The character in the lower half, clear of the HUD's boxes and buttons.
  const Vec2 head = onScreen(find("girlHead")->transform().position());
  EXPECT_GT(head.y, 150.0f);
  EXPECT_LT(head.y, 640.0f);
  for (const char* hud : {"scoreObject", "homeButton", "goldText"}) EXPECT_FALSE(inside(rectOf(hud), head)) << hud;
  // The score box is drawn over the sky, its face white, its number shown.
  const eng::Rect box = rectOf("scoreObject");
  EXPECT_GT(box.y, head.y + 300.0f);
  EXPECT_EQ(text("scoreText"), "0");
}

TEST_F(RunnerPictureTest, TheScoreCountsOnTheHudAndANewRecordShowsTheBanner) {
  store().setInt(runner::ScoreManager::kHighScoreKey, 3);
  openRunner();
  touch();
  ASSERT_TRUE(game->runUntil([&] { return shown("highScoreObject"); }, 5.0f)) << "a score of 4 beats 3";
  game->seconds(1.2f);  // the banner has grown
  shot("runner-record");
  const eng::Rect banner = rectOf("highScoreObject");
  ASSERT_GT(banner.width, 400.0f);
  const Vec2 face{banner.x + banner.width * 0.12f, banner.y + banner.height * 0.2f};
  EXPECT_GT(around(face, 15.0f, paleYellow), 800) << at(face);
  EXPECT_EQ(text("highScoreValue"), "4");
  EXPECT_EQ(text("scoreText"), std::to_string(world().findComponent<runner::ScoreManager>()->score));
  // The character runs on below the banner.
  const Vec2 head = onScreen(find("girlHead")->transform().position());
  EXPECT_LT(head.y, banner.y);
}

// The offer after a run says what the video gives: the run's coins, shown
// on the offer's picture beside the 2X.
TEST_F(RunnerPictureTest, TheOfferShowsTheRunsCoins) {
  openRunner();
  touch();
  auto* movement = world().findComponent<runner::PathMovement>();
  ASSERT_TRUE(game->runUntil([&] { return movement->offerOpen(); }, 20.0f)) << "the first block ends the run";
  game->frames(10);
  shot("runner-offer");
  ASSERT_GT(movement->collectedGold, 0);
  EXPECT_TRUE(shown(shell::PopupVideo::kAmountName));
  EXPECT_EQ(text("offerAmountText"), std::to_string(movement->collectedGold));
  const eng::Rect tag = rectOf(shell::PopupVideo::kAmountName);
  EXPECT_TRUE(tag.x > 0 && tag.y > 0 && tag.x + tag.width < 720 && tag.y + tag.height < 1280) << "on the screen";
  const Rgb ink = rgbOf(find("offerAmountText")->getComponent<eng::Text>()->color);
  EXPECT_GT(count(frame, rectOf("offerAmountText"), ink, 60), 40) << "its number is drawn";
}

// The speed power-up and its effect burn: tongues of red-orange fire with a
// yellow core under the rocket, and out of the child's back while it is on.
TEST_F(RunnerPictureTest, TheSpeedPowerUpAndItsEffectBurnLikeAFlame) {
  // The track laid from a segment with the power-up just ahead.
  ASSERT_TRUE(press("StartButton3"));
  game->frame();  // the scene loads at the end of this frame
  auto* creator = world().findComponent<runner::PathCreator>();
  ASSERT_NE(creator, nullptr);
  creator->paths = {runner::segmentTemplate({"speedAhead", {{runner::ItemKind::Speed, 3.0f, runner::kLaneMiddle}}}),
                    runner::segmentTemplate({"plain", {}})};
  for (size_t i = 0; i < creator->paths.size(); ++i) creator->paths[i].name = "segment" + std::to_string(i);
  game->frames(10);
  GameObject* flame = find("segment0")->findDescendant("flame");
  ASSERT_NE(flame, nullptr);
  const Vec2 rocketFire = onScreen(flame->transform().position() - Vec3{0, 0.15f, 0});
  shot("runner-speed-power-up");
  EXPECT_GT(around(rocketFire, 8.0f, fire), 30) << "fire under the rocket at " << rocketFire.x << ", " << rocketFire.y;
  touch();
  ASSERT_TRUE(game->runUntil([&] { return find("speedParticle") && find("speedParticle")->activeInHierarchy(); }, 5.0f))
      << "the power-up was taken";
  game->seconds(0.5f);
  shot("runner-speed-effect");
  const Vec2 jet = onScreen(find("jet")->transform().position());
  EXPECT_GT(around(jet, 10.0f, fire), 30) << "fire out of the child's back at " << jet.x << ", " << jet.y;
}

}  // namespace
}  // namespace window::testing

#endif
