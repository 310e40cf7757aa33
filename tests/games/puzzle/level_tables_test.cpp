// The built-in level tables against the pieces and coins of each level as
// designed, the item kinds the tables name, and the saved level counter.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <set>

#include "engine/store/store.h"
#include "games/puzzle/item_kinds.h"
#include "games/puzzle/level_tables.h"
#include "games/puzzle/puzzle_templates.h"

namespace puzzle::testing {
namespace {

// Pieces in all, level by level, as the level design lists them (coins are 8 each).
constexpr int kDesignedPieces[kLevelCount] = {22, 25, 21, 30, 31, 33, 33, 33, 38, 39, 41, 43, 46, 53,
                                              52, 52, 58, 59, 51, 54, 56, 61, 67, 82, 65, 73, 71, 70};
constexpr int kDesignedCoins[kLevelCount] = {176, 200, 168, 240, 248, 264, 264, 264, 304, 312, 328, 344, 368, 424,
                                             416, 416, 464, 472, 408, 432, 448, 488, 536, 656, 520, 584, 568, 560};

TEST(PuzzleLevels, EveryLevelIsPlayableAndPaysAsDesigned) {
  ASSERT_EQ(levelBoxKinds().size(), static_cast<size_t>(kLevelCount));
  ASSERT_EQ(levelPieceCounts().size(), static_cast<size_t>(kLevelCount));
  for (int level = 0; level < kLevelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const auto& kinds = levelBoxKinds()[static_cast<size_t>(level)];
    const auto& counts = levelPieceCounts()[static_cast<size_t>(level)];
    ASSERT_EQ(kinds.size(), counts.size());
    EXPECT_GE(kinds.size(), 2u);
    EXPECT_LE(kinds.size(), 6u);
    int pieces = 0;
    for (int c : counts) pieces += c;
    EXPECT_EQ(pieces, kDesignedPieces[level]);
    EXPECT_EQ(pieces * kCoinsPerPiece, kDesignedCoins[level]);
    // A box is full only at its exact count, so a kind wanted by two boxes of
    // one level could overfill the first and never let the level end.
    EXPECT_EQ(std::set<int>(kinds.begin(), kinds.end()).size(), kinds.size());
    for (int k : kinds) {
      EXPECT_GE(k, 0);
      EXPECT_LT(k, static_cast<int>(itemKinds().size()));
    }
  }
}

TEST(PuzzleItemKinds, FortyOneKindsThatAChildCanTellApart) {
  const auto& kinds = itemKinds();
  ASSERT_GE(kinds.size(), static_cast<size_t>(kItemKindCount));
  std::set<std::string> names;
  std::set<std::vector<std::tuple<int, unsigned, float, float, float>>> looks;
  for (const ItemKind& k : kinds) {
    names.insert(k.name);
    EXPECT_FALSE(k.parts.empty()) << k.name;
    std::vector<std::tuple<int, unsigned, float, float, float>> look;
    for (const ItemPart& p : k.parts)
      look.emplace_back(static_cast<int>(p.mesh), p.color, p.scale.x, p.scale.y, p.scale.z);
    looks.insert(look);
  }
  // Pieces match boxes by name: two kinds of one name would match each other.
  EXPECT_EQ(names.size(), kinds.size());
  EXPECT_EQ(looks.size(), kinds.size());
}

struct StoredLevel {
  std::optional<int32_t> stored;  // nothing: a fresh install
  int plays;
  int storedAfter;
};

class CurrentLevelTest : public ::testing::TestWithParam<StoredLevel> {};

TEST_P(CurrentLevelTest, ReadsAPlayableLevel) {
  const StoredLevel c = GetParam();
  auto store = eng::makeMemoryStore();
  if (c.stored) store->setInt(kCurrentLevelKey, *c.stored);
  EXPECT_EQ(readCurrentLevel(*store), c.plays);
  EXPECT_EQ(store->getInt(kCurrentLevelKey), c.storedAfter);
}

INSTANTIATE_TEST_SUITE_P(Values, CurrentLevelTest,
                         ::testing::Values(StoredLevel{std::nullopt, 7, 7}, StoredLevel{0, 0, 0},
                                           StoredLevel{27, 27, 27},
                                           // A damaged or hand-edited save: the fresh-install level, written back.
                                           StoredLevel{-1, 7, 7}, StoredLevel{28, 7, 7}, StoredLevel{INT32_MIN, 7, 7},
                                           StoredLevel{INT32_MAX, 7, 7}));

}  // namespace
}  // namespace puzzle::testing
