// Food upgrades: the popup, its price and capacities, the red dot.
#include <gtest/gtest.h>

#include "construction_fixture.h"
#include "games/construction/food_stock.h"

namespace construction::testing {
namespace {

// The helpers look their objects up anew on each call and keep no reference, so they still work
// after a test has reopened the scene.
class FoodTest : public ConstructionTest {
 protected:
  eng::GameObject& popup() { return object("foodPopup"); }
  eng::GameObject& redDot() { return object("redDot"); }
  std::string popupText(const char* label) {
    eng::GameObject* o = popup().findDescendant(label);
    auto* t = o ? o->getComponent<eng::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  // A failed ASSERT returns from this helper alone; the calling test runs on.
  void openPopup() {
    ASSERT_TRUE(press("constructUpgradeButton"));
    game->frames(1);
    ASSERT_TRUE(popup().activeInHierarchy());
  }
  // Asserts that the button took the click, not that anything was bought; the test with too little
  // food relies on this difference.
  void upgrade() {
    eng::GameObject* b = popup().findDescendant("upgradeButton");
    ASSERT_TRUE(b && b->getComponent<eng::Button>()->click());
  }
  // Counts over the whole event log of the game, so the number is cumulative within a test.
  int upgradeEvents() {
    int n = 0;
    for (const auto& e : game->analytics().events())
      if (e.type == platform::AnalyticsEventType::Design && e.name == "ConstructUpgradedEvent" && e.value == 1.0f) ++n;
    return n;
  }
};

// The popup shows capacities as they will be after the upgrade: 30 while the current ones are
// still 20.
TEST_F(FoodTest, TheFirstPopupShowsPrice20AndCapacities30AndTakesTheCharacterOver) {
  openScene();
  openPopup();
  EXPECT_EQ(popupText("foodText"), "20");
  EXPECT_EQ(popupText("woodText"), "30");
  EXPECT_EQ(popupText("stoneText"), "30");
  EXPECT_EQ(popupText("ironText"), "30");
  EXPECT_TRUE(input().isGlobalCollided);
  EXPECT_FALSE(object("joystick").activeSelf());
}

TEST_F(FoodTest, EachUpgradeCostsTenMoreAndRaisesEveryCapacityByTen) {
  openScene();
  struct Step {
    int price;
    int capacityAfter;
  };
  // The new price equals the capacity just reached plus 10: paying 20 gives capacity 30 and a next
  // price of 30.
  const Step steps[] = {{20, 30}, {30, 40}, {40, 50}};
  int n = 0;
  for (const Step& s : steps) {
    // SetFood adds its argument to the stock, so the difference leaves exactly the price. In the
    // second round the stock is 0 and 30 is added.
    coins().SetFood(s.price - coins().GetFood());
    openPopup();
    EXPECT_EQ(popupText("foodText"), std::to_string(s.price));
    upgrade();
    // Exactly the price is enough, and all of it is spent.
    EXPECT_EQ(coins().GetFood(), 0);
    EXPECT_EQ(store().getInt("foodNeedToIncrease"), s.price + 10);
    EXPECT_EQ(coins().GetWoodCapacity(), s.capacityAfter);
    EXPECT_EQ(coins().GetStoneCapacity(), s.capacityAfter);
    EXPECT_EQ(coins().GetIronCapacity(), s.capacityAfter);
    EXPECT_EQ(popupText("foodText"), std::to_string(s.price + 10)) << "the labels show the next upgrade";
    EXPECT_EQ(popupText("woodText"), std::to_string(s.capacityAfter + 10));
    EXPECT_EQ(upgradeEvents(), ++n);

    // The two waits add up to 0.12 s and so lie on either side of the closing time. The popup must
    // be gone before the next round opens it again.
    game->seconds(0.05f);
    EXPECT_TRUE(popup().activeSelf()) << "open for 0.1 s after the upgrade";
    game->seconds(0.07f);
    EXPECT_FALSE(popup().activeSelf());
    EXPECT_TRUE(object("joystick").activeSelf());
    EXPECT_FALSE(input().isGlobalCollided);
    EXPECT_FALSE(redDot().activeSelf());
  }
}

TEST_F(FoodTest, TooLittleFoodChangesNothingAndThePopupStaysOpen) {
  openScene();
  // One short of the first price of 20.
  coins().SetFood(19);
  openPopup();
  upgrade();
  // Well past the 0.1 s after which a successful upgrade closes the popup, so a late close would
  // be noticed.
  game->seconds(0.5f);
  EXPECT_EQ(coins().GetFood(), 19);
  EXPECT_EQ(store().getInt("foodNeedToIncrease"), 20);
  EXPECT_EQ(coins().GetWoodCapacity(), 20);
  EXPECT_TRUE(popup().activeSelf());
  EXPECT_EQ(upgradeEvents(), 0);
}

TEST_F(FoodTest, TheCloseButtonGivesTheJoystickBackAtTheNextFrameWithoutAChange) {
  openScene();
  coins().SetFood(25);
  openPopup();
  eng::GameObject* close = popup().findDescendant("closeButton");
  ASSERT_TRUE(close && close->getComponent<eng::Button>()->click());
  // The click alone does not hide the popup; that takes the following frame.
  EXPECT_TRUE(popup().activeSelf());
  game->frames(1);
  EXPECT_FALSE(popup().activeSelf());
  EXPECT_TRUE(object("joystick").activeSelf());
  EXPECT_FALSE(input().isGlobalCollided);
  EXPECT_EQ(coins().GetFood(), 25);
  EXPECT_EQ(store().getInt("foodNeedToIncrease"), 20);
}

// The back key closes the open popup first and only then leaves the game.
TEST_F(FoodTest, TheBackKeyClosesThePopupThenGoesHome) {
  openScene();
  coins().SetFood(25);
  openPopup();
  world().input().pressBack();
  game->frames(2);
  EXPECT_FALSE(popup().activeSelf());
  EXPECT_FALSE(input().isGlobalCollided);
  EXPECT_EQ(coins().GetFood(), 25) << "closing is not buying";
  ASSERT_EQ(world().activeSceneIndex(), 6) << "one press closes the popup and nothing more";

  world().input().pressBack();
  game->frames(3);
  EXPECT_EQ(world().activeSceneIndex(), 1);
  EXPECT_TRUE(shown("mainMenuPanel"));
  EXPECT_FALSE(shown("homeButton"));
}

TEST_F(FoodTest, TheRedDotTellsWhetherTheNextUpgradeCanBeBought) {
  openScene();
  EXPECT_FALSE(redDot().activeSelf());
  coins().SetFood(19);
  EXPECT_FALSE(redDot().activeSelf());
  // Adds one to the 19 and reaches the price exactly, which is enough for the dot.
  coins().SetFood(1);
  EXPECT_TRUE(redDot().activeSelf());
  touch("foodHeap0");  // picking food up announces it too
  game->seconds(1.0f);
  EXPECT_TRUE(redDot().activeSelf());

  // 26 food, price 20: 6 left against the new price of 30.
  coins().SetFood(26 - coins().GetFood());
  openPopup();
  upgrade();
  EXPECT_FALSE(redDot().activeSelf());
  // 65 food, price 30: 35 left, enough for the old price but short of the new 40.
  coins().SetFood(65 - coins().GetFood());
  // Lets the popup of the previous upgrade close before it is opened again.
  game->seconds(0.2f);
  openPopup();
  upgrade();
  EXPECT_EQ(coins().GetFood(), 35);
  EXPECT_FALSE(redDot().activeSelf()) << "measured against the new price of 40, not the old 30";
}

TEST_F(FoodTest, TheRedDotIsRightWhenAVisitOpensOnFoodSavedEarlier) {
  // Written before the scene opens, so the dot has to be right from the saved value, without a
  // food change during the visit.
  store().setInt("food", 30);
  openScene();
  EXPECT_TRUE(redDot().activeSelf());
  // Takes the 30 saved food back to 0 for the second visit.
  coins().SetFood(-30);
  reopenScene();
  EXPECT_FALSE(redDot().activeSelf());
}

}  // namespace
}  // namespace construction::testing
