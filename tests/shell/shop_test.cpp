// The clothes shop of the main menu: buying with coins, putting on, the
// bought flags and the saved outfit, also from damaged saved values.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui.h"
#include "harness.h"
#include "shell/coin_manager.h"
#include "shell/saved_state.h"
#include "shell/shop_layout.h"
#include "tests/support/temp_dir.h"

namespace shell::testing {
namespace {

using eng::GameObject;

class ShopTest : public GameTest {
 protected:
  // Boots to the menu (after `before` has filled the store) and opens the shop.
  void openShop(const std::function<void(eng::Store&)>& before = {}) {
    if (before) before(store());
    toMenu();
    ASSERT_TRUE(press("customizeButton"));
    game->frame();
  }
  void setCoins(int n) { CoinManager::Instance->SetCoin(n - CoinManager::Instance->GetCoin()); }
  int coins() { return CoinManager::Instance->GetCoin(); }
  std::string who(bool boy) { return boy ? "boy" : "girl"; }
  std::string buttonName(bool boy, int group, int item) {
    return who(boy) + "Group" + std::to_string(group) + "Item" + std::to_string(item);
  }
  GameObject* tag(bool boy, int group, int item) {
    return shop::priceTag(*find((who(boy) + "ItemButtons").c_str()), group, item);
  }
  // Chooses the character and the tab, then presses the item's button.
  bool pressItem(bool boy, int group, int item) {
    if (!press(boy ? "switchBoyButton" : "switchGirlButton")) return false;
    if (!press(("clotheGroupButtons" + std::to_string(group)).c_str())) return false;
    return press(buttonName(boy, group, item).c_str());
  }
  // The holder of what item buttons of `group` put on.
  GameObject* holder(bool boy, int group) {
    if (group == shop::kHandItemGroup) return find(boy ? "boyHandItems" : "girlHandItems");
    if (group == shop::kCapGroup) return find(boy ? "boyCaps" : "girlCaps");
    return find(boy ? "boyPack" : "girlPack")->child(static_cast<size_t>(group - 1));
  }
  // Index of the one child shown; -1 none, -2 several.
  static int worn(const GameObject* h) {
    int shownAt = -1;
    for (size_t i = 0; i < h->childCount(); ++i)
      if (h->child(i)->activeSelf()) shownAt = shownAt == -1 ? static_cast<int>(i) : -2;
    return shownAt;
  }
  std::vector<int> wornSlots(bool boy) { return {worn(holder(boy, 1)), worn(holder(boy, 2)), worn(holder(boy, 3))}; }
  int sounds() { return find("audioSource")->getComponent<eng::AudioSource>()->playCount(); }
  int clothChanges() {
    return find("kivora child_girl_boy_rr")->getComponent<eng::Animator>()->playCount(shop::kClothChangeState);
  }
  int buyEvents() {
    int n = 0;
    for (const auto& e : game->analytics().events()) n += e.name == shop::kItemBuyEvent ? 1 : 0;
    return n;
  }
};

TEST_F(ShopTest, FreshInstallShowsEveryPriceAndWearsTheFirstVariants) {
  openShop();
  EXPECT_EQ(store().getString(shop::keys::itemButtonSave), std::string(30, '0'));
  EXPECT_EQ(store().getString(shop::keys::otherButtonSave), std::string(24, '0'));
  for (bool boy : {false, true})
    for (int g = 0; g < shop::kGroups; ++g) {
      const bool clothing = g >= 1 && g <= 3;
      for (int j = 0; j < (clothing ? 5 : 6); ++j) {
        SCOPED_TRACE(buttonName(boy, g, j));
        GameObject* t = tag(boy, g, j);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->activeSelf());
        EXPECT_TRUE(shop::parsePrice(t->child(0)->getComponent<eng::Text>()->text).has_value());
        // The button shows the item in the colour the model wears it in.
        auto* picture = find(buttonName(boy, g, j).c_str())->child(1)->getComponent<eng::Image>();
        const GameObject* variant = holder(boy, g)->child(static_cast<size_t>(j));
        EXPECT_FALSE(picture->sprite.empty());
        EXPECT_EQ(picture->color, variant->getComponentInChildren<eng::MeshRenderer>(true)->material()->color);
      }
      EXPECT_EQ(worn(holder(boy, g)), 0);
    }
  EXPECT_TRUE(shown("girlPack"));
  EXPECT_FALSE(shown("boyPack"));
}

struct BuyCase {
  const char* what;
  bool boy;
  int group, item;
  const char* key;
  size_t length, position;
};

void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.what; }

class ShopBuyTest : public ShopTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(ShopBuyTest, FirstPressBuysAndWearsLaterPressesOnlyWear) {
  const BuyCase& c = GetParam();
  openShop();
  setCoins(100);
  const int price = *shop::parsePrice(tag(c.boy, c.group, c.item)->child(0)->getComponent<eng::Text>()->text);
  const std::string otherKey =
      std::string(c.key) == shop::keys::itemButtonSave ? shop::keys::otherButtonSave : shop::keys::itemButtonSave;
  const std::string otherBefore = store().getString(otherKey);

  ASSERT_TRUE(pressItem(c.boy, c.group, c.item));
  std::string expected(c.length, '0');
  expected[c.position] = '1';
  EXPECT_EQ(store().getString(c.key), expected);
  EXPECT_EQ(store().getString(otherKey), otherBefore);
  EXPECT_EQ(coins(), 100 - price);
  EXPECT_FALSE(tag(c.boy, c.group, c.item)->activeSelf());
  EXPECT_EQ(worn(holder(c.boy, c.group)), c.item);
  EXPECT_EQ(clothChanges(), 1);
  EXPECT_EQ(sounds(), 1);
  EXPECT_EQ(buyEvents(), 1);

  // Bought: the next press only puts it on, with the sound and the change of clothes.
  ASSERT_TRUE(pressItem(c.boy, c.group, c.item));
  EXPECT_EQ(coins(), 100 - price);
  EXPECT_EQ(store().getString(c.key), expected);
  EXPECT_EQ(clothChanges(), 2);
  EXPECT_EQ(sounds(), 2);
  EXPECT_EQ(buyEvents(), 1);
}

INSTANTIATE_TEST_SUITE_P(Items, ShopBuyTest,
                         ::testing::Values(BuyCase{"boyThirdItemOfGroup2", true, 2, 2, shop::keys::itemButtonSave, 30,
                                                   22},
                                           BuyCase{"girlCap1", false, 4, 1, shop::keys::otherButtonSave, 24, 13},
                                           BuyCase{"girlFirstTop", false, 1, 0, shop::keys::itemButtonSave, 30, 0},
                                           BuyCase{"boyLastShoes", true, 3, 4, shop::keys::itemButtonSave, 30, 29},
                                           BuyCase{"boyHandItem5", true, 0, 5, shop::keys::otherButtonSave, 24, 11},
                                           BuyCase{"boyCap5", true, 4, 5, shop::keys::otherButtonSave, 24, 23}),
                         [](const ::testing::TestParamInfo<BuyCase>& p) { return std::string(p.param.what); });

// Not enough coins, or a price label that is not a whole number of coins:
// the press changes nothing and plays nothing.
// Each cap's and hand item's button shows the item it gives as the model
// wears it: caps, tall hats and berets; balls, cubes and cones, never one
// picture for all.
TEST_F(ShopTest, EachAccessoryButtonShowsTheItemItGives) {
  openShop();
  for (bool boy : {false, true}) {
    for (int item = 0; item < shop::kAccessoriesPerGroup; ++item) {
      SCOPED_TRACE(who(boy) + " item " + std::to_string(item));
      // The cap as the model builds it: a peak over the face, a crown on a brim, or a flat beret.
      const GameObject* cap = holder(boy, shop::kCapGroup)->child(static_cast<size_t>(item));
      const auto has = [cap](const char* part) { return cap->findChild(cap->name() + part) != nullptr; };
      const char* capPicture = has("Peak")    ? "icon/cap-tint"
                               : has("Crown") ? "icon/tallhat-tint"
                               : has("Beret") ? "icon/beret-tint"
                                              : "none";
      // The hand item by its mesh.
      const auto* hand =
          holder(boy, shop::kHandItemGroup)->child(static_cast<size_t>(item))->getComponent<eng::MeshRenderer>();
      const char* handPicture = hand->mesh == eng::Mesh::Sphere ? "icon/ball-tint"
                                : hand->mesh == eng::Mesh::Box  ? "icon/cube-tint"
                                : hand->mesh == eng::Mesh::Cone ? "icon/cone-tint"
                                                                : "none";
      const auto picture = [&](int group) {
        return find(buttonName(boy, group, item).c_str())->findChild("itemPicture")->getComponent<eng::Image>()->sprite;
      };
      EXPECT_EQ(picture(shop::kCapGroup), capPicture);
      EXPECT_EQ(picture(shop::kHandItemGroup), handPicture);
    }
  }
  std::set<std::string> caps, hands;
  for (int item = 0; item < shop::kAccessoriesPerGroup; ++item) {
    caps.insert(find(buttonName(false, shop::kCapGroup, item).c_str())
                    ->findChild("itemPicture")
                    ->getComponent<eng::Image>()
                    ->sprite);
    hands.insert(find(buttonName(false, shop::kHandItemGroup, item).c_str())
                     ->findChild("itemPicture")
                     ->getComponent<eng::Image>()
                     ->sprite);
  }
  EXPECT_EQ(caps.size(), 3u) << "three kinds of cap";
  EXPECT_EQ(hands.size(), 3u) << "three kinds of hand item";
  EXPECT_EQ(shell::testing::unregisteredSprites(world()), std::vector<std::string>{});
}

TEST_F(ShopTest, RefusedPressChangesNothing) {
  struct Case {
    const char* label;  // nullptr: keep the scene's price
    int coins;
  };
  const Case cases[] = {{nullptr, 29}, {"abc", 1000}, {"", 1000}, {"-5", 1000}, {"1 0", 1000}, {"99999999999", 1000}};
  openShop();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label ? c.label : "price 30, 29 coins");
    GameObject* t = tag(false, 1, 2);  // the girl's third top, 30 coins
    if (c.label) t->child(0)->getComponent<eng::Text>()->text = c.label;
    setCoins(c.coins);
    const std::string flags = store().getString(shop::keys::itemButtonSave);
    const auto soundsBefore = sounds();
    const auto changesBefore = clothChanges();
    ASSERT_TRUE(pressItem(false, 1, 2));
    EXPECT_EQ(coins(), c.coins);
    EXPECT_EQ(store().getString(shop::keys::itemButtonSave), flags);
    EXPECT_TRUE(t->activeSelf());
    EXPECT_EQ(worn(holder(false, 1)), 0);
    EXPECT_EQ(sounds(), soundsBefore);
    EXPECT_EQ(clothChanges(), changesBefore);
    EXPECT_EQ(buyEvents(), 0);
  }
}

TEST_F(ShopTest, TabsShowOneGroupOfTheChosenCharacter) {
  openShop();
  ASSERT_TRUE(press("clotheGroupButtons3"));
  for (int g = 0; g < shop::kGroups; ++g)
    EXPECT_EQ(find(("girlGroup" + std::to_string(g)).c_str())->activeSelf(), g == 3);
  ASSERT_TRUE(press("switchBoyButton"));
  ASSERT_TRUE(press("clotheGroupButtons4"));
  for (int g = 0; g < shop::kGroups; ++g)
    EXPECT_EQ(find(("boyGroup" + std::to_string(g)).c_str())->activeSelf(), g == 4);
  EXPECT_TRUE(find("girlGroup3")->activeSelf());  // the girl's board keeps its tab
}

// What the child puts on is saved the moment it is chosen, as a purchase is
// (a window closed or a game killed right after keeps it); a pause saves it
// again, and switching characters keeps both outfits.
TEST_F(ShopTest, TheOutfitIsSavedWhenChosenAndSwitchingKeepsBoth) {
  openShop();
  setCoins(500);
  ASSERT_TRUE(pressItem(false, 2, 2));  // the girl's slot 1, variant 2
  EXPECT_EQ(store().getString(shop::keys::girlObjects), "02000");
  ASSERT_TRUE(pressItem(false, 4, 3));  // the girl's cap 3
  EXPECT_EQ(store().getInt(shop::keys::capItemGirl), 3);
  ASSERT_TRUE(pressItem(true, 1, 4));  // the boy's slot 0, variant 4
  ASSERT_TRUE(press("switchGirlButton"));
  EXPECT_EQ(wornSlots(false), (std::vector<int>{0, 2, 0}));
  EXPECT_EQ(wornSlots(true), (std::vector<int>{4, 0, 0}));
  EXPECT_EQ(store().getString(shop::keys::girlObjects), "02000");
  EXPECT_EQ(store().getString(shop::keys::boyObjects), "40000");
  EXPECT_EQ(store().getInt(shop::keys::capItemGirl), 3);
  EXPECT_EQ(store().getInt(shop::keys::handItemGirl), 0);

  world().setAppPaused(true);
  EXPECT_EQ(store().getString(shop::keys::girlObjects), "02000");
  EXPECT_EQ(store().getString(shop::keys::boyObjects), "40000");
  world().setAppPaused(false);
}

// What a child sees: after switching to the boy (or back to the girl) and
// buying one item of every group, each bought item shows on the character
// in the scene (not merely switched on under a hidden parent), with legs and
// body, also after a visit to a mini-game and back.
TEST_F(ShopTest, EitherCharacterWearsOneBoughtItemOfEveryGroup) {
  for (bool boy : {true, false}) {
    SCOPED_TRACE(who(boy));
    game = std::make_unique<Game>([] {
      Game::Options o;
      o.settings = quietSettings();
      o.store = eng::makeMemoryStore();
      o.analyticsInMemory = true;
      return o;
    }());
    // The boy is bought for after a switch; the girl after a switch away and back.
    openShop([&](eng::Store& s) { s.setInt(keys::gender, boy ? 0 : 1); });
    setCoins(1000);
    const int items[shop::kGroups] = {2, 3, 1, 4, 5};
    for (int g = 0; g < shop::kGroups; ++g) ASSERT_TRUE(pressItem(boy, g, items[g]));
    const auto check = [&](const char* when) {
      SCOPED_TRACE(when);
      for (int g = 0; g < shop::kGroups; ++g) {
        const GameObject* item = holder(boy, g)->child(static_cast<size_t>(items[g]));
        EXPECT_TRUE(item->activeInHierarchy()) << "group " << g << " item " << items[g] << " does not show";
        EXPECT_EQ(worn(holder(boy, g)), items[g]);
      }
      for (const char* part : {"Body", "Head", "LegL", "LegR", "ArmL", "ArmR"})
        EXPECT_TRUE(shown((who(boy) + part).c_str())) << part;
      EXPECT_FALSE(shown((who(!boy) + "Body").c_str())) << "one character at a time";
      EXPECT_FALSE(shown((who(!boy) + "LegL").c_str()));
    };
    check("in the shop");
    ASSERT_TRUE(press("homeButton"));
    game->frames(2);
    check("back on the menu");
  }
}

TEST_F(ShopTest, OutfitAndPurchasesSurviveARestart) {
  testsupport::TempDir dir;
  auto start = [&] {
    game.reset();
    Game::Options options;
    options.settings = quietSettings();
    options.settings.paths.saveFile = dir.path("save.db");
    options.analyticsInMemory = true;
    game = std::make_unique<Game>(std::move(options));
    toMenu();
    ASSERT_TRUE(press("customizeButton"));
  };
  start();
  setCoins(100);
  ASSERT_TRUE(pressItem(false, 3, 1));
  start();  // no pause first: the game was closed or killed
  EXPECT_EQ(worn(holder(false, 3)), 1);
  EXPECT_FALSE(tag(false, 3, 1)->activeSelf());
  EXPECT_EQ(coins(), 100 - 10);
}

// Damaged saved values: the character wears what can be worn (variant 0
// otherwise), bought flags read where they make sense, and what is written
// afterwards has the right length.
TEST_F(ShopTest, DamagedSavedValuesWearWhatCanBeWorn) {
  struct Case {
    const char* girlObjects;
    const char* boyObjects;
    int handItemGirl, capItemGirl;
    const char* itemFlags;
    std::vector<int> girlSlots, boySlots;
    int girlHand, girlCap;
    std::vector<bool> girlTopTagsShown;  // group 1, items 0-2
  };
  const Case cases[] = {
      {.girlObjects = "0a2",
       .boyObjects = "",
       .handItemGirl = 17,
       .capItemGirl = -3,
       .itemFlags = "1x1",
       .girlSlots = {0, 0, 2},
       .boySlots = {0, 0, 0},
       .girlHand = 0,
       .girlCap = 0,
       .girlTopTagsShown = {false, true, false}},
      {.girlObjects = "9",
       .boyObjects = "4x9",
       .handItemGirl = 5,
       .capItemGirl = 6,
       .itemFlags = "",
       .girlSlots = {0, 0, 0},
       .boySlots = {4, 0, 0},
       .girlHand = 5,
       .girlCap = 0,
       .girlTopTagsShown = {true, true, true}},
      {.girlObjects = "12345678",
       .boyObjects = "000",
       .handItemGirl = 0,
       .capItemGirl = 2,
       .itemFlags = "0110000000000000000000000000000000000000",
       .girlSlots = {1, 2, 3},
       .boySlots = {0, 0, 0},
       .girlHand = 0,
       .girlCap = 2,
       .girlTopTagsShown = {true, false, false}},
      {.girlObjects = "",
       .boyObjects = "33",
       .handItemGirl = -1,
       .capItemGirl = 99,
       .itemFlags = "111",
       .girlSlots = {0, 0, 0},
       .boySlots = {3, 3, 0},
       .girlHand = 0,
       .girlCap = 0,
       .girlTopTagsShown = {false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "girlObjects \"" << c.girlObjects << "\" boyObjects \"" << c.boyObjects
                                      << "\"");
    game.reset();
    game = std::make_unique<Game>([] {
      Game::Options o;
      o.settings = quietSettings();
      o.store = eng::makeMemoryStore();
      o.analyticsInMemory = true;
      return o;
    }());
    openShop([&](eng::Store& s) {
      s.setString(shop::keys::girlObjects, c.girlObjects);
      s.setString(shop::keys::boyObjects, c.boyObjects);
      s.setInt(shop::keys::handItemGirl, c.handItemGirl);
      s.setInt(shop::keys::capItemGirl, c.capItemGirl);
      s.setString(shop::keys::itemButtonSave, c.itemFlags);
    });
    EXPECT_EQ(wornSlots(false), c.girlSlots);
    EXPECT_EQ(wornSlots(true), c.boySlots);
    EXPECT_EQ(worn(holder(false, shop::kHandItemGroup)), c.girlHand);
    EXPECT_EQ(worn(holder(false, shop::kCapGroup)), c.girlCap);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(tag(false, 1, j)->activeSelf(), c.girlTopTagsShown[static_cast<size_t>(j)]);

    setCoins(100);
    ASSERT_TRUE(pressItem(false, 2, 4));
    const std::string flags = store().getString(shop::keys::itemButtonSave);
    EXPECT_EQ(flags.size(), 30u);
    EXPECT_EQ(flags.find_first_not_of("01"), std::string::npos);
    EXPECT_EQ(flags[9], '1');
    world().setAppPaused(true);
    for (const char* key : {shop::keys::girlObjects, shop::keys::boyObjects}) {
      const std::string digits = store().getString(key);
      EXPECT_EQ(digits.size(), 5u);
      EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos);
    }
    EXPECT_EQ(store().getString(shop::keys::girlObjects).substr(0, 3),
              std::to_string(c.girlSlots[0]) + "4" + std::to_string(c.girlSlots[2]));
  }
}

}  // namespace
}  // namespace shell::testing
