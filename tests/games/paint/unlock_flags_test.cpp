// The tables' saved flag strings: the first start, what each string locks,
// unlocking with a video, and damaged strings read and mended safely.
#include <gtest/gtest.h>

#include <functional>

#include "games/paint/unlock_flags.h"
#include "paint_fixture.h"

namespace paint::testing {
namespace {

class PaintFlagsTest : public PaintTest {
 protected:
  struct Table {
    const char* key;
    std::function<eng::GameObject&(int)> item;
    int count;
  };
  std::vector<Table> tables() {
    return {{"paintboxes", [this](int i) -> eng::GameObject& { return pot(i); }, 8},
            {"sprayboxes", [this](int i) -> eng::GameObject& { return can(i); }, 8},
            {"stickers", [this](int i) -> eng::GameObject& { return sticker(i); }, 12}};
  }
  // The lock markers of a table as a flag string.
  std::string locks(const Table& t) {
    std::string out;
    for (int i = 0; i < t.count; ++i) out += locked(t.item(i)) ? '1' : '0';
    return out;
  }
  // Taps the locked pot `i` at an open visit and answers its offer.
  void unlockPot(int i, bool watch) {
    tapOn(pot(i));
    ASSERT_TRUE(shown("popupVideo"));
    answerOffer(watch);
  }
};

TEST_F(PaintFlagsTest, AFirstStartWritesEachTablesStringAndShowsItsLocks) {
  openScene();
  const std::pair<const char*, const char*> expected[] = {
      {"paintboxes", "00001111"}, {"sprayboxes", "11001100"}, {"stickers", "000000011111"}};
  const auto all = tables();
  for (size_t t = 0; t < all.size(); ++t) {
    SCOPED_TRACE(all[t].key);
    EXPECT_EQ(store().getString(expected[t].first), expected[t].second);
    EXPECT_EQ(locks(all[t]), expected[t].second);
  }
}

// What a saved string shows, and what unlocking pot 6 with a video saves.
TEST_F(PaintFlagsTest, SavedAndDamagedStringsReadSafelyAndUnlockingWritesAMendedString) {
  const struct {
    const char* name;
    std::function<void(eng::Store&)> save;
    const char* shownLocks;
    const char* afterPot6;
  } cases[] = {
      {"the default", [](eng::Store& s) { s.setString("paintboxes", "00001111"); }, "00001111", "00001101"},
      {"pot 1 locked too", [](eng::Store& s) { s.setString("paintboxes", "01001111"); }, "01001111", "01001101"},
      // Missing positions take the first start's value; nothing is read past the end.
      {"too short", [](eng::Store& s) { s.setString("paintboxes", "000"); }, "00001111", "00001101"},
      {"empty", [](eng::Store& s) { s.setString("paintboxes", ""); }, "00001111", "00001101"},
      // Extra characters are ignored and not written back.
      {"too long", [](eng::Store& s) { s.setString("paintboxes", "0000001111x0"); }, "00000011", "00000001"},
      // Junk still locks, and is written as the '1' it meant.
      {"junk", [](eng::Store& s) { s.setString("paintboxes", "0x00?1\n1"); }, "01001111", "01001101"},
      {"a number under the key", [](eng::Store& s) { s.setInt("paintboxes", 7); }, "00001111", "00001101"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    freshGame();
    c.save(store());
    toMenu();
    openScene();
    EXPECT_EQ(locks(tables()[0]), c.shownLocks);
    visit("paintTable");
    if (locked(pot(6))) unlockPot(6, true);
    EXPECT_EQ(store().getString("paintboxes"), c.afterPot6);
    EXPECT_FALSE(locked(pot(6)));
    goHome();
  }
}

TEST_F(PaintFlagsTest, AVideoUnlocksThePotForGoodWhileClosingThePopupChangesNothing) {
  openScene();
  visit("paintTable");
  auto* effect = pot(6).child(0)->getComponent<eng::ParticleSystem>();
  unlockPot(6, false);
  EXPECT_EQ(store().getString("paintboxes"), "00001111");
  EXPECT_TRUE(locked(pot(6)));
  EXPECT_FALSE(shown("popupVideo"));
  EXPECT_EQ(effect->playCount(), 0);

  unlockPot(6, true);
  EXPECT_EQ(store().getString("paintboxes"), "00001101");
  EXPECT_FALSE(locked(pot(6)));
  EXPECT_FALSE(shown("popupVideo"));
  EXPECT_EQ(effect->playCount(), 1);
  EXPECT_TRUE(paintTable()->isTableCollided) << "the unlock picks nothing; the visit goes on";
  EXPECT_FALSE(carrying());

  tapOn(pot(6));  // the next tap picks it
  EXPECT_FALSE(paintTable()->isTableCollided);
  goHome();
  openScene();
  EXPECT_FALSE(locked(pot(6))) << "saved at once";
}

TEST_F(PaintFlagsTest, AStickerAndASprayCanUnlockTheirOwnPositionAndAPickIsNotCarriedHome) {
  store().setInt("sprayCandy", 10);  // the spray area is open
  openScene();
  visit("stickerTable");
  tapOn(sticker(9));
  answerOffer(true);
  EXPECT_EQ(store().getString("stickers"), "000000011011");
  EXPECT_EQ(sticker(9).child(0)->getComponent<eng::ParticleSystem>()->playCount(), 1);
  EXPECT_TRUE(locked(sticker(8)));
  EXPECT_TRUE(locked(sticker(10)));

  tapOn(sticker(2));
  ASSERT_TRUE(game->runUntil([&] { return carrying(); }, 3.0f));
  goHome();  // leaves with the sticker and comes back with nothing
  openScene();
  EXPECT_FALSE(carrying());
  visit("sprayTable");
  ASSERT_TRUE(sprayTable()->isTableCollided) << "a visit starts: nothing is carried";
  tapOn(can(0));
  answerOffer(true);
  EXPECT_EQ(store().getString("sprayboxes"), "01001100");
}

TEST(PaintItemNumberTest, OnlyPlainDecimalNamesAreNumbers) {
  EXPECT_EQ(itemNumber("0"), 0u);
  EXPECT_EQ(itemNumber("11"), 11u);
  for (const char* bad : {"", "-1", "+2", "3a", " 4", "pot", "99999999999999999999999"})
    EXPECT_EQ(itemNumber(bad), std::nullopt) << bad;
}

TEST(PaintUnlockFlagsTest, AnIndexBeyondTheItemsIsLockedAndNeverWritten) {
  auto store = eng::makeMemoryStore();
  const UnlockFlags flags{"paintboxes", "00001111"};
  flags.createIfMissing(*store);
  EXPECT_TRUE(flags.isLocked(*store, 8));
  flags.unlock(*store, 8);
  flags.unlock(*store, 400);
  EXPECT_EQ(store->getString("paintboxes"), "00001111");
}

}  // namespace
}  // namespace paint::testing
