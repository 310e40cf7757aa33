/*
 * Plays a headless game up to the menu and checks how CoinManager keeps its totals: as integers in
 * the store, announced on class-level channels and shown in the HUD's labels. The setters take a
 * difference, not a new total. Some tests write the store directly to plant a starting value,
 * which goes round the setters and their announcements. The tests on starting up and on loading
 * the menu again guard the first-run keys and the single instance.
 */
#include "tests/shell/harness.h"

#include "shell/coin_manager.h"

namespace shell::testing {
namespace {

class CoinManagerTest : public GameTest {
 protected:
  void SetUp() override { toMenu(); }
  CoinManager& coins() { return *CoinManager::Instance; }
};

TEST_F(CoinManagerTest, AFreshInstallHoldsNothingButTheStartingCapacities) {
  for (const char* key : {"coin", "candy", "key", "food", "wood", "stone", "iron"}) {
    EXPECT_TRUE(store().hasKey(key)) << key;
    EXPECT_EQ(store().getInt(key), 0) << key;
  }
  for (const char* key : {"woodCapacity", "stoneCapacity", "ironCapacity", "foodNeedToIncrease"})
    EXPECT_EQ(store().getInt(key), 20) << key;
  EXPECT_EQ(text("goldText"), "0");
  EXPECT_EQ(text("candyText"), "0");
  EXPECT_EQ(text("keyText"), "0");
}

TEST_F(CoinManagerTest, DeltasAreAddedToTheStoredTotalAndAnnounced) {
  std::vector<int> gold;
  auto sub = CoinManager::OnGoldChanged.join([&](int v) { gold.push_back(v); });
  coins().SetCoin(20);
  coins().SetCoin(-30);
  EXPECT_EQ(store().getInt("coin"), -10) << "no lower bound: spending callers test first";
  EXPECT_EQ(gold, (std::vector<int>{20, -10}));
  EXPECT_EQ(text("goldText"), "-10");
}

TEST_F(CoinManagerTest, FoodAnnouncesItsTotalThenWhetherAnUpgradeIsReady) {
  // Planted in the store, so nothing is announced yet. Adding 5 then makes 20, which meets the
  // starting foodNeedToIncrease of 20 and is ready; taking 20 leaves 0, which is not.
  store().setInt("food", 15);
  std::vector<std::string> heard;
  auto a = CoinManager::OnFoodChanged.join([&](int v) { heard.push_back("food " + std::to_string(v)); });
  auto b = CoinManager::OnFoodReadyToUpgrade.join([&](bool r) { heard.push_back(r ? "ready" : "not ready"); });
  coins().SetFood(5);
  coins().SetFood(-20);
  EXPECT_EQ(heard, (std::vector<std::string>{"food 20", "ready", "food 0", "not ready"}));
}

TEST_F(CoinManagerTest, CapacitiesChangeTogether) {
  int announced = 0;
  auto sub = CoinManager::OnCapacityChanged.join([&](int v) { announced = v; });
  coins().SetCapacity(10);
  EXPECT_EQ(announced, 30);
  EXPECT_EQ(coins().GetWoodCapacity(), 30);
  EXPECT_EQ(coins().GetStoneCapacity(), 30);
  EXPECT_EQ(coins().GetIronCapacity(), 30);
}

TEST_F(CoinManagerTest, ReloadingTheMenuKeepsOneInstanceAndDoesNotRunTheFirstRunAgain) {
  CoinManager* first = CoinManager::Instance;
  coins().SetCapacity(10);
  int announcements = 0;
  auto sub = CoinManager::OnGoldChanged.join([&](int) { ++announcements; });
  // Scene 1 is the menu. A first run repeated here would show as a woodCapacity back at 20 or as
  // an extra gold announcement.
  world().loadScene(1);
  game->frames(3);
  EXPECT_EQ(CoinManager::Instance, first);
  EXPECT_EQ(world().findComponents<CoinManager>(true).size(), 1u);
  EXPECT_EQ(store().getInt("woodCapacity"), 30);
  EXPECT_EQ(announcements, 0);
  EXPECT_EQ(world().findAllWithTag("JoyStick").size() + (world().findAnywhere("joystick") ? 1 : 0), 1u);
}

// A first start killed after "coin" was written (the rest lost with it) must
// not leave construction without capacities for good: each missing key is
// made on the next start, and the keys that are there keep their values.
class InterruptedFirstStartTest : public GameTest {};

TEST_F(InterruptedFirstStartTest, EveryMissingKeyIsMadeOnTheNextStart) {
  // Both values are planted before the boot and differ from the defaults of 0 and 20, so a start
  // that overwrote existing keys would be noticed.
  store().setInt("coin", 35);
  store().setInt("stoneCapacity", 40);
  toMenu();
  EXPECT_EQ(store().getInt("coin"), 35);
  EXPECT_EQ(store().getInt("stoneCapacity"), 40);
  for (const char* key : {"woodCapacity", "ironCapacity", "foodNeedToIncrease"})
    EXPECT_EQ(store().getInt(key), 20) << key;
  for (const char* key : {"candy", "key", "food", "wood", "stone", "iron"}) EXPECT_TRUE(store().hasKey(key)) << key;
}

TEST_F(CoinManagerTest, HugeStoredTotalsSaturateInsteadOfWrappingAround) {
  // One below the largest 32-bit value: adding 50 in plain int32_t arithmetic would overflow, so
  // the sum has to stop at the limit.
  store().setInt("coin", std::numeric_limits<int32_t>::max() - 1);
  coins().SetCoin(50);
  EXPECT_EQ(store().getInt("coin"), std::numeric_limits<int32_t>::max());
}

}  // namespace
}  // namespace shell::testing
