/*
 * Checks flags kept as one string in the store, one character per flag, where only '1' counts as
 * set. Writing rebuilds the string to the requested length, while reading tolerates whatever is
 * stored.
 */
#include <gtest/gtest.h>

#include "shell/saved_state.h"

namespace shell {
namespace {

struct FlagCase {
  const char* stored;
  // When false the key is never created, so `stored` is ignored.
  bool present;
  size_t index;
  const char* written;
};

class FlagStringTest : public ::testing::TestWithParam<FlagCase> {};

// "0x1?0000" with index 7 gives "00100001": the odd characters become '0', the earlier '1'
// survives. Index 9 sets nothing, yet eight characters are written.
TEST_P(FlagStringTest, WritesKeepTheFullLengthWhateverWasStored) {
  const FlagCase c = GetParam();
  auto store = eng::makeMemoryStore();
  if (c.present) store->setString("flags", c.stored);
  writeFlag(*store, "flags", 8, c.index, true);
  EXPECT_EQ(store->getString("flags"), c.written);
  EXPECT_EQ(store->getString("flags").size(), 8u);
}

INSTANTIATE_TEST_SUITE_P(Damaged, FlagStringTest,
                         ::testing::Values(FlagCase{"", false, 3, "00010000"},              // missing
                                           FlagCase{"01", true, 5, "01000100"},             // short
                                           FlagCase{"0000000011111", true, 0, "10000000"},  // long
                                           FlagCase{"0x1?0000", true, 7, "00100001"},       // odd characters
                                           FlagCase{"00000000", true, 9, "00000000"}));     // index beyond the end

// readFlags pads "1x" to "1x00" but keeps the 'x', so callers must compare with '1'.
TEST(FlagReadTest, OddOrMissingPositionsAreNotSet) {
  auto store = eng::makeMemoryStore();
  store->setString("flags", "1x");
  EXPECT_TRUE(flagIsSet(*store, "flags", 0));
  EXPECT_FALSE(flagIsSet(*store, "flags", 1));
  EXPECT_FALSE(flagIsSet(*store, "flags", 7));
  EXPECT_FALSE(flagIsSet(*store, "missing", 0));
  EXPECT_EQ(readFlags(*store, "flags", 4), "1x00");
}

}  // namespace
}  // namespace shell
