// What a child hears and sees when pressing: every button clicks, a purchase
// the coins do not reach shakes the item and says a soft "no" (and buys
// nothing), the item worn and the tab chosen are marked.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio.h"
#include "engine/tween/tween.h"
#include "harness.h"
#include "shell/button_feedback.h"
#include "shell/coin_manager.h"
#include "shell/shop_layout.h"
#include "shell/shop_marks.h"
#include "shell/shop_sound_manager.h"

namespace shell::testing {
namespace {

using eng::GameObject;

class FeedbackTest : public GameTest {
 protected:
  // The menu has to be up first, because the ButtonFeedback is looked up in the loaded world. The
  // two raw pointers are borrowed from it, and the tests read their play counts to tell a click
  // from a refusal.
  void SetUp() override {
    toMenu();
    ButtonFeedback* feedback = world().findComponent<ButtonFeedback>();
    ASSERT_NE(feedback, nullptr);
    pressSource = feedback->pressSource.get();
    refusedSource = feedback->refusedSource.get();
    ASSERT_TRUE(pressSource && refusedSource);
  }
  void openShop() {
    ASSERT_TRUE(press("customizeButton"));
    game->frame();
  }
  // SetCoin adds to the total, so the difference is passed: with 35 coins held, setCoins(5) adds
  // -30.
  void setCoins(int n) { CoinManager::Instance->SetCoin(n - CoinManager::Instance->GetCoin()); }
  // Builds the object's name, so item(1, 0) is "girlGroup1Item0". The result of find is
  // dereferenced at once, so the item must exist in the loaded scene.
  GameObject& item(int group, int index) {
    return *find(("girlGroup" + std::to_string(group) + "Item" + std::to_string(index)).c_str());
  }
  bool wornMark(int group, int index) { return item(group, index).child(ShopMarks::kWornMarkChild)->activeSelf(); }
  bool tabMark(int tab) {
    return find(("clotheGroupButtons" + std::to_string(tab)).c_str())->child(ShopMarks::kTabMarkChild)->activeSelf();
  }
  float restX(GameObject& o) { return o.getComponent<eng::RectTransform>()->anchoredPosition.x; }

  eng::AudioSource* pressSource = nullptr;
  eng::AudioSource* refusedSource = nullptr;
};

// Buttons of the menu, the shop and the HUD, each pressed as a child
// presses: a finger down and up on it.
TEST_F(FeedbackTest, EveryButtonPressClicks) {
  for (const char* name : {"customizeButton", "clotheGroupButtons3", "switchBoyButton", "muteButton", "muteButton"}) {
    GameObject* o = find(name);
    ASSERT_TRUE(o && o->activeInHierarchy()) << name;
    const int before = pressSource->playCount();
    const eng::Vec2 at = o->getComponent<eng::RectTransform>()->screenRect().center();
    world().input().setPointer(true, at);
    game->frame();
    world().input().setPointer(false, at);
    game->frame();
    EXPECT_EQ(pressSource->playCount(), before + 1) << name;
  }
  EXPECT_EQ(pressSource->clip, ButtonFeedback::kPressClip);
  EXPECT_EQ(eng::AudioClips::of(world()).sound(ButtonFeedback::kPressClip), eng::Sound::Click);
}

// The menu is loaded again on the way home; its copy of the persistent root
// goes, and a press still clicks once.
TEST_F(FeedbackTest, BackInTheMenuAPressClicksOnce) {
  ASSERT_TRUE(press("StartButton1"));
  ASSERT_TRUE(game->runUntil([&] { return world().activeSceneIndex() == 2; }, 2.0f));
  game->frames(2);
  ASSERT_TRUE(press("homeButton"));
  ASSERT_TRUE(game->runUntil([&] { return world().activeSceneIndex() == 1; }, 2.0f));
  game->frames(2);
  EXPECT_EQ(world().findComponents<ButtonFeedback>().size(), 1u);
  // Becomes the number of plays the press adds over all sources with the press clip: counts before
  // are subtracted, counts after are added. One source going from 4 to 5 gives -4 + 5 = 1; a
  // second feedback still listening would make it 2.
  int plays = 0;
  for (const eng::AudioSource* s : world().findComponents<eng::AudioSource>())
    if (s->clip == ButtonFeedback::kPressClip) plays -= s->playCount();
  ASSERT_TRUE(press("customizeButton"));
  for (const eng::AudioSource* s : world().findComponents<eng::AudioSource>())
    if (s->clip == ButtonFeedback::kPressClip) plays += s->playCount();
  EXPECT_EQ(plays, 1);
}

// One sound per press: a shop item sounds the shop's own purchase sound
// when it is bought or worn, and only the "no" when the coins do not reach
// it; neither clicks as well.
TEST_F(FeedbackTest, AShopItemPressSoundsOnce) {
  openShop();
  eng::AudioSource* purchase = nullptr;
  for (eng::AudioSource* s : world().findComponents<eng::AudioSource>())
    if (s->clip == MainMenuSoundManager::kPurchaseClip) purchase = s;
  ASSERT_NE(purchase, nullptr);
  const struct {
    const char* item;
    int coins;
    int purchases, refusals;
  } presses[] = {{"girlGroup1Item1", 100, 1, 0}, {"girlGroup1Item1", 0, 1, 0}, {"girlGroup1Item4", 0, 0, 1}};
  for (const auto& p : presses) {
    SCOPED_TRACE(std::string(p.item) + " with " + std::to_string(p.coins) + " coins");
    setCoins(p.coins);
    const int clicks = pressSource->playCount(), bought = purchase->playCount(), nos = refusedSource->playCount();
    ASSERT_TRUE(press(p.item));
    game->frame();
    EXPECT_EQ(pressSource->playCount() - clicks, 0) << "no click besides";
    EXPECT_EQ(purchase->playCount() - bought, p.purchases);
    EXPECT_EQ(refusedSource->playCount() - nos, p.refusals);
  }
}

// A press refused within its own listeners: the click it started is cut
// off before it is heard, and the "no" plays.
TEST_F(FeedbackTest, ARefusedPressIsHeardAsItsNoOnly) {
  GameObject& button = *find("customizeButton");
  button.getComponent<eng::Button>()->addListener([&button] { ButtonFeedback::OnPurchaseRefused.raise(&button); });
  ASSERT_TRUE(press("customizeButton"));
  EXPECT_FALSE(pressSource->isPlaying()) << "the click is cut off";
  EXPECT_TRUE(refusedSource->isPlaying());
}

TEST_F(FeedbackTest, AButtonThatCannotBePressedStaysSilent) {
  GameObject* button = find("customizeButton");
  button->getComponent<eng::Button>()->interactable = false;
  EXPECT_FALSE(button->getComponent<eng::Button>()->click());
  EXPECT_EQ(pressSource->playCount(), 0);
}

TEST_F(FeedbackTest, APurchaseTooDearShakesTheItemSaysNoAndBuysNothing) {
  openShop();
  setCoins(5);  // the first top costs 10
  GameObject& button = item(1, 0);
  const float rest = restX(button);
  ASSERT_TRUE(press("girlGroup1Item0"));
  EXPECT_EQ(refusedSource->playCount(), 1);
  EXPECT_EQ(eng::AudioClips::of(world()).sound(ButtonFeedback::kRefusedClip), eng::Sound::No);
  EXPECT_GT(world().tweens().activeCountOf(button), 0u) << "the shake runs";
  // Part of the way into the shake, where the item is expected off its resting place. The time is
  // a share of kShakeSeconds, so the check follows a change of that constant.
  game->seconds(ButtonFeedback::kShakeSeconds * 0.3f);
  EXPECT_NE(restX(button), rest) << "the item has moved aside";

  // Pressed again mid-shake, it starts again from where it stood.
  ASSERT_TRUE(press("girlGroup1Item0"));
  EXPECT_EQ(refusedSource->playCount(), 2);
  // A whole shake plus a margin, counted from the second press. Had the restart taken the shifted
  // position as its rest, the item would end beside where it began.
  game->seconds(ButtonFeedback::kShakeSeconds + 0.1f);
  EXPECT_EQ(world().tweens().activeCountOf(button), 0u);
  EXPECT_FLOAT_EQ(restX(button), rest) << "back where it stood";

  EXPECT_EQ(CoinManager::Instance->GetCoin(), 5);
  EXPECT_TRUE(button.child(shop::kPriceTagChild)->activeSelf()) << "still for sale";
  // The saved string is still all '0', so the refusal left no purchase in the store either.
  EXPECT_EQ(store().getString(shop::keys::itemButtonSave), std::string(30, '0'));
}

TEST_F(FeedbackTest, AnAffordablePurchaseNeitherShakesNorSaysNo) {
  openShop();
  setCoins(100);
  ASSERT_TRUE(press("girlGroup1Item2"));
  EXPECT_EQ(refusedSource->playCount(), 0);
  EXPECT_EQ(world().tweens().activeCountOf(item(1, 2)), 0u);
  EXPECT_FALSE(item(1, 2).child(shop::kPriceTagChild)->activeSelf()) << "bought";
}

TEST_F(FeedbackTest, TheWornItemAndTheChosenTabAreMarked) {
  openShop();
  game->frame();
  EXPECT_TRUE(tabMark(1)) << "the shop opens on the tops";
  for (int t : {0, 2, 3, 4}) EXPECT_FALSE(tabMark(t)) << t;
  EXPECT_TRUE(wornMark(1, 0)) << "the first top is worn from the start";

  setCoins(100);
  ASSERT_TRUE(press("girlGroup1Item2"));
  game->frame();
  // Goes through the whole group, to show that the mark left top 0 as well as that it reached top
  // 2.
  for (int i = 0; i < shop::kClothingItemsPerGroup; ++i) EXPECT_EQ(wornMark(1, i), i == 2) << "top " << i;

  ASSERT_TRUE(press("clotheGroupButtons4"));
  ASSERT_TRUE(press("girlGroup4Item3"));  // a cap
  game->frame();
  EXPECT_TRUE(tabMark(4));
  EXPECT_FALSE(tabMark(1));
  EXPECT_TRUE(wornMark(4, 3));
  EXPECT_TRUE(wornMark(1, 2)) << "the top stays on, and marked";
  const auto* chosen = find("clotheGroupButtons4")->getComponent<eng::Image>();
  const auto* other = find("clotheGroupButtons1")->getComponent<eng::Image>();
  // Red is weighted by 1000 to keep the two channels apart in one number: in a plain sum, red 0.2
  // with green 0.8 would equal red 0.8 with green 0.2.
  EXPECT_NE(chosen->color.r * 1000 + chosen->color.g, other->color.r * 1000 + other->color.g)
      << "the chosen tab is drawn in its own colour";
}

}  // namespace
}  // namespace shell::testing
