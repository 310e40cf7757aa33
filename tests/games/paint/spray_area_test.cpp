// The spray area: candy paid in across visits, the label, opening at the
// price, a saved count that survives anything, and damaged counts.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "paint_fixture.h"

namespace paint::testing {
namespace {

// A store that remembers, at every moment a kill would keep (each write
// outside a transaction, each commit of an outermost one), the candy in the
// game: the candy total and the candy paid into the spray area.
class CommitLog : public eng::Store {
 public:
  // Held through a shared pointer, because the store itself is moved into the game and the test
  // still has to read the log.
  struct Shared {
    std::vector<int> candyInGame;  // candy + sprayCandy at each committed state
  };
  explicit CommitLog(std::shared_ptr<Shared> log) : inner_(eng::makeMemoryStore()), log_(std::move(log)) {}

  bool hasKey(std::string_view key) const override { return inner_->hasKey(key); }
  int32_t getInt(std::string_view key) const override { return inner_->getInt(key); }
  float getFloat(std::string_view key) const override { return inner_->getFloat(key); }
  std::string getString(std::string_view key) const override { return inner_->getString(key); }
  // Here and in the other writers the inner store changes first, so the logged sum already
  // includes the new value.
  void setInt(std::string_view key, int32_t value) override {
    inner_->setInt(key, value);
    written();
  }
  void setFloat(std::string_view key, float value) override {
    inner_->setFloat(key, value);
    written();
  }
  void setString(std::string_view key, std::string_view value) override {
    inner_->setString(key, value);
    written();
  }
  void deleteKey(std::string_view key) override {
    inner_->deleteKey(key);
    written();
  }
  void deleteAll() override {
    inner_->deleteAll();
    written();
  }
  std::vector<std::pair<std::string, eng::StoreValue>> entries() const override { return inner_->entries(); }

 protected:
  // The inner store is not told about transactions and takes each write at once; the depth only
  // decides which states are logged.
  void beginTransaction() override { ++depth_; }
  void commitTransaction() override {
    // Only the outermost commit counts as a saved state. With 7 candy and 2 paid in, moving one
    // inside a transaction logs 6 + 3 = 9 once; as two separate writes it would also log a sum of
    // 8 or 10.
    if (--depth_ == 0) written();
  }

 private:
  void written() {
    if (depth_ == 0) log_->candyInGame.push_back(inner_->getInt("candy") + inner_->getInt("sprayCandy"));
  }
  std::unique_ptr<eng::Store> inner_;
  std::shared_ptr<Shared> log_;
  int depth_ = 0;
};

class PaintSprayAreaTest : public PaintTest {
 protected:
  // SetCandy adds to the total, so the difference is passed: from 1 to 4 it adds 3, and a lower
  // target gives a negative step.
  void setCandy(int candy) { coins().SetCandy(candy - coins().GetCandy()); }
  bool cansShown() {
    for (int i = 0; i < 8; ++i)
      if (!can(i).activeSelf()) return false;
    return true;
  }
};

TEST_F(PaintSprayAreaTest, CandyFlowsInATenthOfASecondEachAcrossVisitsUntilTheAreaOpens) {
  openScene();
  EXPECT_EQ(label(), "0/10");
  EXPECT_TRUE(areaLock().activeSelf());
  // Both recorders run on through the two visits, so the later counts include the first visit's
  // candy.
  Recorder<> counted(SprayTable::OnCandyChangedSound, world());
  Recorder<> opened(SprayTable::OnUnlockSound, world());

  setCandy(4);
  walkInto("sprayTable");
  const double contact = world().time().time;
  EXPECT_TRUE(joystickShown()) << "no visit while the area is closed";
  game->seconds(1.0f);
  ASSERT_EQ(counted.count(), 4u);
  // The first candy comes 0.1 s after the contact, not with it, and the fourth at 0.4 s; the rest
  // of the second shows that the flow stops when the total is empty.
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(counted.times[i] - contact, 0.1 * static_cast<double>(i + 1), 0.02) << i;
  EXPECT_EQ(label(), "4/10");
  EXPECT_EQ(store().getInt("sprayCandy"), 4);
  EXPECT_EQ(coins().GetCandy(), 0);
  EXPECT_TRUE(areaLock().activeSelf());
  EXPECT_EQ(opened.count(), 0u);

  // Four are already paid, so only six of these twenty are taken: 4 + 6 = 10 in the area and 20 -
  // 6 = 14 left.
  setCandy(20);
  walkInto("sprayTable");
  game->seconds(1.0f);
  EXPECT_EQ(counted.count(), 10u);
  ASSERT_EQ(opened.count(), 1u);
  // Exact equality is meant: both channels are raised in the same frame and so read the same clock
  // value.
  EXPECT_EQ(opened.times[0], counted.times[9]) << "the area opens with the sixth candy";
  EXPECT_EQ(label(), "10/10");
  EXPECT_EQ(store().getInt("sprayCandy"), 10);
  EXPECT_EQ(coins().GetCandy(), 14);
  EXPECT_FALSE(areaLock().activeSelf());
  EXPECT_TRUE(cansShown());
  EXPECT_TRUE(joystickShown()) << "the character is not moved when the area opens";

  walkInto("sprayTable");
  EXPECT_TRUE(sprayTable()->isTableCollided) << "the next contact starts a visit";
  EXPECT_EQ(coins().GetCandy(), 14);

  goHome();
  // Joined before the scene opens, because an area already paid for raises the unlock channel
  // while it loads.
  Recorder<> reopened(SprayTable::OnUnlockSound, world());
  openScene();
  EXPECT_FALSE(areaLock().activeSelf()) << "open at once";
  EXPECT_EQ(reopened.count(), 1u);
}

TEST_F(PaintSprayAreaTest, EveryCandyLeavesTheTotalAndEntersTheAreaTogether) {
  auto log = std::make_shared<CommitLog::Shared>();
  shell::Game::Options options;
  options.settings = shell::testing::quietSettings();
  options.store = std::make_unique<CommitLog>(log);
  options.analyticsInMemory = true;
  // The old game is destroyed before its replacement is built, so two never live side by side. The
  // new world then needs its own install and menu.
  game.reset();
  game = std::make_unique<shell::Game>(std::move(options));
  install(world());
  toMenu();
  store().setInt("sprayCandy", 2);
  openScene();
  setCandy(7);
  // The writes made while setting up do not add up to 9, so they are dropped and the log starts at
  // the contact.
  log->candyInGame.clear();
  walkInto("sprayTable");
  // Seven candies need 0.7 s. The count ends at 2 + 7 = 9, one short of the price, so the sum of 9
  // must hold at every logged state.
  game->seconds(1.5f);
  ASSERT_EQ(store().getInt("sprayCandy"), 9);
  // Without this the loop below would pass on an empty log and prove nothing.
  ASSERT_FALSE(log->candyInGame.empty());
  for (size_t i = 0; i < log->candyInGame.size(); ++i)
    EXPECT_EQ(log->candyInGame[i], 9) << "a kill after write " << i << " would lose or make candy";
}

TEST_F(PaintSprayAreaTest, AContactDuringAFeedingRunStartsNoSecondOne) {
  openScene();
  setCandy(30);
  walkInto("sprayTable");
  game->seconds(0.25f);
  walkInto("sprayTable");  // out and in again while candy still flows
  game->seconds(0.25f);
  // One run gives about five candies in half a second. A second run started halfway would add
  // about two more and reach 7, outside the tolerance.
  EXPECT_NEAR(store().getInt("sprayCandy"), 5, 1) << "still ten a second";
  game->seconds(1.0f);
  EXPECT_EQ(store().getInt("sprayCandy"), 10);
  EXPECT_EQ(coins().GetCandy(), 20) << "no candy beyond the price";
}

TEST_F(PaintSprayAreaTest, TheClosedAreaTakesCandyAlsoFromACharacterCarryingAPick) {
  openScene();
  pickPaint();
  setCandy(3);
  // An open table refuses a character that carries something; paying into the closed area does not
  // depend on free hands.
  walkInto("sprayTable");
  game->seconds(0.5f);
  EXPECT_EQ(store().getInt("sprayCandy"), 3);
  EXPECT_TRUE(carrying()) << "the pick is still carried";
  EXPECT_TRUE(joystickShown());
}

TEST_F(PaintSprayAreaTest, WithoutCandyAContactOnlyWritesTheCount) {
  openScene();
  // A new game has no saved count, so the key can only come from the contact that follows.
  ASSERT_FALSE(store().hasKey("sprayCandy"));
  walkInto("sprayTable");
  game->seconds(0.5f);
  EXPECT_EQ(store().getInt("sprayCandy"), 0);
  EXPECT_EQ(coins().GetCandy(), 0);
  EXPECT_EQ(label(), "0/10");
}

TEST_F(PaintSprayAreaTest, ADamagedCountReadsWithinThePrice) {
  const struct {
    const char* name;
    std::function<void(eng::Store&)> save;
    const char* label;
    bool open;
  } cases[] = {
      {"negative", [](eng::Store& s) { s.setInt("sprayCandy", -5); }, "0/10", false},
      {"beyond the price", [](eng::Store& s) { s.setInt("sprayCandy", 999999); }, "10/10", true},
      {"a float", [](eng::Store& s) { s.setFloat("sprayCandy", 3.7f); }, "3/10", false},
      {"a string", [](eng::Store& s) { s.setString("sprayCandy", "lots"); }, "0/10", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new game, and the damage is saved before the scene opens and reads
    // it.
    freshGame();
    c.save(store());
    toMenu();
    openScene();
    EXPECT_EQ(label(), c.label);
    EXPECT_EQ(!areaLock().activeSelf(), c.open);
  }
  // A negative count fed from: the price is paid in full, not more.
  freshGame();
  store().setInt("sprayCandy", -5);
  toMenu();
  openScene();
  // The count is taken as 0, so ten candies are paid and 20 remain. Counting up from -5 would take
  // fifteen and leave 15.
  setCandy(30);
  walkInto("sprayTable");
  game->seconds(2.0f);
  EXPECT_EQ(coins().GetCandy(), 20);
  EXPECT_EQ(store().getInt("sprayCandy"), 10);
}

TEST_F(PaintSprayAreaTest, APriceOfNothingShowsTheAreaOpen) {
  openScene();
  // The price is changed after the scene has loaded, so the lock is worked out again by hand; 0
  // paid of 0 already counts as the full price.
  sprayTable()->tableTotalKey = 0;
  sprayTable()->LoadSprayAreaLock();
  EXPECT_FALSE(areaLock().activeSelf());
  EXPECT_TRUE(cansShown());
  EXPECT_EQ(label(), "0/0");
}

}  // namespace
}  // namespace paint::testing
