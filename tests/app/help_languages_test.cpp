// `kivora --help` in every language the game ships: it fits an 80-column
// terminal, lists every command and flag as it is typed (only the
// descriptions are translated), and the English one is plain ASCII, as
// help2man reads it for the man page.
#include <gtest/gtest.h>

#include <sstream>

#include "app/cli.h"
#include "platform/help_text.h"
#include "tests/platform/languages.h"

namespace app {
namespace {

using platform::testing::ScopedLanguage;

TEST(HelpInEveryLanguage, FitsATerminalAndKeepsWhatIsTyped) {
  std::vector<std::string> languages = platform::testing::shippedLanguages();
  languages.insert(languages.begin(), "en");
  for (const std::string& language : languages) {
    SCOPED_TRACE(language);
    const ScopedLanguage chosen(language);
    ASSERT_TRUE(chosen.chosen);
    const std::string help = usageText();
    for (const char* typed : {"kivora [FLAGS]", "kivora play SCRIPT [FLAGS]", "kivora state [FLAGS]", "--version",
                              "--save-file F", "--ads-fill true|false", "[paths] save_file", "drag-object NAME"})
      EXPECT_NE(help.find(typed), std::string::npos) << typed;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
      // Only a script command's own usage may be longer (it is one word to type).
      if (line.find(' ', 2) != std::string::npos) {
        EXPECT_LE(platform::shownLength(line), platform::kHelpLineWidth) << line;
      }
    }
    if (language == "en") {
      for (const char c : help) ASSERT_EQ(static_cast<unsigned char>(c) & 0x80, 0) << "not ASCII in " << help;
    } else {
      EXPECT_EQ(help.find("play the game in a window"), std::string::npos) << "an English description";
    }
  }
}

}  // namespace
}  // namespace app
