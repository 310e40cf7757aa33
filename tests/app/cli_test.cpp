// The kivora command line: exit codes, what is written where, and that bad
// settings or scripts touch no save file.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/cli.h"
#include "app/install_games.h"
#include "platform/settings.h"
#include "tests/support/temp_dir.h"

namespace app {
namespace {

using testsupport::TempDir;

struct Outcome {
  int code = -1;
  std::string out, err;
};

class CommandLine : public ::testing::Test {
 protected:
  Outcome kivora(std::vector<std::string> args) {
    std::ostringstream out, err;
    Outcome o;
    o.code = runCommandLine(args, out, err);
    o.out = out.str();
    o.err = err.str();
    return o;
  }
  std::string save() const { return dir.path("save.db"); }
  bool anythingWritten() const {
    return std::filesystem::exists(save()) || std::filesystem::exists(dir.path("analytics.jsonl"));
  }

  TempDir dir;
};

struct UnusableCase {
  const char* settingsFile;  // written as settings.toml when not null
  std::vector<std::string> flags;
  const char* message;  // a part of the error output
};

class UnusableCommandLines : public CommandLine, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableCommandLines, ExitTwoAndOpenNoSaveFile) {
  const UnusableCase& c = GetParam();
  std::vector<std::string> args = {"--save-file", save()};
  if (c.settingsFile) args.insert(args.end(), {"--settings", dir.write("settings.toml", c.settingsFile)});
  args.insert(args.end(), c.flags.begin(), c.flags.end());
  for (const std::string command : {"play", "state", ""}) {
    std::vector<std::string> full = args;
    if (command == std::string("play")) full.insert(full.begin(), {"play", dir.write("ok.kvs", "wait-scene 1\n")});
    if (command == std::string("state")) full.insert(full.begin(), "state");
    const Outcome o = kivora(full);
    EXPECT_EQ(o.code, kExitUsage) << command;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    EXPECT_TRUE(o.out.empty()) << o.out;
  }
  EXPECT_FALSE(anythingWritten());
}

INSTANTIATE_TEST_SUITE_P(
    Cli, UnusableCommandLines,
    ::testing::Values(UnusableCase{"[ads]\nfill = maybe\n", {}, "settings.toml:2: [ads] fill: expected true or false"},
                      UnusableCase{"[nosuch]\n", {}, "settings.toml:1: [nosuch]: unknown section"},
                      UnusableCase{nullptr, {"--ads-fill", "maybe"}, "kivora: --ads-fill: expected true or false"},
                      UnusableCase{nullptr, {"--boot-timeout", "0"}, "--boot-timeout: expected a number of seconds"},
                      UnusableCase{nullptr, {"--settings"}, "--settings: missing value"},
                      UnusableCase{nullptr, {"--bogus"}, "unknown option --bogus"}));

TEST_F(CommandLine, MissingSettingsFileIsUnusableToo) {
  const Outcome o =
      kivora({"play", dir.write("ok.kvs", "frames 1\n"), "--settings", dir.path("none.toml"), "--save-file", save()});
  EXPECT_EQ(o.code, kExitUsage);
  EXPECT_NE(o.err.find("none.toml: cannot read the file"), std::string::npos) << o.err;
  EXPECT_FALSE(anythingWritten());
}

TEST_F(CommandLine, WrongCommandsAndArguments) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"fly"}, {"play"}, {"play", "a.kvs", "b.kvs"}, {"state", "extra"}}) {
    const Outcome o = kivora(args);
    EXPECT_EQ(o.code, kExitUsage) << args[0];
    EXPECT_NE(o.err.find("Try 'kivora --help'"), std::string::npos);
  }
  const Outcome help = kivora({"--help"});
  EXPECT_EQ(help.code, kExitOk);
  EXPECT_NE(help.out.find("kivora play SCRIPT"), std::string::npos);
  EXPECT_NE(help.out.find("drag-object NAME TARGET SECONDS"), std::string::npos);
}

// --version answers wherever it stands, beside any command, and opens nothing;
// the version it names is the one the boot scene's gate reads, whose last
// character must be a digit (a version ending otherwise gates every install).
TEST_F(CommandLine, VersionNamesTheProductAndTheBootsVersion) {
  const std::string versionName = platform::defaultSettings().app.versionName;
  ASSERT_FALSE(versionName.empty());
  EXPECT_TRUE(versionName.back() >= '0' && versionName.back() <= '9') << versionName;
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--version"},
                                             {"--save-file", save(), "--version"},
                                             {"play", dir.path("missing.kvs"), "--version", "--save-file", save()},
                                             {"state", "--version", "--save-file", save()}}) {
    const Outcome o = kivora(args);
    EXPECT_EQ(o.code, kExitOk) << args[0];
    EXPECT_EQ(o.out, "kivora (Kivora Kids) " + versionName + "\n");
    EXPECT_TRUE(o.err.empty()) << o.err;
  }
  EXPECT_FALSE(anythingWritten());
}

TEST_F(CommandLine, PlayThenStateShowsTheSave) {
  const std::string script = dir.write("s.kvs", "wait-scene 1\nset note string say \"hi\"\n");
  const Outcome played = kivora({"play", script, "--save-file", save()});
  ASSERT_EQ(played.code, kExitOk) << played.err;
  const Outcome state = kivora({"state", "--save-file=" + save()});
  EXPECT_EQ(state.code, kExitOk);
  EXPECT_NE(state.out.find(R"("coin":0,)"), std::string::npos) << state.out;
  EXPECT_NE(state.out.find(R"("note":"say \"hi\"")"), std::string::npos) << state.out;
  EXPECT_EQ(state.out.back(), '\n');
}

// The tour that a machine without a display plays keeps its analytics in
// memory, never in the player's analytics file, and leaves nothing behind in
// the temporary folder.
TEST_F(CommandLine, TheTourWritesNoAnalyticsAndLeavesNoFolderBehind) {
  const TempDir tmp("kivora-tmp");
  const char* was = std::getenv("TMPDIR");
  const std::string before = was ? was : "";
  ::setenv("TMPDIR", tmp.root().c_str(), 1);
  const Outcome toured = kivora({"--headless", "--save-file", save()});
  if (was)
    ::setenv("TMPDIR", before.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  ASSERT_EQ(toured.code, kExitOk) << toured.err;
  EXPECT_NE(toured.out.find("tour done"), std::string::npos) << toured.out;
  EXPECT_TRUE(std::filesystem::exists(save())) << "the tour plays on the save it is given";
  EXPECT_FALSE(std::filesystem::exists(dir.path("analytics.jsonl")));
  EXPECT_TRUE(std::filesystem::is_empty(tmp.root()));
}

// The parents' reset, played from outside: `kivora state` reads the copy it
// made with the old progress, and the save with the fresh game after it.
TEST_F(CommandLine, TheResetsCopyReadsWithTheOldProgressAndTheSaveIsFresh) {
  const std::string script =
      dir.write("reset.kvs",
                "wait-scene 1\nset coin int 300\npress parentsButton\nframes 1\npass-gate\n"
                "press resetProgressButton\npress resetConfirmButton\nframes 1\nwait-scene 1 10\n");
  const Outcome played = kivora({"play", script, "--save-file", save()});
  ASSERT_EQ(played.code, kExitOk) << played.err;
  std::vector<std::string> copies;
  for (const auto& e : std::filesystem::directory_iterator(dir.path("")))
    if (e.path().filename().string().starts_with("save-backup-")) copies.push_back(e.path().string());
  ASSERT_EQ(copies.size(), 1u);
  const Outcome old = kivora({"state", "--save-file", copies[0]});
  EXPECT_EQ(old.code, kExitOk) << old.err;
  EXPECT_NE(old.out.find(R"("coin":300,)"), std::string::npos) << old.out;
  const Outcome fresh = kivora({"state", "--save-file", save()});
  EXPECT_NE(fresh.out.find(R"("coin":0,)"), std::string::npos) << fresh.out;
  EXPECT_NE(fresh.out.find(R"("firstLevel":1,)"), std::string::npos) << fresh.out;
}

// The paint scenario's photo, played from outside: the paper is kept as a
// PNG beside the save file, never among the player's own pictures.
TEST_F(CommandLine, AScriptedPhotoKeepsThePaperAsAPngBesideTheSave) {
  const std::vector<std::string> games = installedGames();
  if (std::find(games.begin(), games.end(), "paint") == games.end()) GTEST_SKIP() << "built without the paint game";
  const std::string script = std::string(KIVORA_SOURCE_DIR) + "/tests/scenarios/paint_round.kvs";
  const Outcome played = kivora({"play", script, "--save-file", save()});
  ASSERT_EQ(played.code, kExitOk) << played.err;
  std::vector<std::filesystem::path> pictures;
  for (const auto& e : std::filesystem::directory_iterator(dir.path("pictures"))) pictures.push_back(e.path());
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].extension(), ".png");
  std::ifstream file(pictures[0], std::ios::binary);
  std::string head(8, '\0');
  file.read(head.data(), 8);
  EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");
  const Outcome turnedOff =
      kivora({"play", script, "--save-file", dir.path("other/save.db"), "--save-photos", "false"});
  ASSERT_EQ(turnedOff.code, kExitOk) << turnedOff.err;
  EXPECT_FALSE(std::filesystem::exists(dir.path("other/pictures")));
}

TEST_F(CommandLine, StateOfNoSaveIsEmptyAndCreatesNothing) {
  const Outcome o = kivora({"state", "--save-file", save()});
  EXPECT_EQ(o.code, kExitOk);
  EXPECT_EQ(o.out, "{}\n");
  EXPECT_FALSE(std::filesystem::exists(save()));
}

TEST_F(CommandLine, AScriptMistakeAnywherePlaysNothing) {
  const std::string script = dir.write("bad.kvs", "wait-scene 1\nset coin int 5\n\nfly away\n");
  const Outcome o = kivora({"play", script, "--save-file", save()});
  EXPECT_EQ(o.code, kExitFailed);
  EXPECT_EQ(o.err, script + ":4: unknown command 'fly'\n");
  EXPECT_FALSE(anythingWritten());
}

TEST_F(CommandLine, AFailedScriptExitsOneWithItsLine) {
  const std::string script = dir.write("f.kvs", "wait-scene 1\nexpect coin 1\n");
  const Outcome o = kivora({"play", script, "--save-file", save()});
  EXPECT_EQ(o.code, kExitFailed);
  EXPECT_EQ(o.err, script + ":2: coin is '0' (int), expected '1'\n");
  const Outcome missing = kivora({"play", dir.path("none.kvs"), "--save-file", save()});
  EXPECT_EQ(missing.code, kExitFailed);
  EXPECT_NE(missing.err.find("none.kvs: cannot read the script"), std::string::npos);
}

// Looking at a save that cannot be read says so and changes nothing: the next
// launch of the game still finds the file as it was (and deals with it).
TEST_F(CommandLine, StateOfADamagedSaveIsAnErrorAndLeavesTheFileAlone) {
  const std::string junk(4096, 'x');
  dir.write("save.db", junk);
  const Outcome o = kivora({"state", "--save-file", save()});
  EXPECT_EQ(o.code, kExitFailed);
  EXPECT_EQ(o.out, "");
  EXPECT_NE(o.err.find("cannot be read"), std::string::npos) << o.err;
  std::ifstream in(save(), std::ios::binary);
  const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(after, junk) << "the file is untouched";
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path(""))) ++files;
  EXPECT_EQ(files, 1u) << "nothing moved aside, nothing created beside it";
}

TEST_F(CommandLine, ADamagedSaveIsMovedAsideAndSaidOnce) {
  dir.write("save.db", std::string(4096, 'x'));
  const std::string script = dir.write("s.kvs", "wait-scene 1\nrestart\nwait-scene 1\nexpect coin 0\n");
  const Outcome o = kivora({"play", script, "--save-file", save()});
  ASSERT_EQ(o.code, kExitOk) << o.err;
  std::size_t count = 0;
  for (std::size_t at = o.err.find("moved it to"); at != std::string::npos; at = o.err.find("moved it to", at + 1))
    ++count;
  EXPECT_EQ(count, 1u) << o.err;
  bool asideKept = false;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path("")))
    asideKept |= entry.path().filename().string().starts_with("save.db.bad-");
  EXPECT_TRUE(asideKept);
}

}  // namespace
}  // namespace app
