// Heaps: what may be taken, the pickup's timeline and the regrowth.
#include <gtest/gtest.h>

#include "construction_fixture.h"
#include "games/construction/collectible.h"

namespace construction::testing {
namespace {

// Picks the total by the start of the heap's name; rfind with position 0 matches a prefix and
// nothing further in. Any other name counts as food.
int total(shell::CoinManager& c, const std::string& heap) {
  if (heap.rfind("wood", 0) == 0) return c.GetWood();
  if (heap.rfind("stone", 0) == 0) return c.GetStone();
  if (heap.rfind("iron", 0) == 0) return c.GetIron();
  return c.GetFood();
}

// One touch of a heap with a given starting total. When taken is false, after equals before.
struct TakeCase {
  const char* heap;  // woodHeap2, stoneHeap1 hold 5 and 8 items; foodHeap1 and ironHeap1 hold 10
  int before;        // the total before the touch; capacities are 20
  bool taken;
  int after;
};

class TakeTest : public ConstructionTest, public ::testing::WithParamInterface<TakeCase> {};

TEST_P(TakeTest, AHeapIsTakenWholeWhileTheTotalIsBelowCapacity) {
  const TakeCase c = GetParam();
  openScene();
  const std::string heap = c.heap;
  // The setters add to the total instead of replacing it, so the wanted start is passed as a
  // difference: from 5 to 20 means adding 15.
  const int delta = c.before - total(coins(), heap);
  if (heap.rfind("wood", 0) == 0) coins().SetWood(delta);
  if (heap.rfind("stone", 0) == 0) coins().SetStone(delta);
  if (heap.rfind("iron", 0) == 0) coins().SetIron(delta);
  if (heap.rfind("food", 0) == 0) coins().SetFood(delta);
  Recorder<bool> takeOver(CollectibleBase::OnCollectibleHit, world());

  touch(heap);
  EXPECT_EQ(input().isGlobalCollided, c.taken) << "a full character is not taken over";
  // Long enough for the largest heap, whose tenth item counts about 1.1 s after the touch.
  game->seconds(1.5f);

  EXPECT_EQ(total(coins(), heap), c.after);
  EXPECT_EQ(takeOver.values(), c.taken ? std::vector<bool>({true, false}) : std::vector<bool>{});
  // An emptied heap is scaled to zero rather than removed; an untouched one keeps its scale of
  // 0.5.
  EXPECT_EQ(object(heap).transform().localScale().x, c.taken ? 0.0f : 0.5f);
  EXPECT_FALSE(input().isGlobalCollided);
}

// The capacity is checked against the total before the pickup and not against the result, so 19 +
// 5 may end at 24.
INSTANTIATE_TEST_SUITE_P(Heaps, TakeTest,
                         ::testing::Values(TakeCase{"woodHeap2", 20, false, 20},  // full: nothing
                                           TakeCase{"woodHeap2", 19, true, 24},   // one short: the whole heap of 5
                                           TakeCase{"woodHeap2", 0, true, 5},
                                           TakeCase{"stoneHeap1", 25, false, 25},  // above capacity (a gift): nothing
                                           TakeCase{"ironHeap1", 12, true, 22},
                                           TakeCase{"foodHeap1", 500, true, 510}),  // food has no capacity
                         [](const ::testing::TestParamInfo<TakeCase>& p) {
                           // The starting total is part of the name because woodHeap2 appears in
                           // three rows and test names must be unique.
                           return std::string(p.param.heap) + "_from" + std::to_string(p.param.before);
                         });

TEST_F(ConstructionTest, TenItemsLeaveAtTenthsOfASecondAndTheLastCountsAfterTheRelease) {
  openScene();
  std::vector<double> counted;
  eng::Subscription s = shell::CoinManager::OnFoodChanged.join([&](int) { counted.push_back(gameTime()); });
  std::vector<std::string> arrived;
  eng::Subscription a =
      CollectibleBase::OnCollectibleHitPlayer.join([&](eng::GameObject& item) { arrived.push_back(item.name()); });
  Recorder<bool> takeOver(CollectibleBase::OnCollectibleHit, world());
  eng::GameObject& heap = object("foodHeap1");
  const int before = coins().GetFood();

  touch("foodHeap1");
  ASSERT_EQ(takeOver.entries.size(), 1u);
  // The take-over is the zero point of the timeline, as the touch itself plays several frames
  // around it.
  const double start = takeOver.entries[0].time;
  game->seconds(1.3f);

  ASSERT_EQ(counted.size(), 10u);
  // Item k counts at k * 0.1 + 0.2 s: the first at 0.2 s and the tenth at 1.1 s. The tolerance of
  // one and a half frames allows for waits that end on a frame boundary.
  for (size_t k = 0; k < counted.size(); ++k)
    EXPECT_NEAR(counted[k] - start, k * 0.1 + 0.2, 1.5 / 60.0) << "item " << k;
  ASSERT_EQ(takeOver.entries.size(), 2u);
  // Control returns at 1.0 s, so the tenth item still arrives 0.1 s later and must not be lost.
  EXPECT_NEAR(takeOver.entries[1].time - start, 1.0, 1.5 / 60.0);
  EXPECT_NEAR(counted.back() - takeOver.entries[1].time, 0.1, 1.5 / 60.0);
  EXPECT_EQ(arrived, (std::vector<std::string>{"item0", "item1", "item2", "item3", "item4", "item5", "item6", "item7",
                                               "item8", "item9"}));
  EXPECT_EQ(coins().GetFood(), before + 10);
  EXPECT_EQ(heap.transform().localScale(), eng::Vec3{0.0f});
  EXPECT_FALSE(heap.getComponent<eng::BoxCollider>()->enabled());
  // The parent now has scale zero, which cannot be inverted; a local place computed from a world
  // position under it would turn infinite or NaN.
  for (eng::GameObject* item : heap.children()) {
    const eng::Vec3 p = item->transform().localPosition();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << item->name() << " kept a real place";
  }
}

TEST_F(ConstructionTest, AnEmptiedHeapGrowsBackAfter100SecondsAndCanBeTakenAgain) {
  openScene();
  eng::GameObject& heap = object("stoneHeap0");
  std::vector<eng::Vec3> places;
  for (eng::GameObject* item : heap.children()) places.push_back(item->transform().localPosition());
  Recorder<bool> takeOver(CollectibleBase::OnCollectibleHit, world());
  touch("stoneHeap0");
  game->seconds(1.5f);
  ASSERT_EQ(takeOver.entries.size(), 2u);
  // The 100 s run from the release, the second raise, and not from the touch.
  const double released = takeOver.entries[1].time;
  stepAway();

  // Stops half a second early. The target is worked out from the release time because the frames
  // played since then already count.
  playGameSeconds(released + 99.5 - gameTime());
  EXPECT_EQ(heap.transform().localScale(), eng::Vec3{0.0f});
  touch("stoneHeap0");
  EXPECT_EQ(takeOver.entries.size(), 2u) << "an empty heap cannot be touched";
  // Leaves the heap before it grows back, so that the touch further down is a new entry.
  stepAway();

  // Carries the clock past 100 s after the release.
  playGameSeconds(1.0);
  EXPECT_EQ(heap.transform().localScale(), eng::Vec3{0.5f});
  EXPECT_TRUE(heap.getComponent<eng::BoxCollider>()->enabled());
  for (size_t i = 0; i < places.size(); ++i) {
    // The items flew to the character, so regrowth has to restore each one's place and size as
    // well as the heap's own scale.
    EXPECT_EQ(heap.child(i)->transform().localPosition(), places[i]) << i;
    EXPECT_EQ(heap.child(i)->transform().localScale(), eng::Vec3{2.86f}) << i;
  }
  // Empties the total first: it leaves room below the capacity and makes the final 10 come from
  // this heap alone.
  coins().SetStone(-coins().GetStone());
  touch("stoneHeap0");
  game->seconds(1.5f);
  EXPECT_EQ(coins().GetStone(), 10);
}

TEST_F(ConstructionTest, LeavingTheSceneForgetsAnEmptiedHeap) {
  openScene();
  touch("woodHeap0");
  game->seconds(1.5f);
  // Confirms the heap really was emptied, or the checks after reopening would prove nothing.
  ASSERT_EQ(object("woodHeap0").transform().localScale(), eng::Vec3{0.0f});
  reopenScene();
  eng::GameObject& heap = object("woodHeap0");
  // The reloaded heap is full at once, with no regrowth wait carried over from the last visit.
  EXPECT_EQ(heap.transform().localScale(), eng::Vec3{0.5f});
  EXPECT_EQ(heap.childCount(), 10u);
  EXPECT_TRUE(heap.getComponent<eng::BoxCollider>()->enabled());
}

}  // namespace
}  // namespace construction::testing
