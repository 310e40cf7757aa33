#include <algorithm>
#include <vector>

#include "tests/games/decoration/decoration_fixture.h"

namespace decoration::testing {
namespace {

// Stored "activatedObjects" strings that a crash, an old version or a hand
// edit may leave behind. The scene must open on them, show what they say is
// bought, and the next purchase must write a clean string of 15 flags.
struct DamagedCase {
  const char* label;
  std::string stored;
  std::vector<int> shownPositions;  // flag positions shown as bought on opening
  std::string afterBuyingItemOne;
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.label; }

class DamagedFlags : public DecorationTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFlags, OpenWithoutHarmAndAreRewrittenAtFullLength) {
  const DamagedCase& c = GetParam();
  store().setString("activatedObjects", c.stored);
  openScene();
  for (int pos = 0; pos < 15; ++pos) {
    const bool bought = std::find(c.shownPositions.begin(), c.shownPositions.end(), pos) != c.shownPositions.end();
    EXPECT_EQ(finishedItem(pos / 5, pos % 5 + 1).activeSelf(), bought) << "position " << pos;
    EXPECT_EQ(tappable(pos / 5, pos % 5 + 1), !bought) << "position " << pos;
  }
  EXPECT_EQ(store().getString("activatedObjects"), c.stored) << "opening alone writes nothing";

  giveCoins(kPrice);
  tap(0, 1);
  ASSERT_TRUE(press("buyButton"));
  game->seconds(1.6f);
  EXPECT_EQ(store().getString("activatedObjects"), c.afterBuyingItemOne);
  EXPECT_TRUE(finishedItem(0, 1).activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Decoration, DamagedFlags,
                         ::testing::Values(DamagedCase{"empty", "", {}, "100000000000000"},
                                           DamagedCase{"short", "01", {1}, "110000000000000"},
                                           DamagedCase{"long", "00100000000000000001111", {2}, "101000000000000"},
                                           DamagedCase{"odd characters",
                                                       "0a1?\x01 x\n0000001"
                                                       "9",
                                                       {2, 14},
                                                       "101000000000001"}),
                         [](const auto& param) {
                           std::string name = param.param.label;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

TEST_F(DecorationTest, AMissingFlagStringIsCreatedEmptyWhenTheSceneOpens) {
  EXPECT_FALSE(store().hasKey("activatedObjects"));
  openScene();
  EXPECT_EQ(store().getString("activatedObjects"), "000000000000000");
}

}  // namespace
}  // namespace decoration::testing
