// The script format: words, quotes, object paths, trailing texts, comments,
// and every mistake reported with its line.
#include <gtest/gtest.h>

#include <random>

#include "app/runner.h"
#include "app/script.h"

namespace app {
namespace {

// Feeds script text to parseScript and checks either the typed commands in the Script or the
// ScriptError that comes back. Tests that expect success go through parsed, which turns a
// ScriptError into a test failure and an empty Script, and mostly on through only, which also
// demands a single step of the wanted command type. The error table and the random lines call
// parseScript directly, because there an error is an accepted result. Object targets are compared
// as lists of PathPart built with name and index, the two forms a part of a path can take.
Script parsed(std::string_view text) {
  auto result = parseScript(text);
  if (auto* error = std::get_if<ScriptError>(&result)) {
    ADD_FAILURE() << "line " << error->line << ": " << error->reason << "\n in: " << text;
    return {};
  }
  return std::get<Script>(std::move(result));
}

// Copies the one command out of a one-line script. A mismatch records a failure and gives back a
// default T instead of stopping, so the caller's own comparison still runs, against default
// values, and may fail too. After a parse error the script has no steps, so the size check reports
// it a second time with the line.
template <class T>
T only(std::string_view line) {
  Script script = parsed(line);
  if (script.steps.size() != 1) {
    ADD_FAILURE() << "expected one command from: " << line;
    return T{};
  }
  const T* command = std::get_if<T>(&script.steps[0].command);
  if (!command) {
    ADD_FAILURE() << "another command than expected from: " << line;
    return T{};
  }
  return *command;
}

// A name part carries no index and an index part an empty name. That keeps the text 8 as a name,
// {"8", nullopt}, apart from the child number 8, {"", 8}.
PathPart name(std::string n) { return PathPart{std::move(n), std::nullopt}; }
PathPart index(std::size_t i) { return PathPart{"", i}; }

struct PathCase {
  const char* line;
  std::vector<PathPart> parts;
};

class ObjectPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(ObjectPaths, NamesIndicesAndQuotes) {
  const PathCase& c = GetParam();
  EXPECT_EQ(only<cmd::Press>(c.line).target.parts, c.parts) << c.line;
}

// The row with the most backslashes reaches the parser as "a \"b\" \\c" with its outer quotes:
// within quotes, a backslash and a quote give a quote, and two backslashes give one. In the last
// row the # of label#1 stays in the name because no space comes before it, while the # after the
// spaces starts a comment.
INSTANTIATE_TEST_SUITE_P(
    Script, ObjectPaths,
    ::testing::Values(PathCase{"press homeButton", {name("homeButton")}},
                      PathCase{"press \"kivora child_girl_boy_rr\"", {name("kivora child_girl_boy_rr")}},
                      PathCase{"press Panel/8/3", {name("Panel"), index(8), index(3)}},
                      PathCase{"press Panel/8/videoButton", {name("Panel"), index(8), name("videoButton")}},
                      PathCase{"press \"kivora child_girl_boy_rr\"/0", {name("kivora child_girl_boy_rr"), index(0)}},
                      // Quoted digits are a child's name, a quoted slash part of a name.
                      PathCase{"press Panel/\"8\"", {name("Panel"), name("8")}},
                      PathCase{"press \"Panel/8\"", {name("Panel/8")}},
                      // The first part is always a name, digits too.
                      PathCase{"press 12/0", {name("12"), index(0)}},
                      PathCase{"press \"a \\\"b\\\" \\\\c\"", {name("a \"b\" \\c")}},
                      PathCase{"  press\tlabel#1   # a comment", {name("label#1")}}));

struct TextCase {
  const char* line;
  const char* text;
};

class TrailingTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(TrailingTexts, RestOfTheLineOrExactlyQuoted) {
  const TextCase& c = GetParam();
  EXPECT_EQ(only<cmd::ExpectText>(c.line).text, c.text) << c.line;
}

// An unquoted text loses the spaces at both ends but keeps those inside, so the two spaces in
// "Score:  12" stay. It ends at the first # that follows a space: "Score #1 # a comment" leaves
// just "Score". Quotes delimit the text only when it begins with one; further in, as in a "b" c,
// they are ordinary characters.
INSTANTIATE_TEST_SUITE_P(Script, TrailingTexts,
                         ::testing::Values(TextCase{"expect-text label 2X", "2X"},
                                           TextCase{"expect-text label   Score:  12   ", "Score:  12"},
                                           TextCase{"expect-text label Score #1 # a comment", "Score"},
                                           TextCase{"expect-text label Score#1", "Score#1"},
                                           TextCase{"expect-text label \"\"", ""},
                                           TextCase{"expect-text label \" a # b \"  # comment", " a # b "},
                                           TextCase{"expect-text label a \"b\" c", "a \"b\" c"}));

TEST(Script, TypedValuesOfSetAndExpect) {
  // StoreValue remembers which type it holds, so the type word must pick the right one: -12 has to
  // arrive as an int32_t, not as a float or a string with the same look.
  EXPECT_EQ(only<cmd::Set>("set coin int -12").value, eng::StoreValue(int32_t{-12}));
  EXPECT_EQ(only<cmd::Set>("set speed float 0.1").value, eng::StoreValue(0.1f));
  // As a string 00102 keeps its leading zeros, which an int would lose. The comment and the spaces
  // before it are not part of the value.
  EXPECT_EQ(only<cmd::Set>("set girlObjects string 00102  # worn").value, eng::StoreValue(std::string("00102")));
  EXPECT_EQ(only<cmd::Set>("set note string \"\"").value, eng::StoreValue(std::string()));
  // Unlike set, expect takes no type word, so its value stays text. Only the key is quoted here;
  // the value is the rest of the line, space included.
  const cmd::Expect e = only<cmd::Expect>("expect \"odd key\" two words");
  EXPECT_EQ(e.key, "odd key");
  EXPECT_EQ(e.value, "two words");
}

TEST(Script, ArgumentsOfMovesAndWaits) {
  const cmd::Drag d = only<cmd::Drag>("drag 10 20.5 300 400 0.25");
  // 20.5 has an exact float form, as have the other coordinates in this test, so plain equality is
  // enough for the vectors.
  EXPECT_EQ(d.from, eng::Vec2(10, 20.5f));
  EXPECT_EQ(d.to, eng::Vec2(300, 400));
  EXPECT_DOUBLE_EQ(d.seconds, 0.25);
  const cmd::DragObject o = only<cmd::DragObject>("drag-object piece3 Panel/2 1");
  EXPECT_EQ(o.to.parts, (std::vector<PathPart>{name("Panel"), index(2)}));
  EXPECT_EQ(only<cmd::Joystick>("joystick -1 0.5 2").axes, eng::Vec2(-1, 0.5f));
  EXPECT_EQ(only<cmd::Teleport>("teleport player 1 -2 3.5").position, eng::Vec3(1, -2, 3.5f));
  // The time limit may be left out, and the command then carries the default. The next line gives
  // the same command its own limit.
  EXPECT_DOUBLE_EQ(only<cmd::WaitScene>("wait-scene 5").maxSeconds, kDefaultWaitSceneSeconds);
  EXPECT_DOUBLE_EQ(only<cmd::WaitScene>("wait-scene 5 2.5").maxSeconds, 2.5);
  const cmd::WaitActive w = only<cmd::WaitActive>("wait-active Panel/8 true 4");
  EXPECT_EQ(w.target.parts, (std::vector<PathPart>{name("Panel"), index(8)}));
  EXPECT_TRUE(w.active);
  EXPECT_DOUBLE_EQ(w.maxSeconds, 4.0);
  EXPECT_DOUBLE_EQ(only<cmd::WaitActive>("wait-active joystick false").maxSeconds, kDefaultWaitSceneSeconds);
  EXPECT_EQ(only<cmd::ExpectAdvert>("expect-advert rewarded").kind, platform::AdvertKind::RewardedVideo);
  EXPECT_TRUE(only<cmd::AdEnd>("ad reward").reward);
  EXPECT_FALSE(only<cmd::AdEnd>("ad close").reward);
  EXPECT_FALSE(only<cmd::AdAvailable>("ad available false").available);
  // The name after tree is optional: without it root stays empty, and with Panel/8 it holds two
  // parts, the name and the index.
  EXPECT_FALSE(only<cmd::PrintTree>("print tree").root.has_value());
  EXPECT_EQ(only<cmd::PrintTree>("print tree Panel/8").root->parts.size(), 2u);
}

TEST(Script, LineNumbersCountCommentsBlanksAndCarriageReturns) {
  const Script script = parsed(
      "\xEF\xBB\xBF# a scenario\r\n"
      "\r\n"
      "wait 1\r\n"
      "   # indented comment\n"
      "\n"
      "press homeButton\n"
      "restart");
  // Stops the test here on a wrong count, since the lines below index the steps.
  ASSERT_EQ(script.steps.size(), 3u);
  EXPECT_EQ(script.steps[0].line, 3);
  EXPECT_EQ(script.steps[1].line, 6);
  EXPECT_EQ(script.steps[2].line, 7);
  EXPECT_EQ(std::get<cmd::Press>(script.steps[1].command).target.parts, std::vector<PathPart>{name("homeButton")});
  // A script without commands is valid and has no steps; it is not an error.
  EXPECT_TRUE(parsed("").steps.empty());
  EXPECT_TRUE(parsed("# only\n\n").steps.empty());
}

struct ErrorCase {
  const char* script;
  int line;
  const char* reason;  // a part of the reason
};

class ScriptErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ScriptErrors, NameTheLineAndTheReason) {
  const ErrorCase& c = GetParam();
  auto result = parseScript(c.script);
  // Must stop the test when the script parsed after all, because std::get would then throw.
  ASSERT_TRUE(std::holds_alternative<ScriptError>(result)) << c.script;
  const ScriptError& error = std::get<ScriptError>(result);
  EXPECT_EQ(error.line, c.line) << c.script;
  EXPECT_NE(error.reason.find(c.reason), std::string::npos) << "reason: " << error.reason;
}

INSTANTIATE_TEST_SUITE_P(
    Script, ScriptErrors,
    ::testing::Values(
        ErrorCase{"# start\n\nfly 3\n", 3, "unknown command 'fly'"},
        ErrorCase{"wait 1\nwait\n", 2, "missing SECONDS; usage: wait SECONDS"},
        ErrorCase{"wait -1", 1, "SECONDS must be a number from 0 to 3600, not '-1'"},
        ErrorCase{"wait 3601", 1, "from 0 to 3600"}, ErrorCase{"wait nan", 1, "not 'nan'"},
        ErrorCase{"wait 1e999", 1, "not '1e999'"}, ErrorCase{"wait 1s", 1, "not '1s'"},
        ErrorCase{"frames 1.5", 1, "N must be a whole number from 0 to 216000"}, ErrorCase{"press", 1, "missing NAME"},
        ErrorCase{"press a b", 1, "too many arguments; usage: press NAME"},
        ErrorCase{"press \"kivora child", 1, "unterminated quote"},
        ErrorCase{"press \"a\\q\"", 1, "unknown escape \\q"},
        ErrorCase{"press Panel//3", 1, "empty part in the name 'Panel//3'"},
        ErrorCase{"press Panel/8/", 1, "empty part"}, ErrorCase{"press \"\"", 1, "empty part"},
        ErrorCase{"press Panel/99999999999999999999999", 1, "child index 99999999999999999999999 is too large"},
        ErrorCase{"pass-gate now", 1, "too many arguments; usage: pass-gate"}, ErrorCase{"tap 10", 1, "missing Y"},
        ErrorCase{"tap 1e7 0", 1, "X must be a number"},
        ErrorCase{"joystick 2 0 1", 1, "H must be a number from -1 to 1"},
        ErrorCase{"teleport player 1 2", 1, "missing Z"},
        ErrorCase{"set coin bool 1", 1, "the type must be int|float|string, not 'bool'"},
        ErrorCase{"set coin int 2147483648", 1, "VALUE must be a whole number"},
        ErrorCase{"set coin int", 1, "missing VALUE"}, ErrorCase{"set speed float inf", 1, "VALUE must be a number"},
        ErrorCase{"set note string", 1, "missing VALUE (write \"\" for an empty text)"},
        ErrorCase{"expect coin", 1, "missing VALUE"},
        ErrorCase{"expect-text label \"a\" b", 1, "text after the closing quote"},
        ErrorCase{"expect-text label \"a\"b", 1, "text after the closing quote"},
        ErrorCase{"expect-active homeButton yes", 1, "the state must be true|false, not 'yes'"},
        ErrorCase{"wait-active homeButton", 1, "missing the state"},
        ErrorCase{"expect-advert banner", 1, "none|interstitial|rewarded"},
        ErrorCase{"ad skip", 1, "the advert command must be reward|close|available|fill"},
        ErrorCase{"ad available", 1, "missing the state"}, ErrorCase{"ad close now", 1, "too many arguments"},
        ErrorCase{"print everything", 1, "what to print must be state|tree|analytics"},
        ErrorCase{"restart now", 1, "too many arguments"},
        ErrorCase{"remote-version four", 1, "N must be a whole number"},
        ErrorCase{"wait-scene 1 forever", 1, "MAX_SECONDS must be a number"}));

TEST(Script, AnyLineParsesOrFailsWithAReason) {
  // Lines built from the script's own pieces in random order and random bytes:
  // each parses or gives an error with a line, never anything else.
  const char* pieces[] = {"press", "wait", "set", "expect-text", "\"",     "\\",   "/",  "#",  " ",   "\t", "Panel",
                          "8",     "-1",   "1e9", "int",         "string", "\"\"", "//", "\r", "tap", "ad", "x y"};
  // The fixed seed gives the same 3000 lines on every run, so a failure can be repeated. The
  // remainders below are taken straight from the generator, whose output the standard fixes,
  // unlike that of the library's distributions.
  std::mt19937 random(7);
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    // Between 0 and 7 pieces, so the empty line is tried as well.
    const int words = static_cast<int>(random() % 8);
    for (int w = 0; w < words; ++w) {
      if (random() % 5 == 0) {
        const char byte = static_cast<char>(random() % 256);
        text += byte == '\n' ? ' ' : byte;  // one line
      } else {
        text += pieces[random() % std::size(pieces)];
      }
    }
    auto result = parseScript(text);
    if (auto* error = std::get_if<ScriptError>(&result)) {
      EXPECT_EQ(error->line, 1) << text;
      EXPECT_FALSE(error->reason.empty()) << text;
    }
  }
}

// Tries all 64 pairs of the eight names, since the place of a name matters: 8 is a name as the
// parent even without quotes, but as the child it would read back as an index. Written bare, a/b
// would split into two parts and #1 after the space would start a comment, so scriptName has to
// quote such names and escape quotes and backslashes.
TEST(Script, NamesAsPrintTreeWritesThemReadBackAsNames) {
  const std::string names[] = {"Panel", "kivora child_girl_boy_rr", "8", "a/b", "say \"hi\"", "back\\slash", "#1",
                               "x#y"};
  for (const std::string& parent : names) {
    for (const std::string& child : names) {
      const cmd::Press p = only<cmd::Press>("press " + scriptName(parent) + "/" + scriptName(child));
      EXPECT_EQ(p.target.parts, (std::vector<PathPart>{name(parent), name(child)})) << parent << " / " << child;
    }
  }
}

TEST(Script, ErrorMessageNamesScriptAndLine) {
  EXPECT_EQ((ScriptError{12, "unknown command 'fly'"}.message("tests/scenarios/a.kvs")),
            "tests/scenarios/a.kvs:12: unknown command 'fly'");
}

}  // namespace
}  // namespace app
