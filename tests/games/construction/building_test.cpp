// Building sites: deliveries, finishing, the saved progress and the camera.
#include <gtest/gtest.h>

#include <cmath>

#include "construction_fixture.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/virtual_camera.h"
#include "games/construction/finished_look.h"

namespace construction::testing {
namespace {

// The sites of the scene: 0 needs 10 wood, 6 stone, 4 iron (50 coins);
// 1 needs 8 wood, 8 stone and no iron (30 coins); 2 needs 20/14/10 (120 coins).
struct Carry {
  // Units of each material, used both for what the character brings and for what the site is
  // expected to take.
  int wood, stone, iron;
};

// One visit: the load, the part of it the site must accept, and the state and counter texts that
// follow. Whatever is carried but not delivered must stay with the character.
struct VisitCase {
  const char* what;
  int site;
  Carry carried;
  Carry delivered;
  bool finished;
  // Labels read "collected/need", so a material the site does not need shows as "0/0".
  const char* woodLabel;
  const char* stoneLabel;
  const char* ironLabel;
};

// Every row runs as its own test with a fresh fixture, so no progress or coins leak from one row
// to the next.
class VisitTest : public ConstructionTest, public ::testing::WithParamInterface<VisitCase> {};

TEST_P(VisitTest, DeliversWhatIsCarriedAndStillNeeded) {
  const VisitCase c = GetParam();
  openScene();
  // Only the difference is checked later, so the test does not depend on how many coins the game
  // starts with.
  const int coinsBefore = coins().GetCoin();
  carry(c.carried.wood, c.carried.stone, c.carried.iron);
  // Must exist before the visit, or the `true` that marks its start would be missed.
  Recorder<bool> hits(BuildingManager::OnBuildingHit, world());

  visit(c.site);

  BuildingManager& s = site(c.site);
  // Counts are floats, but small whole numbers are exact in them, so plain equality holds.
  EXPECT_EQ(s.GetWoodCollected(), static_cast<float>(c.delivered.wood));
  EXPECT_EQ(s.GetStoneCollected(), static_cast<float>(c.delivered.stone));
  EXPECT_EQ(s.GetIronCollected(), static_cast<float>(c.delivered.iron));
  // In the row neverMoreThanNeeded, 12, 7 and 5 are carried and 10, 6 and 4 go in, which leaves 2,
  // 1 and 1.
  EXPECT_EQ(coins().GetWood(), c.carried.wood - c.delivered.wood);
  EXPECT_EQ(coins().GetStone(), c.carried.stone - c.delivered.stone);
  EXPECT_EQ(coins().GetIron(), c.carried.iron - c.delivered.iron);
  EXPECT_EQ(s.GetIsCompleted(), c.finished);
  EXPECT_EQ(coins().GetCoin() - coinsBefore, c.finished ? s.buildingModel.coinReward : 0);
  EXPECT_EQ(counter(c.site, "woodCounterLabel"), c.woodLabel);
  EXPECT_EQ(counter(c.site, "stoneCounterLabel"), c.stoneLabel);
  EXPECT_EQ(counter(c.site, "ironCounterLabel"), c.ironLabel);
  // Decided by what is delivered, not by what is carried: 9 iron brought to a site that needs none
  // must raise no hit event at all.
  const bool visited = c.delivered.wood + c.delivered.stone + c.delivered.iron > 0;
  EXPECT_EQ(hits.values(), visited ? std::vector<bool>({true, false}) : std::vector<bool>{});
  EXPECT_FALSE(part(c.site, "roofObject").activeSelf()) << "the roof marker shows during visits only";
  EXPECT_EQ(part(c.site, "environment/prop0").activeSelf(), c.finished);
  EXPECT_EQ(part(c.site, "texts").activeSelf(), !c.finished);
  // A finished building reads as a house: its roof, door and windows pop in.
  eng::GameObject& look = part(c.site, "finishedLook");
  EXPECT_EQ(look.activeSelf(), c.finished);
  if (c.finished) {
    // The look grows to full size over this time, so its scale is read only once the time has
    // passed.
    game->seconds(FinishedLook::kPopSeconds);
    EXPECT_NEAR(look.transform().localScale().x, 1.0f, 1e-4f);
    for (const char* p : {"roof", "door", "window0"}) EXPECT_NE(look.findChild(p), nullptr) << p;
  }
}

// The lambda at the end names each test after `what`. GoogleTest accepts such names only if they
// are unique and made of letters, digits and underscores, so keep spaces and dashes out of new
// rows.
INSTANTIATE_TEST_SUITE_P(
    Sites, VisitTest,
    ::testing::Values(VisitCase{"stoneOnlyWithoutWood", 0, {0, 3, 0}, {0, 3, 0}, false, "0/10", "3/6", "0/4"},
                      VisitCase{"neverMoreThanNeeded", 0, {12, 7, 5}, {10, 6, 4}, true, "10/10", "6/6", "4/4"},
                      VisitCase{"exactlyTheLastUnitFinishes", 0, {10, 6, 4}, {10, 6, 4}, true, "10/10", "6/6", "4/4"},
                      VisitCase{"oneUnitShortStaysOpen", 0, {10, 6, 3}, {10, 6, 3}, false, "10/10", "6/6", "3/4"},
                      VisitCase{
                          "noIronNeededFinishesOnWoodAndStone", 1, {8, 8, 3}, {8, 8, 0}, true, "8/8", "8/8", "0/0"},
                      VisitCase{"nothingCarriedNoVisit", 0, {0, 0, 0}, {0, 0, 0}, false, "0/10", "0/6", "0/4"},
                      VisitCase{"onlyWhatTheSiteDoesNotNeed", 1, {0, 0, 9}, {0, 0, 0}, false, "0/8", "0/8", "0/0"}),
    [](const ::testing::TestParamInfo<VisitCase>& p) { return std::string(p.param.what); });

// Saved counts that no delivery made (a half unit, more than the need, a
// huge negative) read as the nearest sound count: the site finishes once
// its counts reach or pass the needs, and a delivery always moves its count.
struct DamagedCountCase {
  const char* what;
  float wood;  // saved before the scene opens; stone and iron are full
  // The saved fill, damaged along with the count in some rows; it must come back within zero and
  // the building's maximum.
  float fill;
  int carriedWood;
  // Shows how many units the site took: a count already at or past the need must leave the whole
  // load with the character.
  int woodLeft;
  const char* woodLabel;
};

class DamagedCounts : public ConstructionTest, public ::testing::WithParamInterface<DamagedCountCase> {};

TEST_P(DamagedCounts, ReadAsTheNearestSoundCount) {
  const DamagedCountCase& c = GetParam();
  // The damaged values go into the store before the scene opens, because that is when the site
  // picks up its saved progress.
  store().setFloat("woodCollected0", c.wood);
  // Stone and iron are saved at exactly what site 0 needs, so wood alone decides whether the site
  // can finish.
  store().setFloat("stoneCollected0", 6.0f);
  store().setFloat("ironCollected0", 4.0f);
  store().setFloat("shader0", c.fill);
  openScene();
  carry(c.carriedWood, 0, 0);
  // Where the saved wood already covers the need, this contact delivers nothing and still has to
  // finish the site.
  visit(0);
  BuildingManager& s = site(0);
  EXPECT_TRUE(s.GetIsCompleted());
  EXPECT_EQ(coins().GetWood(), c.woodLeft);
  EXPECT_EQ(counter(0, "woodCounterLabel"), c.woodLabel);
  EXPECT_GE(s.GetShaderValue(), 0.0f);
  EXPECT_LE(s.GetShaderValue(), s.buildingModel.shaderMaxValue);
  // The upper bound leaves room for a fraction above the need, such as 7.5 + 3 = 10.5, while 100
  // or the largest float would fail it.
  EXPECT_LE(store().getFloat("woodCollected0"), 11.0f) << "what is written back is a sound count";
  EXPECT_GE(store().getFloat("woodCollected0"), 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Saved, DamagedCounts,
                         ::testing::Values(DamagedCountCase{"aHalfUnitCounted", 7.5f, 0.5f, 3, 0, "10/10"},
                                           DamagedCountCase{"moreThanTheNeedCounted", 100.0f, 0.9f, 2, 2, "10/10"},
                                           DamagedCountCase{"theLargestFloat", 3.4e38f, 2e30f, 2, 2, "10/10"},
                                           DamagedCountCase{"aHugeNegativeCount", -3.4e38f, -3.4e38f, 10, 0, "10/10"}),
                         [](const ::testing::TestParamInfo<DamagedCountCase>& p) { return std::string(p.param.what); });

TEST_F(ConstructionTest, UnitsGoInOneEvery70MillisecondsAndRaiseFillAndRoofTogether) {
  openScene();
  carry(10, 2, 0);
  // Declared before the subscription whose callback fills it, so it is destroyed after it.
  std::vector<std::pair<int, double>> units;
  eng::Subscription s = BuildingManager::OnCollectibleHitBuilding.join(
      [&](eng::GameObject&, int kind) { units.emplace_back(kind, world().time().time); });
  BuildingManager& b = site(0);
  eng::GameObject& roof = part(0, "roofObject");
  // The building's height is the roof's full climb, so at a fill of 0.6 the roof marker must stand
  // at 0.6 of it.
  const float height = part(0, "building").transform().localScale().y;
  // Starts the visit without waiting for its end, unlike visit(), so the roof can be checked while
  // units are still going in.
  touchSite(0);
  EXPECT_TRUE(roof.activeSelf());
  ASSERT_TRUE(game->runUntil([&] { return !b.visitRunning(); }, 5.0f));

  // An assertion, as the loops below rely on twelve entries. Kind 0 is wood and kind 1 is stone:
  // the ten wood go in first, then the two stone.
  ASSERT_EQ(units.size(), 12u);
  for (size_t i = 0; i < units.size(); ++i) EXPECT_EQ(units[i].first, i < 10 ? 0 : 1) << i;
  // A wait ends on the first frame at which 0.07 s have passed.
  for (size_t i = 1; i < units.size(); ++i) {
    // The tiny slack absorbs rounding in the time stamps; the upper limit allows one frame at 60
    // per second on top of the wait.
    EXPECT_GE(units[i].second - units[i - 1].second, 0.07 - 1e-6) << i;
    EXPECT_LT(units[i].second - units[i - 1].second, 0.07 + 1.0 / 60.0) << i;
  }
  // 10 wood and 2 stone of 20 units: 0.6 of the fill.
  EXPECT_NEAR(b.GetShaderValue(), 0.6f, 1e-5f);
  // The value the site reports and the one its material draws with are set separately from the
  // test's view, so both are compared.
  EXPECT_FLOAT_EQ(part(0, "building").getComponent<eng::MeshRenderer>()->material()->getFloat("_Manualfill"),
                  b.GetShaderValue());
  EXPECT_NEAR(roof.transform().localPosition().y, 0.6f * height, 1e-4f);
}

TEST_F(ConstructionTest, TheFillEndsAtItsMaximumAfterEveryShare) {
  openScene();
  BuildingManager& big = site(2);  // 44 units: shares that do not add up exactly in floats
  // Exactly the full need, so all 44 shares are added up in a single visit and rounding has the
  // most room to build up.
  carry(20, 14, 10);
  visit(2);
  ASSERT_TRUE(big.GetIsCompleted());
  EXPECT_NEAR(big.GetShaderValue(), big.buildingModel.shaderMaxValue, 1e-5f);
}

TEST_F(ConstructionTest, ProgressIsKeptAcrossVisitsAndTheNextContactContinuesIt) {
  openScene();
  // 4 wood and 6 stone make 10 of the site's 20 units, hence the fill of 0.5 after reopening.
  carry(4, 6, 0);
  visit(0);
  // From here on the labels and the fill can only come from the saved progress, not from the visit
  // itself.
  reopenScene();
  EXPECT_EQ(counter(0, "woodCounterLabel"), "4/10");
  EXPECT_EQ(counter(0, "stoneCounterLabel"), "6/6");
  EXPECT_NEAR(part(0, "building").getComponent<eng::MeshRenderer>()->material()->getFloat("_Manualfill"), 0.5f, 1e-5f);
  EXPECT_FALSE(part(0, "texts/woodCounter").isDestroyed());

  // Just what is still missing: 4 + 6 wood reaches 10, the stone is already full, and iron goes
  // from 0 to 4.
  carry(6, 0, 4);
  visit(0);
  EXPECT_TRUE(site(0).GetIsCompleted());
  EXPECT_EQ(store().getFloat("woodCollected0"), 10.0f);
  EXPECT_EQ(store().getFloat("stoneCollected0"), 6.0f);
  EXPECT_EQ(store().getFloat("ironCollected0"), 4.0f);
  EXPECT_EQ(store().getInt("isCompleted0"), 1);
  EXPECT_EQ(store().getInt("isCompleted1"), 0) << "every site keeps its own keys";
  // No visit touched site 2, yet its key is there.
  EXPECT_TRUE(store().hasKey("woodCollected2"));
}

TEST_F(ConstructionTest, AFinishedBuildingPaysOnceStaysFinishedAndIgnoresContacts) {
  openScene();
  carry(8, 8, 0);
  const int before = coins().GetCoin();
  visit(1);
  ASSERT_TRUE(site(1).GetIsCompleted());
  EXPECT_EQ(coins().GetCoin(), before + 30);

  // Materials are in hand again, so a finished site that still accepted deliveries would show up
  // in the counts below.
  carry(5, 5, 5);
  Recorder<bool> hits(BuildingManager::OnBuildingHit, world());
  // Touched once in the running scene and once after reopening, since the finished state must hold
  // both in memory and when loaded.
  visit(1);
  reopenScene();
  visit(1);
  EXPECT_TRUE(hits.entries.empty()) << "no visit starts at a finished site";
  EXPECT_EQ(coins().GetCoin(), before + 30);
  EXPECT_EQ(coins().GetWood(), 5);
  EXPECT_EQ(coins().GetStone(), 5);

  // As the scene loads it: surroundings shown, site objects, counters and roof gone.
  EXPECT_FALSE(part(1, "constructFieldObjects").activeSelf());
  EXPECT_FALSE(part(1, "texts").activeSelf());
  EXPECT_FALSE(part(1, "roofObject").activeSelf());
  eng::GameObject& env = part(1, "environment");
  // The props of a finished site must be active straight after loading, with no finishing sequence
  // to switch them on.
  for (eng::GameObject* prop : env.children()) EXPECT_TRUE(prop->activeSelf()) << prop->name();
  EXPECT_FALSE(part(0, "constructFieldObjects").isDestroyed());
  EXPECT_TRUE(part(0, "constructFieldObjects").activeSelf()) << "unfinished sites keep the scene's arrangement";
  EXPECT_FALSE(part(0, "environment/prop0").activeSelf());
  EXPECT_TRUE(part(1, "finishedLook").activeSelf()) << "a house from the start";
  EXPECT_FALSE(part(0, "finishedLook").activeSelf());
}

TEST_F(ConstructionTest, TheFinishingSequenceSinksTheSiteAndPopsInTheSurroundingsInOrder) {
  openScene();
  carry(8, 8, 0);
  eng::GameObject& field = part(1, "constructFieldObjects");
  // Height and prop scales are noted before the visit, because the sequence moves the field and
  // changes the props.
  const float fieldY = field.transform().position().y;
  eng::GameObject& env = part(1, "environment");
  std::vector<eng::Vec3> authored;
  for (eng::GameObject* prop : env.children()) authored.push_back(prop->transform().localScale());
  std::vector<double> completed;
  eng::Subscription s = BuildingManager::OnBuildingCompleted.join([&](eng::GameObject& b) {
    EXPECT_EQ(&b, &part(1, "building"));
    completed.push_back(world().time().time);
  });
  Recorder<bool> sounds(BuildingManager::OnBuildingHitSound, world());
  const double start = gameTime();
  visit(1);

  EXPECT_NEAR(field.transform().position().y, fieldY - 10.0f, 1e-4f);
  // The reward event must come exactly once, and the checks below read its time from the first
  // entry.
  ASSERT_EQ(completed.size(), 1u);
  // 16 units, 0.5 s of sinking, 0.1 s per prop (4), then the reward; 1.5 s later
  // the visit ends. Each of the 21 waits may run into the next frame.
  const double nominal = 16 * 0.07 + 0.5 + 4 * 0.1;
  // Nominal is 1.12 + 0.5 + 0.4 = 2.02 s. The 21 waits are 16 units, one sinking and 4 props, so
  // the latest allowed time is 2.02 + 0.35 = 2.37 s.
  EXPECT_GE(completed[0] - start, nominal - 1e-6);
  EXPECT_LE(completed[0] - start, nominal + 21.0 / 60.0);
  EXPECT_EQ(sounds.values(), std::vector<bool>({true, false, false}));
  // The third sound event belongs to the end of the visit, which follows the reward by 1.5 s.
  EXPECT_NEAR(sounds.entries[2].time - completed[0], 1.5, 0.05);
  for (size_t i = 0; i < authored.size(); ++i)
    EXPECT_NEAR(glm::length(env.child(i)->transform().localScale() - authored[i]), 0.0f, 1e-4f) << "prop " << i;
}

TEST_F(ConstructionTest, AFinishCutOffByTheHomeButtonCompletesOnTheNextContact) {
  openScene();
  carry(8, 8, 0);
  const int before = coins().GetCoin();
  touchSite(1);
  // Every unit is in; the site is sinking when the child taps home.
  game->seconds(16 * 0.07f + 0.3f);
  // 1.42 s have passed. The 16 units are in after 1.12 s to about 1.39 s, counting up to a frame
  // per wait, and the sinking cannot end before 1.62 s, so the cut falls inside it.
  ASSERT_TRUE(site(1).visitRunning());
  reopenScene();
  // The deliveries are saved, but completion and reward are not granted until the sequence gets
  // that far; otherwise the coins could be lost or paid twice.
  ASSERT_FALSE(site(1).GetIsCompleted());
  EXPECT_EQ(coins().GetCoin(), before);

  // The character's load went in before the cut, so the saved full counts alone must be enough to
  // run the finish again and pay the 30 coins.
  visit(1);  // nothing carried
  EXPECT_TRUE(site(1).GetIsCompleted());
  EXPECT_EQ(coins().GetCoin(), before + 30);
  EXPECT_TRUE(part(1, "environment/prop0").activeSelf());
}

TEST_F(ConstructionTest, AVisitParksTheCameraAtTheSiteAndGivesItBackToTheCharacter) {
  openScene();
  eng::GameObject& rig = object("CM vcam1");
  auto& vcam = *rig.getComponent<eng::VirtualCamera>();
  EXPECT_EQ(vcam.follow.get(), &player());
  EXPECT_EQ(vcam.lookAt.get(), &player());

  // Three units keep the visit going for at least 0.21 s, long enough to look at the parked
  // camera.
  carry(3, 0, 0);
  touchSite(0);
  ASSERT_TRUE(site(0).visitRunning());
  // With follow and lookAt emptied, the rig stays where the visit puts it instead of being pulled
  // back to the character.
  EXPECT_FALSE(vcam.follow);
  EXPECT_FALSE(vcam.lookAt);
  const eng::Vec3 at = object("buildingSite0").transform().position();
  // The parked view takes the site's x, a fixed height of 35 and a place 43 behind it in z; the
  // pitch of 20 degrees is checked below.
  const eng::Vec3 view{at.x, 35.0f, at.z - 43.0f};
  EXPECT_NEAR(glm::length(rig.transform().position() - view), 0.0f, 1e-3f);
  eng::Transform& cam = world().mainCamera()->transform();
  EXPECT_NEAR(glm::length(cam.position() - view), 0.0f, 1e-3f) << "the main camera shows the rig's view";
  EXPECT_NEAR(cam.eulerAngles().x, 20.0f, 1e-2f);

  ASSERT_TRUE(game->runUntil([&] { return !site(0).visitRunning(); }, 5.0f));
  // One more frame lets the camera take up its place behind the character after the targets are
  // handed back.
  game->frames(1);
  EXPECT_EQ(vcam.follow.get(), &player());
  EXPECT_EQ(vcam.lookAt.get(), &player());
  const eng::Vec3 expected = player().transform().position() + vcam.followOffset;
  EXPECT_NEAR(glm::length(cam.position() - expected), 0.0f, 1e-2f);
}

TEST_F(ConstructionTest, AVisitTakesTheCharacterOverUntilItEnds) {
  openScene();
  carry(5, 0, 0);
  touchSite(0);
  // The flag and the hidden joystick go together: both are set by the contact and both must be
  // undone when the visit ends.
  EXPECT_TRUE(input().isGlobalCollided);
  EXPECT_FALSE(object("joystick").activeSelf());
  ASSERT_TRUE(game->runUntil([&] { return !site(0).visitRunning(); }, 5.0f));
  EXPECT_FALSE(input().isGlobalCollided);
  EXPECT_TRUE(object("joystick").activeSelf());
}

// The food popup opened and closed during a delivery hands the joystick
// back, so the child can walk out and in again while it runs: that contact
// must not start a second visit of the same site or a second pickup of the
// same heap (a building paid twice, a heap counted twice).
TEST_F(ConstructionTest, ARunningVisitOrPickupIsNeverStartedTwice) {
  struct Case {
    const char* what;
    const char* name;  // the object touched
    eng::Vec3 offset;
    // A pointer to the getter lets one loop check coins for the site and food for the heap.
    int (shell::CoinManager::*total)() const;
    int gain;  // of `total` once everything is over
  };
  const Case cases[] = {
      {"site 1 pays 30 coins once", "buildingSite1", kSiteFront, &shell::CoinManager::GetCoin, 30},
      {"a heap of 10 gives 10 food", "foodHeap1", {0.0f, 0.1f, 0.0f}, &shell::CoinManager::GetFood, 10},
  };
  openScene();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    carry(8, 8, 0);
    // Read anew for each case, as both run in the same scene and the first one has already changed
    // the totals.
    const int before = (coins().*c.total)();
    touch(c.name, c.offset);
    ASSERT_TRUE(input().isGlobalCollided);
    ASSERT_TRUE(press("constructUpgradeButton"));
    game->frames(1);
    eng::GameObject* close = object("foodPopup").findDescendant("closeButton");
    ASSERT_TRUE(close && close->getComponent<eng::Button>()->click());
    game->frames(1);
    // The flag is down while the first run is still going, so it cannot be what turns the second
    // contact away.
    ASSERT_FALSE(input().isGlobalCollided) << "the popup's close hands the joystick back";
    touch(c.name, c.offset);  // out and in again while the first run goes on
    // Longer than a full visit to site 1, about 3.5 s with its ending, so a wrongly started second
    // run would have time to pay out as well.
    game->seconds(8.0f);
    EXPECT_EQ((coins().*c.total)() - before, c.gain);
  }
  // A second delivery would have pushed the count past the 8 the site needs.
  EXPECT_EQ(site(1).GetWoodCollected(), 8.0f);
  EXPECT_TRUE(site(1).GetIsCompleted());
}

// A whole count shows no decimal point, a half unit keeps its digit, and 100 must not lose its
// zeros when the text is shortened.
TEST(CounterText, ShortestDecimalFormThenTheNeed) {
  EXPECT_EQ(BuildingManager::counterText(7.0f, 20), "7/20");
  EXPECT_EQ(BuildingManager::counterText(0.0f, 0), "0/0");
  EXPECT_EQ(BuildingManager::counterText(12.5f, 20), "12.5/20");
  EXPECT_EQ(BuildingManager::counterText(100.0f, 100), "100/100");
}

}  // namespace
}  // namespace construction::testing
