// A save that cannot be written (a full disk, a read-only folder): the child
// plays on, a parent sees a small sign on the HUD and one line on standard
// error, and the game keeps asking the store to try again until it works.
#include <gtest/gtest.h>

#include "engine/store/store.h"
#include "shell/coin_manager.h"
#include "shell/save_problem_sign.h"
#include "tests/shell/harness.h"

namespace shell::testing {
namespace {

// A memory store whose writes "fail" while broken: it keeps them (as the
// save file does) and says it is not saving until a retry finds it mended.
class FlakyStore final : public eng::Store {
 public:
  bool broken = false;
  int retries = 0;

  bool hasKey(std::string_view key) const override { return inner->hasKey(key); }
  int32_t getInt(std::string_view key) const override { return inner->getInt(key); }
  float getFloat(std::string_view key) const override { return inner->getFloat(key); }
  std::string getString(std::string_view key) const override { return inner->getString(key); }
  void setInt(std::string_view key, int32_t value) override { wrote(), inner->setInt(key, value); }
  void setFloat(std::string_view key, float value) override { wrote(), inner->setFloat(key, value); }
  void setString(std::string_view key, std::string_view value) override { wrote(), inner->setString(key, value); }
  void deleteKey(std::string_view key) override { wrote(), inner->deleteKey(key); }
  void deleteAll() override { wrote(), inner->deleteAll(); }
  std::vector<std::pair<std::string, eng::StoreValue>> entries() const override { return inner->entries(); }
  bool saving() const override { return !waiting; }
  std::string savingProblem() const override { return waiting ? "the disk is full" : ""; }
  bool retry() override {
    ++retries;
    if (!broken) waiting = false;
    return !waiting;
  }

 private:
  void wrote() {
    if (broken) waiting = true;
  }
  std::unique_ptr<eng::Store> inner = eng::makeMemoryStore();
  bool waiting = false;
};

class SaveProblemTest : public ::testing::Test {
 protected:
  SaveProblemTest() {
    Game::Options options;
    options.settings = quietSettings();
    auto owned = std::make_unique<FlakyStore>();
    store = owned.get();
    options.store = std::move(owned);
    options.analyticsInMemory = true;
    game = std::make_unique<Game>(std::move(options));
    game->boot();
    game->runUntil([&] { return game->world().activeSceneIndex() == 1; }, 5.0f);
    game->frames(2);
  }
  bool signShown() {
    eng::GameObject* sign = game->world().findAnywhere("saveProblemSign");
    return sign && sign->activeInHierarchy();
  }
  std::unique_ptr<Game> game;
  FlakyStore* store = nullptr;
};

TEST_F(SaveProblemTest, TheSignShowsWhileSavingFailsAndGoesOnceItWorks) {
  EXPECT_FALSE(signShown());
  ::testing::internal::CaptureStderr();
  store->broken = true;
  CoinManager::Instance->SetCoin(40);  // the child plays on
  game->seconds(5.0f);
  EXPECT_TRUE(signShown());
  EXPECT_EQ(game->world().store().getInt("coin"), 40) << "nothing played is lost";
  EXPECT_GE(store->retries, 2) << "the game keeps trying";
  EXPECT_LE(store->retries, 3) << "every few seconds, not every frame";
  store->broken = false;
  game->seconds(SaveProblemSign::kRetrySeconds + 0.5f);
  EXPECT_FALSE(signShown());
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("cannot be saved right now (the disk is full)"), std::string::npos) << said;
  EXPECT_EQ(said.find("cannot be saved"), said.rfind("cannot be saved")) << "told once, not every frame: " << said;
  EXPECT_NE(said.find("saving works again"), std::string::npos) << said;
}

}  // namespace
}  // namespace shell::testing
