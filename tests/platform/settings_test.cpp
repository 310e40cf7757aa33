/*
 * Checks how settings are built up: defaults first, then a TOML text laid over them, then
 * command-line flags laid over both. parseSettings and loadSettingsFile give either settings or a
 * SettingsError, and the helpers ok and failure open the side a test expects and record a test
 * failure for the other. Wrong input is checked by where the error points (file, line, key) and by
 * part of its reason. Most cases are rows in tables fed to a parameterised test, so a new key or
 * flag usually means a new row. Cases that need a real file write it into a temporary folder of
 * their own.
 */
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/toml_reader.h"
#include "platform/url.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

// The reference points into `result`, so it lives no longer than the variant. With a temporary
// argument the caller has to copy or read it within the same statement, as `const Settings s =
// ok(parseSettings(...))` does; binding it to a reference would leave that dangling. An error is
// recorded without stopping the test, so the lines after it still run.
const Settings& ok(const SettingsResult& result) {
  if (const auto* error = std::get_if<SettingsError>(&result)) {
    ADD_FAILURE() << "unexpected error: " << error->message();
    // Static because a reference to it is returned; an ordinary local would be gone by then.
    static const Settings none;
    return none;
  }
  return std::get<Settings>(result);
}

// Returns a copy, so unlike ok it can be kept after a temporary result is gone. When the settings
// were accepted it gives back an empty error instead of letting std::get throw, and the caller's
// own checks then run against that.
SettingsError failure(const SettingsResult& result) {
  if (!std::holds_alternative<SettingsError>(result)) {
    ADD_FAILURE() << "the settings were accepted";
    return {};
  }
  return std::get<SettingsError>(result);
}

TEST(SettingsDefaults, HoldTheGameValues) {
  const Settings s = defaultSettings();
  EXPECT_EQ(s.ads.appKey, "9d0f7ce3a ");  // ten characters: the space belongs to the key
  EXPECT_EQ(s.ads.appKey.size(), 10u);
  EXPECT_FALSE(s.app.versionName.empty());
  EXPECT_DOUBLE_EQ(s.app.bootTimeoutSeconds, 10.0);
  EXPECT_DOUBLE_EQ(s.ads.advertSeconds, 5.0);
  EXPECT_TRUE(s.ads.fill);
  EXPECT_DOUBLE_EQ(s.ads.fillDelaySeconds, 0.5);
  EXPECT_TRUE(s.ads.rewardedAvailable);
  EXPECT_TRUE(isHttpUrl(s.store.pageUrl));
  // The default address must be one that turns into a file path, so out of the box the remote
  // config comes from a file and not from a server.
  EXPECT_TRUE(filePathFromUrl(s.remoteConfig.url).has_value()) << s.remoteConfig.url;
  EXPECT_DOUBLE_EQ(s.remoteConfig.timeoutSeconds, 5.0);
  // Empty stands for "not chosen". For the analytics file the place is then worked out from the
  // save file, as the AnalyticsPath test shows.
  EXPECT_TRUE(s.paths.saveFile.empty());
  EXPECT_TRUE(s.paths.analyticsFile.empty());
  EXPECT_TRUE(s.paths.picturesDir.empty());
  EXPECT_TRUE(s.parents.gateLinks) << "links out wait for the adult gate unless a deployment says otherwise";
  EXPECT_TRUE(s.parents.savePhotos);
}

// Wherever the defaults are pinned by the test above, the value here differs from them, so a key
// that was read but not stored would fail its line.
TEST(SettingsFile, ReadsEveryKey) {
  // The layout is mixed on purpose: a UTF-8 byte order mark, both CRLF and LF line ends, a blank
  // line, an indented header with spaces inside its brackets, single and double quotes, and
  // numbers written as integer, decimal and exponent.
  const std::string text =
      "\xEF\xBB\xBF# Kivora settings\r\n"
      "\n"
      "[app]\r\n"
      "version_name = '2.1.7'   # a literal string, and a comment after a value\n"
      "boot_timeout_seconds = 2.5\n"
      "  [ ads ]  \n"
      "app_key = \"k\\\"e\\\\y\\t#1\\n\"\n"
      "advert_seconds = 3\n"
      "fill = false\n"
      "fill_delay_seconds = 0\n"
      "rewarded_available = false\n"
      "[store]\n"
      "page_url = \"https://store.example/apps/x?id=1#top\"\n"
      "[remote_config]\n"
      "url = \"http://127.0.0.1:8080/config.json\"\n"
      "timeout_seconds = 1.5e0\n"
      "[paths]\n"
      "save_file = \"/data/save.db\"\n"
      "analytics_file = \"/data/events.jsonl\"\n"
      "pictures_dir = \"/data/pictures\"\n"
      "[parents]\n"
      "gate_links = false\n"
      "save_photos = false\n";
  const Settings s = ok(parseSettings(text, "settings.toml", defaultSettings()));
  EXPECT_EQ(s.app.versionName, "2.1.7");
  EXPECT_DOUBLE_EQ(s.app.bootTimeoutSeconds, 2.5);
  // After the C++ escapes the file holds k\"e\\y\t#1\n between the quotes. TOML turns that into k,
  // a quote, e, one backslash, y, a tab, #1 and a line feed. The # stays because a comment cannot
  // begin inside a string.
  EXPECT_EQ(s.ads.appKey, "k\"e\\y\t#1\n");
  // Written as the integer 3 in the file: seconds accept whole numbers as well as decimals.
  EXPECT_DOUBLE_EQ(s.ads.advertSeconds, 3.0);
  EXPECT_FALSE(s.ads.fill);
  // Zero is a valid delay, while a timeout of zero is refused (see ZeroTimeout below).
  EXPECT_DOUBLE_EQ(s.ads.fillDelaySeconds, 0.0);
  EXPECT_FALSE(s.ads.rewardedAvailable);
  EXPECT_EQ(s.store.pageUrl, "https://store.example/apps/x?id=1#top");
  EXPECT_EQ(s.remoteConfig.url, "http://127.0.0.1:8080/config.json");
  EXPECT_DOUBLE_EQ(s.remoteConfig.timeoutSeconds, 1.5);
  EXPECT_EQ(s.paths.saveFile, "/data/save.db");
  EXPECT_EQ(s.paths.analyticsFile, "/data/events.jsonl");
  EXPECT_EQ(s.paths.picturesDir, "/data/pictures");
  EXPECT_FALSE(s.parents.gateLinks);
  EXPECT_FALSE(s.parents.savePhotos);
}

// The base differs from the defaults (9 seconds against 5), so falling back to defaultSettings()
// instead of the base passed in would show.
TEST(SettingsFile, KeysLeftOutKeepTheBase) {
  Settings base = defaultSettings();
  base.ads.advertSeconds = 9.0;
  base.app.versionName = "0.0.3";
  const Settings s = ok(parseSettings("[ads]\nfill = false\n", "s.toml", base));
  EXPECT_FALSE(s.ads.fill);
  EXPECT_DOUBLE_EQ(s.ads.advertSeconds, 9.0);
  EXPECT_EQ(s.app.versionName, "0.0.3");
  // An empty text is a valid file that changes nothing. Reading through ok's reference works here
  // because the temporary result lives until the end of the statement.
  EXPECT_TRUE(ok(parseSettings("", "empty.toml", base)).ads.fill);
}

// One wrong settings text and where its error must point. The name becomes part of the test's
// name, so it must be unique and hold only letters, digits and underscores. Lines count from 1.
// The key is written "[section] key", just "[section]" when the line shows no key, the bare key
// when it stands before any section, and empty when the line names nothing.
struct BadFile {
  const char* name;
  const char* text;
  int line;
  const char* key;
  const char* reason;  // a part of the reason
};

class SettingsFileErrors : public ::testing::TestWithParam<BadFile> {};

// No settings.toml is written: the name passed beside the text must simply come back in the error.
// The reason is matched as a substring, so its wording may change around the part each row gives.
TEST_P(SettingsFileErrors, NameTheLineAndTheKey) {
  const BadFile& bad = GetParam();
  const SettingsError error = failure(parseSettings(bad.text, "settings.toml", defaultSettings()));
  EXPECT_EQ(error.file, "settings.toml");
  EXPECT_EQ(error.line, bad.line) << error.message();
  EXPECT_EQ(error.key, bad.key) << error.message();
  EXPECT_NE(error.reason.find(bad.reason), std::string::npos) << error.message();
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsFileErrors,
    ::testing::Values(
        BadFile{"BareWordForBool", "[app]\n\n[ads]\nfill = yes\n", 4, "[ads] fill", "expected true or false"},
        BadFile{"QuotedBool", "[ads]\nfill = \"true\"\n", 2, "[ads] fill", "expected true or false"},
        BadFile{"TextForSeconds", "[app]\nboot_timeout_seconds = \"10\"\n", 2, "[app] boot_timeout_seconds",
                "number of seconds"},
        BadFile{"DateForSeconds", "[ads]\nadvert_seconds = 1979-05-27\n", 2, "[ads] advert_seconds",
                "number of seconds"},
        BadFile{"NumberForText", "[app]\nversion_name = 104\n", 2, "[app] version_name", "quoted string"},
        // Empty would mean the player's own save, not the one asked for.
        BadFile{"EmptySaveFile", "[paths]\nsave_file = \"\"\n", 2, "[paths] save_file", "empty"},
        BadFile{"UnknownSection", "[app]\n[sound]\nvolume = 3\n", 2, "[sound]", "unknown section"},
        BadFile{"EmptyUnknownSection", "[ads]\nfill = true\n[sounds]\n", 3, "[sounds]", "unknown section"},
        BadFile{"UnknownKey", "[ads]\ncolour = 1\n", 2, "[ads] colour", "unknown key"},
        BadFile{"KeyInTheWrongSection", "[app]\nfill = true\n", 2, "[app] fill", "unknown key"},
        BadFile{"TableInASection", "[ads]\nfill = true\n[ads.extra]\ncolour = 1\n", 3, "[ads] extra", "unknown key"},
        BadFile{"KeyOutsideASection", "fill = true\n", 1, "fill", "outside"},
        BadFile{"DuplicateKey", "[ads]\nfill = true\n\nfill = false\n", 4, "[ads] fill", "redefine"},
        BadFile{"DuplicateSection", "[ads]\n[app]\n[ads]\n", 3, "[ads]", "redefine"},
        BadFile{"UnterminatedString", "[app]\nversion_name = \"1.0\n", 2, "[app] version_name", "control"},
        BadFile{"InvalidUtf8", "[app]\nversion_name = \"caf\xff\"\n", 2, "[app] version_name", "utf-8"},
        // The line of the mistake is inside a string begun earlier: it names no key of its own.
        BadFile{"MistakeInsideAMultiLineString", "[app]\nversion_name = \"\"\"\nx = \\q\n\"\"\"\n", 3, "", "escape"},
        BadFile{"NegativeSeconds", "[ads]\nadvert_seconds = -1\n", 2, "[ads] advert_seconds", "from 0"},
        BadFile{"ZeroTimeout", "[remote_config]\ntimeout_seconds = 0\n", 2, "[remote_config] timeout_seconds",
                "above 0"},
        BadFile{"HugeSeconds", "[ads]\nadvert_seconds = 1e9\n", 2, "[ads] advert_seconds", "3600"},
        BadFile{"NotANumberSeconds", "[ads]\nadvert_seconds = nan\n", 2, "[ads] advert_seconds", "3600"},
        BadFile{"StoreUrlNotHttp", "[store]\npage_url = \"javascript:alert(1)\"\n", 2, "[store] page_url", "http"},
        BadFile{"StoreUrlWithSpace", "[store]\npage_url = \"https://a.example/x y\"\n", 2, "[store] page_url", "http"},
        BadFile{"RemoteUrlScheme", "[remote_config]\nurl = \"ftp://a.example/c.json\"\n", 2, "[remote_config] url",
                "file:"},
        BadFile{"TextAfterValue", "[ads]\nfill = true false\n", 2, "[ads] fill", "saw 'f'"},
        BadFile{"MissingValue", "[ads]\nfill =\n", 2, "[ads] fill", "expected true or false"},
        // Without '=' the line shows no key, only the section it is in.
        BadFile{"MissingEquals", "[ads]\nfill true\n", 2, "[ads]", "'='"},
        // A dotted key makes `fill` a table.
        BadFile{"DottedKey", "[ads]\nfill.now = true\n", 2, "[ads] fill", "expected true or false"},
        BadFile{"ArrayOfTables", "[[ads]]\n", 1, "[ads]", "arrays of tables"},
        BadFile{"FirstErrorInTheFileWins", "[ads]\nfill = 3\n[nothing]\n", 2, "[ads] fill", "true or false"}),
    [](const ::testing::TestParamInfo<BadFile>& testCase) { return testCase.param.name; });

// The table checks the parts of an error one by one; this fixes how they are joined, down to the
// colons and spaces. The base can be a bare `{}` because a refused text returns no settings.
TEST(SettingsFile, MessageReadsFileLineKeyReason) {
  const SettingsError error = failure(parseSettings("[app]\n\n[ads]\nfill = yes\n", "settings.toml", {}));
  EXPECT_EQ(error.message(), "settings.toml:4: [ads] fill: expected true or false");
}

// Keys and values nested without end would make toml++ recurse until the
// stack overflows; they are refused at their line instead.
TEST(SettingsFile, RefusesNestingWithoutEnd) {
  // For example, repeated("a.", 3) gives "a.a.a.", so adding "a = 1" makes a dotted key four names
  // deep.
  const auto repeated = [](const std::string& part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
  };
  // Four ways to nest: a dotted key, a dotted section name, arrays and inline tables. Each row
  // expects the line the nesting stands on. Only file and line are compared, not the reason, as
  // the arrays and inline tables are also never closed.
  const struct {
    std::string text;
    int line;
  } deepFiles[] = {
      {"[ads]\nfill = true\n" + repeated("a.", 200000) + "a = 1\n", 3},
      {"[" + repeated("a.", 200000) + "a]\n", 1},
      {"[ads]\nfill = " + repeated("[", 100000) + "\n", 2},
      {"[ads]\nfill = " + repeated("{a = ", 100000) + "\n", 2},
  };
  for (const auto& deep : deepFiles) {
    const SettingsError error = failure(parseSettings(deep.text, "settings.toml", defaultSettings()));
    EXPECT_EQ(error.file, "settings.toml");
    // The message is cut because its key could be as long as the nested name, hundreds of
    // thousands of characters.
    EXPECT_EQ(error.line, deep.line) << error.message().substr(0, 200);
  }
  // Up to the bound a dotted key is read (and refused as a setting).
  const SettingsError error =
      failure(parseSettings("[ads]\n" + repeated("a.", maxDotsPerLine) + "a = 1\n", "settings.toml", {}));
  // This line has exactly maxDotsPerLine dots and still gets through to the check for known keys.
  // The error names only `a`, the first part, because a dotted key makes that a table inside
  // [ads].
  EXPECT_EQ(error.message(), "settings.toml:2: [ads] a: unknown key");
}

TEST(SettingsFile, LoadsFromDiskAndNamesTheFileInErrors) {
  testsupport::TempDir dir;
  const std::string good = dir.write("good.toml", "[ads]\nadvert_seconds = 2\n");
  EXPECT_DOUBLE_EQ(ok(loadSettingsFile(good, defaultSettings())).ads.advertSeconds, 2.0);

  const std::string bad = dir.write("bad.toml", "[ads]\nadvert_seconds = soon\n");
  // The message starts with the path as it was passed in, temporary folder included, so a reader
  // can find the file.
  EXPECT_EQ(failure(loadSettingsFile(bad, defaultSettings())).message(),
            bad + ":2: [ads] advert_seconds: expected a number of seconds from 0 to 3600");

  // Two paths that cannot be read as a file: one that does not exist, and the temporary folder
  // itself.
  for (const std::string& unreadable : {dir.path("missing.toml"), dir.path("")}) {
    const SettingsError error = failure(loadSettingsFile(unreadable, defaultSettings()));
    EXPECT_EQ(error.file, unreadable);
    EXPECT_EQ(error.line, 0);
    EXPECT_NE(error.message().find("cannot read"), std::string::npos) << error.message();
  }
}

// Gives the literals a definite type, which Values needs because it deduces its arguments and
// cannot take a bare brace list. It also avoids a C++ trap: two literals in double braces can be
// taken as the begin and end iterators of a single string.
std::vector<std::string> words(std::initializer_list<const char*> list) { return {list.begin(), list.end()}; }

// Arguments that must all be accepted, and a predicate on the outcome. A predicate fits here
// because the settings checked have different types: text, numbers and booleans.
struct FlagCase {
  const char* name;
  std::vector<std::string> args;
  std::function<bool(const Settings&)> holds;
};

class CommandLineFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(CommandLineFlags, SetTheirKey) {
  const CommandLineResult result = settingsFromCommandLine(GetParam().args);
  // This has to be an ASSERT: std::get on the next line would throw if the result held an error.
  // The error after << is read only when the check fails, which is just when the variant holds
  // one.
  ASSERT_TRUE(std::holds_alternative<CommandLineSettings>(result)) << std::get<SettingsError>(result).message();
  EXPECT_TRUE(GetParam().holds(std::get<CommandLineSettings>(result).settings));
  // Nothing may be left over, so a flag's value must be taken together with the flag.
  EXPECT_TRUE(std::get<CommandLineSettings>(result).remaining.empty());
}

// Comparing doubles with == is exact here, as 0, 0.25 and 2 have exact binary forms. The last row
// repeats one flag in both spellings, "--flag value" and "--flag=value"; if the first one won,
// fill would be false.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineFlags,
    ::testing::Values(FlagCase{"SaveFile", words({"--save-file", "s.db"}),
                               [](const Settings& s) { return s.paths.saveFile == "s.db"; }},
                      FlagCase{"AnalyticsFile", words({"--analytics-file", "a.jsonl"}),
                               [](const Settings& s) { return s.paths.analyticsFile == "a.jsonl"; }},
                      FlagCase{"RemoteUrl", words({"--remote-url", "file:cfg.json"}),
                               [](const Settings& s) { return s.remoteConfig.url == "file:cfg.json"; }},
                      FlagCase{"VersionName", words({"--version-name", "1.0.9"}),
                               [](const Settings& s) { return s.app.versionName == "1.0.9"; }},
                      FlagCase{"BootTimeout", words({"--boot-timeout", "0.25"}),
                               [](const Settings& s) { return s.app.bootTimeoutSeconds == 0.25; }},
                      FlagCase{"AdvertSeconds", words({"--advert-seconds", "0"}),
                               [](const Settings& s) { return s.ads.advertSeconds == 0.0; }},
                      FlagCase{"AdsFill", words({"--ads-fill", "false"}),
                               [](const Settings& s) { return !s.ads.fill; }},
                      FlagCase{"StoreUrl", words({"--store-url", "http://a.example/k"}),
                               [](const Settings& s) { return s.store.pageUrl == "http://a.example/k"; }},
                      FlagCase{"PicturesDir", words({"--pictures-dir", "p"}),
                               [](const Settings& s) { return s.paths.picturesDir == "p"; }},
                      FlagCase{"SavePhotos", words({"--save-photos", "false"}),
                               [](const Settings& s) { return !s.parents.savePhotos; }},
                      FlagCase{"EqualsForm", words({"--advert-seconds=2"}),
                               [](const Settings& s) { return s.ads.advertSeconds == 2.0; }},
                      FlagCase{"LastOfARepeatedFlagWins", words({"--ads-fill", "false", "--ads-fill=true"}),
                               [](const Settings& s) { return s.ads.fill; }}),
    [](const ::testing::TestParamInfo<FlagCase>& testCase) { return testCase.param.name; });

// The flag stands before --settings on purpose. Applying the arguments strictly from left to right
// would let the file's fill = true overwrite it. The 7 seconds, unlike the default 5, prove that
// the file was read at all.
TEST(CommandLine, FlagsWinOverTheFileWhereverTheyStand) {
  testsupport::TempDir dir;
  const std::string file = dir.write("s.toml", "[ads]\nfill = true\nadvert_seconds = 7\n");
  const CommandLineResult result = settingsFromCommandLine(words({"--ads-fill", "false", "--settings", file.c_str()}));
  ASSERT_TRUE(std::holds_alternative<CommandLineSettings>(result)) << std::get<SettingsError>(result).message();
  const Settings& s = std::get<CommandLineSettings>(result).settings;
  EXPECT_FALSE(s.ads.fill);
  EXPECT_DOUBLE_EQ(s.ads.advertSeconds, 7.0);
}

// This overload takes main's arguments and drops the first, the program's name. Known flags
// disappear with their values, here "1" after --advert-seconds, while an unknown flag such as
// --frames is no error and stays with its value for someone else to read. This argv has no closing
// null pointer, so the count alone marks its end.
TEST(CommandLine, LeavesOtherArgumentsInOrder) {
  const char* argv[] = {"kivora", "play", "--advert-seconds", "1", "script.txt", "--frames", "10", "--ads-fill=false"};
  const CommandLineResult result = settingsFromCommandLine(int(std::size(argv)), argv);
  ASSERT_TRUE(std::holds_alternative<CommandLineSettings>(result)) << std::get<SettingsError>(result).message();
  const CommandLineSettings& got = std::get<CommandLineSettings>(result);
  EXPECT_EQ(got.remaining, words({"play", "script.txt", "--frames", "10"}));
  EXPECT_DOUBLE_EQ(got.settings.ads.advertSeconds, 1.0);
  EXPECT_FALSE(got.settings.ads.fill);
}

// Each parameter is a whole argument list whose first element is the flag the error must name.
class CommandLineErrors : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(CommandLineErrors, NameTheFlag) {
  const std::vector<std::string>& args = GetParam();
  const CommandLineResult result = settingsFromCommandLine(args);
  ASSERT_TRUE(std::holds_alternative<SettingsError>(result));
  const SettingsError& error = std::get<SettingsError>(result);
  // Cuts "--save-file=" down to "--save-file". Without an '=' find gives npos, and substr then
  // keeps the whole argument.
  const std::string flag = args.front().substr(0, args.front().find('='));
  EXPECT_EQ(error.key, flag);
  // A mistake on the command line belongs to no file, so the message must begin with the flag and
  // carry no file or line in front. On the next line rfind with position 0 tests just that
  // beginning.
  EXPECT_TRUE(error.file.empty());
  EXPECT_EQ(error.message().rfind(flag + ": ", 0), 0u) << error.message();
}

// Three kinds of mistake: a value that is refused, an empty value (as its own argument or after
// '='), and no value at all. "-2" and "5s" must be blamed on the flag before them. No naming
// lambda is given, so these tests are numbered by their place in the list.
INSTANTIATE_TEST_SUITE_P(Table, CommandLineErrors,
                         ::testing::Values(words({"--boot-timeout", "abc"}), words({"--boot-timeout", "0"}),
                                           words({"--boot-timeout", "5s"}), words({"--advert-seconds", "-2"}),
                                           words({"--advert-seconds", "nan"}), words({"--advert-seconds="}),
                                           words({"--ads-fill", "yes"}), words({"--ads-fill", "1"}),
                                           words({"--store-url", "file:/etc/passwd"}),
                                           words({"--remote-url", "ftp://a.example/x"}), words({"--remote-url", ""}),
                                           words({"--save-file"}), words({"--save-file", ""}), words({"--save-file="}),
                                           words({"--settings"})));

// Here the error carries the settings file's name, unlike the errors above, where the flag itself
// was wrong and the file stays empty.
TEST(CommandLine, ReportsAnUnreadableSettingsFile) {
  const CommandLineResult result = settingsFromCommandLine(words({"--settings", "/nonexistent/kivora.toml"}));
  ASSERT_TRUE(std::holds_alternative<SettingsError>(result));
  EXPECT_EQ(std::get<SettingsError>(result).file, "/nonexistent/kivora.toml");
}

// Only the presence of each name is checked, so the layout and wording of the help are free to
// change.
TEST(CommandLine, HelpListsEveryFlag) {
  const std::string help = settingsFlagsHelp();
  for (const char* flag : {"--settings", "--save-file", "--analytics-file", "--remote-url", "--version-name",
                           "--boot-timeout", "--advert-seconds", "--ads-fill", "--store-url"}) {
    EXPECT_NE(help.find(flag), std::string::npos) << flag;
  }
}

// A save path without a folder gives a bare file name, with no slash in front. In the last case
// the braces fill saveFile and then analyticsFile, so the call depends on the order of those
// fields; a chosen analytics file wins over the place beside the save.
TEST(AnalyticsPath, DefaultsBesideTheSaveFile) {
  EXPECT_EQ(analyticsFilePath({}, "/data/kivora/save.db"), "/data/kivora/analytics.jsonl");
  EXPECT_EQ(analyticsFilePath({}, "save.db"), "analytics.jsonl");
  EXPECT_EQ(analyticsFilePath({"/data/save.db", "/logs/a.jsonl"}, "/data/save.db"), "/logs/a.jsonl");
}

}  // namespace
}  // namespace platform
