// The parents' corner in the languages the game ships: the gate asks its
// number in the parent's words and a parent who reads them gets through, and
// the panel speaks German to a German parent.
#include <gtest/gtest.h>

#include <set>

#include "shell/parents_gate.h"
#include "tests/platform/languages.h"
#include "tests/shell/gate_fixture.h"
#include "tests/shell/harness.h"

namespace shell::testing {
namespace {

using platform::testing::ScopedLanguage;

class ParentsLanguageTest : public GameTest, public ::testing::WithParamInterface<std::string> {};

// A parent reads the words, not the game's answer: each word is found among
// the language's ten digit words and its key is tapped.
TEST_P(ParentsLanguageTest, AParentWhoReadsTheWordsPassesTheGate) {
  const ScopedLanguage language(GetParam());
  ASSERT_TRUE(language.chosen);
  std::set<std::string> words;
  for (int d = 0; d < 10; ++d) {
    const std::string word = digitWord(d);
    EXPECT_FALSE(word.empty()) << d;
    EXPECT_EQ(word.find_first_of("0123456789"), std::string::npos) << word << ": the words, not the digits";
    words.insert(word);
  }
  ASSERT_EQ(words.size(), 10u) << "two digits read alike";

  world().seedRandom(7);
  toMenu();
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(press("parentsButton"));
    game->frames(1);
    ParentsGate* gate = ParentsGate::find(world());
    ASSERT_NE(gate, nullptr);
    eng::Ref<ParentsGate> ref = gate;
    holdGate(*game, *gate, ParentsGate::kHoldSeconds + 0.1f);
    ASSERT_TRUE(ref && ref->holdDone());
    const std::string asked = text("parentsGateWords");
    const std::string separator = platform::trContext("between digits in words", ", ");
    std::vector<int> read;
    for (std::size_t at = 0; at <= asked.size();) {
      std::size_t end = asked.find(separator, at);
      if (end == std::string::npos) end = asked.size();
      const std::string word = asked.substr(at, end - at);
      int digit = -1;
      for (int d = 0; d < 10; ++d)
        if (word == digitWord(d)) digit = d;
      ASSERT_GE(digit, 0) << "'" << word << "' of '" << asked << "' is no digit's word";
      read.push_back(digit);
      at = end + separator.size();
    }
    ASSERT_EQ(read, ref->answer()) << asked;
    for (int digit : read) {
      ASSERT_TRUE(ref);
      tapDigit(*game, *ref, digit);
    }
    EXPECT_TRUE(shown("parentsPanel"));
    ASSERT_TRUE(press("parentsPanelClose"));
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ParentsLanguageTest, ::testing::ValuesIn(platform::testing::shippedLanguages()),
                         [](const ::testing::TestParamInfo<std::string>& row) { return row.param; });

class ParentsInGerman : public GameTest {};

TEST_F(ParentsInGerman, ThePanelSpeaksGerman) {
  const ScopedLanguage german("de");  // before the menu is built, as at a launch
  ASSERT_TRUE(german.chosen);
  toMenu();
  ASSERT_TRUE(press("parentsButton"));
  game->frames(1);
  EXPECT_EQ(text("parentsGateTitle"), "Für Erwachsene");
  EXPECT_EQ(text("parentsGatePrompt"), "Halten Sie die blaue Taste 3 Sekunden lang gedrückt");
  passGate(*game);
  ASSERT_TRUE(shown("parentsPanel"));
  EXPECT_EQ(text("parentsPanelTitle"), "Für Erwachsene");
  EXPECT_EQ(text("musicVolumeLabel"), "Musik");
  EXPECT_EQ(text("effectsVolumeLabel"), "Geräusche");
  EXPECT_EQ(text("musicVolumeValue"), "100 %");
  EXPECT_EQ(text("appVersion"), "Version " + game->settings().app.versionName);
  ASSERT_TRUE(press("resetProgressButton"));
  EXPECT_EQ(text("resetConfirmText"), "Ein neues Spiel beginnen? Das alte wird als Kopie aufbewahrt.");
  // The reset of a save kept in memory says so, in German, on the new menu.
  ASSERT_TRUE(press("resetConfirmButton"));
  ASSERT_TRUE(game->runUntil([&] { return shown("parentsNotice"); }, 10.0f));
  EXPECT_EQ(text("parentsNotice"), "Ein neues Spiel hat begonnen (dieser Spielstand liegt nur im Arbeitsspeicher).");
}

}  // namespace
}  // namespace shell::testing
