/*
 * Exercises the helper functions for text codecs, random draws, time, names and files. Codec tests
 * write a value, read it back, then damage the text and expect a refusal instead of a wrong value.
 * The letter form comes first because the encoded ids further down are written with its alphabet.
 * Random tests rely on the fixture's fixed seed and on sample sizes large enough to make a chance
 * failure negligible.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "kit/misc.h"

namespace kit {
namespace {

class MiscTest : public ::testing::Test {
 protected:
  // Runs before each test, so the draws of one test do not depend on which tests ran earlier.
  void SetUp() override { Misc::seedRandom(20240611); }
};

// ---------------------------------------------------------------- letter form

TEST_F(MiscTest, LetterFormIsBase25LeastSignificantFirstAndEmptyForZeroAndBelow) {
  // A to Y are the digits 0 to 24 with the lowest digit first: "YB" is 24 + 1 * 25 = 49, and "AAB"
  // is 0 + 0 * 25 + 1 * 625.
  const std::vector<std::pair<int64_t, std::string>> table = {
      {0, ""}, {-1, ""}, {-625, ""}, {1, "B"}, {24, "Y"}, {25, "AB"}, {26, "BB"}, {49, "YB"}, {624, "YY"}, {625, "AAB"},
  };
  for (const auto& [value, letters] : table) {
    EXPECT_EQ(Misc::Int64ToString(value), letters) << value;
    // Negative values share the empty text with zero, so they cannot be read back and are left out
    // here.
    if (value >= 0) {
      EXPECT_EQ(Misc::StringToInt64(letters), value) << letters;
    }
  }
  for (int64_t v : {int64_t{7}, int64_t{123456789}, std::numeric_limits<int64_t>::max()})
    EXPECT_EQ(Misc::StringToInt64(Misc::Int64ToString(v)), v);
}

TEST_F(MiscTest, ReadingTheLetterFormRefusesForeignLettersAndNumbersBeyond64Bits) {
  // The run of Ys has valid digits throughout and fails on size alone: fourteen of them already
  // mean about 3.7e19, while a signed 64-bit number ends near 9.2e18.
  for (const char* bad : {"Z", "aB", "A1", "A B", "YYYYYYYYYYYYYYY"}) EXPECT_FALSE(Misc::StringToInt64(bad)) << bad;
  EXPECT_EQ(Misc::StringToInt64(""), 0);
}

// ---------------------------------------------------------------- EncodeID

TEST_F(MiscTest, EncodedIdsReadBackForTheWholeIntRangeAndDifferEachTime) {
  // The letter form has no sign and is empty below zero, so the negative ids show that the
  // encoding deals with the sign before it writes letters.
  for (int32_t id : {0, 1, -1, 7, 1000000, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
    const std::string a = Misc::EncodeID(id);
    EXPECT_EQ(Misc::DecodeID(a), id) << a;
    for (char c : a) EXPECT_TRUE(c >= 'A' && c <= 'Y') << a;
  }
  std::set<std::string> texts;
  for (int i = 0; i < 20; ++i) texts.insert(Misc::EncodeID(42));
  // Multipliers may repeat by chance, so the test asks for more than 10 different texts out of 20
  // and not for 20.
  EXPECT_GT(texts.size(), 10u) << "a random multiplier: the same id is written differently";
}

TEST_F(MiscTest, EveryChangedLetterOfTheProductAndEveryTruncationIsRefused) {
  for (int32_t id : {0, 5, -3, 123456}) {
    const std::string good = Misc::EncodeID(id);
    // Starts behind the two multiplier letters. A change there is caught almost always but not
    // with certainty, and the next test measures it.
    for (size_t i = 2; i < good.size(); ++i)
      for (char c = 'A'; c <= 'Y'; ++c) {
        if (c == good[i]) continue;
        std::string bad = good;
        bad[i] = c;
        EXPECT_FALSE(Misc::DecodeID(bad)) << good << " -> " << bad;
      }
    for (size_t n = 0; n < good.size(); ++n) EXPECT_FALSE(Misc::DecodeID(good.substr(0, n))) << good.substr(0, n);
    // With the lowest digit first, an added A is a zero in the highest place and leaves the value
    // unchanged. Accepting it would give one id several spellings.
    EXPECT_FALSE(Misc::DecodeID(good + "A")) << "a letter form has no trailing zero digit";
  }
}

TEST_F(MiscTest, AChangedMultiplierLetterIsRefusedInAlmostEveryCase) {
  int accepted = 0, tried = 0;
  // 50 ids times 2 letters times 24 replacements make 2400 attempts, so the limit below allows at
  // most 23 accepted texts, under one percent.
  for (int round = 0; round < 50; ++round) {
    const std::string good = Misc::EncodeID(Misc::getRandomBetween(-100000, 100000));
    for (size_t i = 0; i < 2; ++i)
      for (char c = 'A'; c <= 'Y'; ++c) {
        if (c == good[i]) continue;
        std::string bad = good;
        bad[i] = c;
        ++tried;
        if (Misc::DecodeID(bad)) ++accepted;
      }
  }
  EXPECT_LT(accepted * 100, tried) << accepted << " of " << tried;
}

TEST_F(MiscTest, ForeignTextsAreNotIds) {
  // "BABBBB" uses valid letters and does not end in a zero digit, so it has to be refused for its
  // numbers and not for its spelling.
  for (const char* bad : {"", "AB", "hello", "ZZZZZZ", "AAAAAA", "BABBBB"}) EXPECT_FALSE(Misc::DecodeID(bad)) << bad;
}

// ---------------------------------------------------------------- Base64

TEST_F(MiscTest, Base64MatchesTheStandardVectorsAndReadsBack) {
  // One, two and three input bytes give two, one and no padding signs. The last row holds
  // characters of two and three UTF-8 bytes, so lengths must be counted in bytes.
  const std::vector<std::pair<std::string, std::string>> table = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xC3\x87ocuk \xE2\x98\x80", "w4dvY3VrIOKYgA=="},
  };
  for (const auto& [text, base64] : table) {
    EXPECT_EQ(Misc::ToBase64(text), base64);
    EXPECT_EQ(Misc::FromBase64(base64), text);
  }
}

TEST_F(MiscTest, DamagedBase64IsRefused) {
  // The cases cover missing padding, padding in the middle and foreign characters. The last two
  // are well-formed Base64 and fail after decoding, because the result has to be valid UTF-8.
  for (const char* bad : {"Zg=", "Zg", "Z", "Zg==Zg==", "Z=g=", "Zm9v!", "Zm 9", "=Zm9", "Zg=a",
                          "/w==" /* one byte 0xFF: not UTF-8 */, "wA==" /* an overlong form */}) {
    EXPECT_FALSE(Misc::FromBase64(bad)) << bad;
  }
}

// ---------------------------------------------------------------- encodeStr

TEST_F(MiscTest, OffsetEncodingReadsBackAndStaysPrintable) {
  for (const std::string text :
       {"", "a", "hello world", "12345678901234567890", "\xC3\xA9t\xC3\xA9 \xF0\x9F\x8E\x88"}) {
    for (int round = 0; round < 10; ++round) {
      const std::string encoded = Misc::encodeStr(text);
      EXPECT_EQ(Misc::decodeStr(encoded), text) << encoded;
      // 33 to 126 is printable ASCII without the space, so both the blank in "hello world" and the
      // bytes above 127 must be mapped into that range.
      for (char c : encoded) EXPECT_TRUE(c >= 33 && c <= 126) << encoded;
    }
  }
}

TEST_F(MiscTest, OffsetEncodingRefusesTruncatedAlteredAndForeignTexts) {
  const std::string good = Misc::encodeStr("the quick brown fox");
  for (size_t n = 0; n < good.size(); ++n) EXPECT_FALSE(Misc::decodeStr(good.substr(0, n))) << n;
  int accepted = 0;
  // The first character is left out: the claim that no single change is accepted covers the ones
  // after it.
  for (size_t i = 1; i < good.size(); ++i) {
    std::string bad = good;
    // Flipping the lowest bit yields a neighbouring character, 'a' becoming '`' for instance, so
    // the text is certain to differ from the good one.
    bad[i] = static_cast<char>(bad[i] ^ 0x01);
    if (Misc::decodeStr(bad)) ++accepted;
  }
  EXPECT_EQ(accepted, 0);
  for (const char* bad : {"", "x", "5", "5====", "9abc\xFF"}) EXPECT_FALSE(Misc::decodeStr(bad)) << bad;
  // Writer and reader have to use the same settings; with a different offset list the text is
  // refused, not returned garbled.
  CodecSettings other;
  other.offsets = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_FALSE(Misc::decodeStr(good, other)) << "other offsets do not read it";
}

// ---------------------------------------------------------------- encodeString

TEST_F(MiscTest, ScrambledNamesAreStableLettersADistinctPerTextAndPerStart) {
  EXPECT_EQ(Misc::encodeString("", 40), "");
  // The same text and start must give the same name, otherwise a value stored under it could not
  // be found again.
  EXPECT_EQ(Misc::encodeString("soundVolume", 40), Misc::encodeString("soundVolume", 40));
  EXPECT_NE(Misc::encodeString("soundVolume", 40), Misc::encodeString("soundVolume", 41));
  std::set<std::string> names, words;
  std::string word;
  // Every lowercase word of one to three letters: no two share a name.
  for (int a = 0; a < 27; ++a)
    for (int b = 0; b < 27; ++b)
      for (int c = 1; c < 27; ++c) {
        word.clear();
        // Zero means no letter in this place, so two-letter words come up twice: a=1, b=0, c=2 and
        // a=0, b=1, c=2 both spell "ab". The words are therefore collected in a set too, and the
        // two set sizes are compared instead of a loop count.
        if (a) word.push_back(static_cast<char>('a' + a - 1));
        if (b) word.push_back(static_cast<char>('a' + b - 1));
        word.push_back(static_cast<char>('a' + c - 1));
        const std::string name = Misc::encodeString(word, 57);
        // Z has to stay out of these names, because the preference store keeps a key of its own
        // that contains one.
        ASSERT_EQ(name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXY"), std::string::npos) << name;
        names.insert(name);
        words.insert(word);
      }
  EXPECT_EQ(names.size(), words.size());
}

// ---------------------------------------------------------------- random

TEST_F(MiscTest, RandomBoundsAreIncludedEitherWayRound) {
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 500; ++i) {
    EXPECT_EQ(Misc::getRandomBetween(3, 3), 3);
    // The bounds are passed high first on purpose. With five possible values, 500 draws miss one
    // of the ends with a chance of 0.8 to the power of 500.
    const int32_t r = Misc::getRandomBetween(5, 1);
    ASSERT_TRUE(r >= 1 && r <= 5);
    sawLow |= r == 1;
    sawHigh |= r == 5;
  }
  EXPECT_TRUE(sawLow && sawHigh);
}

TEST_F(MiscTest, RandomLettersUseTheirAlphabets) {
  const std::string s = Misc::generateRandomString(2000);
  const std::string id = Misc::generateRandomID(2000);
  EXPECT_EQ(s.size(), 2000u);
  EXPECT_EQ(s.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXY"), std::string::npos);
  EXPECT_EQ(id.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos);
  // The id alphabet has one letter more than the other; among 2000 letters a missing Z would mean
  // it is not drawn at all.
  EXPECT_NE(id.find('Z'), std::string::npos);
  EXPECT_EQ(Misc::generateRandomString(-3), "");
}

TEST_F(MiscTest, DistinctRandomNumbersNeverOutnumberTheirRange) {
  const std::vector<int32_t> some = Misc::getRandomNumbers(10, 19, 4);
  EXPECT_EQ(some.size(), 4u);
  EXPECT_EQ(std::set<int32_t>(some.begin(), some.end()).size(), 4u);
  for (int32_t v : some) EXPECT_TRUE(v >= 10 && v <= 19);
  // Only six distinct values exist, so the call has to stop there instead of searching for a
  // seventh. Comparing sets leaves the order open.
  const std::vector<int32_t> all = Misc::getRandomNumbers(1, 6, 50);  // more than the range holds
  EXPECT_EQ(std::set<int32_t>(all.begin(), all.end()), (std::set<int32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(Misc::getRandomNumbers(1, 6, -2).empty());
}

TEST_F(MiscTest, WeightedDrawFollowsTheWeightsAndNeverPicksAZeroWeight) {
  // Negative weights count as zero, so the total is 3 + 1 = 4 and index 1 is expected in 3 / 4 of
  // the draws. The tolerance of 0.04 is about six standard deviations at 4000 draws.
  const std::vector<int32_t> weights = {0, 3, 0, 1, -5};
  std::vector<int> seen(weights.size(), 0);
  for (int i = 0; i < 4000; ++i) ++seen[static_cast<size_t>(Misc::getRandomAccordingToWeights(weights))];
  EXPECT_EQ(seen[0] + seen[2] + seen[4], 0);
  EXPECT_NEAR(seen[1] / 4000.0, 0.75, 0.04);
  // Index 0 is also the answer for an empty list, so a caller must check for emptiness before
  // using the result as an index.
  EXPECT_EQ(Misc::getRandomAccordingToWeights({}), 0);
  EXPECT_EQ(Misc::getRandomAccordingToWeights(std::vector<int32_t>{0, 0}), 0);
  EXPECT_TRUE(Misc::isInArray(weights, 3));
  // The search goes by value: 2 is a valid index of this list but not one of its weights.
  EXPECT_FALSE(Misc::isInArray(weights, 2));
}

// ---------------------------------------------------------------- time, names, files

TEST_F(MiscTest, TimeStringsHaveAtLeastTwoDigitsPerPart) {
  // The short form has no hours, so its minutes run past 59: 3725 s is 62 * 60 + 5. Parts grow
  // beyond two digits when needed, and negative times read as zero.
  const std::vector<std::tuple<int64_t, std::string, std::string>> table = {
      {3725, "62:05", "01:02:05"},  {0, "00:00", "00:00:00"},         {59, "00:59", "00:00:59"},
      {6000, "100:00", "01:40:00"}, {360000, "6000:00", "100:00:00"}, {-5, "00:00", "00:00:00"},
  };
  for (const auto& [seconds, shortForm, longForm] : table) {
    EXPECT_EQ(Misc::getTimeInString(seconds), shortForm) << seconds;
    EXPECT_EQ(Misc::getLongTimeInString(seconds), longForm) << seconds;
  }
}

TEST_F(MiscTest, ClockReadingsCountFrom2020AndAgreeWithEachOther) {
  const int64_t s = Misc::getCurrentSecond();
  const int64_t ms = Misc::getCurrentMilliSecond();
  EXPECT_GT(s, 4LL * 365 * 24 * 3600) << "after 2024";
  EXPECT_LT(s, 100LL * 365 * 24 * 3600);
  // The readings are taken one after another and seconds are whole numbers, so they may differ
  // slightly.
  EXPECT_NEAR(static_cast<double>(ms) / 1000.0, static_cast<double>(s), 2.0);
  EXPECT_NEAR(static_cast<double>(Misc::getCurrentSecondForTimeManager()), static_cast<double>(s), 2.0);
  EXPECT_GT(Misc::ElapsedTime(), 0) << "Linux has a boot clock";
}

TEST_F(MiscTest, NameOnlyKeepsOneWordOfShortNamesAndTwoOfLongOnes) {
  // The word count decides, not the length: up to two words keep the first, three or more keep the
  // first two. Extra blanks do not count as words.
  const std::vector<std::pair<std::string, std::string>> table = {
      {"Ada", "Ada"},
      {"Ada Lovelace", "Ada"},
      {"Ada King Lovelace", "Ada King"},
      {"A B C D", "A B"},
      {"  Ada   King  Byron ", "Ada King"},
      {"", ""},
  };
  for (const auto& [name, expected] : table) EXPECT_EQ(Misc::getNameOnly(name), expected) << "'" << name << "'";
}

TEST_F(MiscTest, FileSizeIsTheLengthOrZero) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kit_misc_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "five.bin";
  // The temporary stream closes at the end of this statement, so the five bytes are in the file
  // before its size is read.
  std::ofstream(file, std::ios::binary) << "12345";
  EXPECT_EQ(Misc::getFileSize(file.string()), 5);
  EXPECT_EQ(Misc::getFileSize((dir / "missing").string()), 0);
  EXPECT_EQ(Misc::getFileSize(dir.string()), 0) << "a folder is not a file";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kit
