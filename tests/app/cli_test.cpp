// The kivora command line: exit codes, what is written where, and that bad
// settings or scripts touch no save file.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <thread>

#include "app/cli.h"
#include "app/install_games.h"
#include "engine/store/store.h"
#include "platform/save_lock.h"
#include "platform/settings.h"
#include "tests/engine/read_only_folder.h"
#include "tests/support/temp_dir.h"

namespace app {
namespace {

using testsupport::TempDir;

// The code starts at -1, which no test here expects, so an Outcome that was never filled cannot
// pass for a real exit.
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
  // As kivora(), in a child process given `seconds` to end: a run that hangs
  // is killed and comes back with code kHung.
  static constexpr int kHung = -2;
  Outcome kivoraWithin(const std::vector<std::string>& args, int seconds) {
    const std::string outFile = dir.path("child.out"), errFile = dir.path("child.err");
    const pid_t child = fork();
    if (child == 0) {
      std::ofstream out(outFile), err(errFile);
      const int code = runCommandLine(args, out, err);
      out.close();
      err.close();
      _exit(code);
    }
    Outcome o;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        o.code = kHung;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (o.code != kHung) o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const auto read = [](const std::string& path) {
      std::ifstream in(path);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    o.out = read(outFile);
    o.err = read(errFile);
    return o;
  }
  std::string save() const { return dir.path("save.db"); }
  bool anythingWritten() const {
    return std::filesystem::exists(save()) || std::filesystem::exists(dir.path("analytics.jsonl"));
  }

  // A member, so that each test starts with a directory of its own: the framework builds a new
  // fixture for every test.
  TempDir dir;
};

// One unusable setting, given either in a settings file or as flags. The message leaves out what
// may stand before it, such as the directory of the settings file.
struct UnusableCase {
  const char* settingsFile;  // written as settings.toml when not null
  std::vector<std::string> flags;
  const char* message;  // a part of the error output
};

class UnusableCommandLines : public CommandLine, public ::testing::WithParamInterface<UnusableCase> {};

// Each case runs three times, as play, as state and with no command at all, because bad settings
// must be refused before the command matters.
TEST_P(UnusableCommandLines, ExitTwoAndOpenNoSaveFile) {
  const UnusableCase& c = GetParam();
  // The save file goes first so that the case's flags end the line. With the bare "--settings"
  // case the other way round, the option would take "--save-file" as its value and nothing would
  // be missing.
  std::vector<std::string> args = {"--save-file", save()};
  if (c.settingsFile) args.insert(args.end(), {"--settings", dir.write("settings.toml", c.settingsFile)});
  args.insert(args.end(), c.flags.begin(), c.flags.end());
  for (const std::string command : {"play", "state", ""}) {
    // A fresh copy for each command: inserting into args itself would leave "play" and its script
    // in front of "state" on the next turn.
    std::vector<std::string> full = args;
    // The script is a valid one, so the exit code can come from nothing but the settings. The
    // command is put in front, which keeps the flags last.
    if (command == std::string("play")) full.insert(full.begin(), {"play", dir.write("ok.kvs", "wait-scene 1\n")});
    if (command == std::string("state")) full.insert(full.begin(), "state");
    const Outcome o = kivora(full);
    EXPECT_EQ(o.code, kExitUsage) << command;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    EXPECT_TRUE(o.out.empty()) << o.out;
  }
  // Checked once after the three runs, since a file left by an earlier one would still be there.
  EXPECT_FALSE(anythingWritten());
}

INSTANTIATE_TEST_SUITE_P(
    Cli, UnusableCommandLines,
    ::testing::Values(UnusableCase{"[ads]\nfill = maybe\n", {}, "settings.toml:2: [ads] fill: expected true or false"},
                      UnusableCase{"[nosuch]\n", {}, "settings.toml:1: [nosuch]: unknown section"},
                      UnusableCase{nullptr, {"--ads-fill", "maybe"}, "kivora: --ads-fill: expected true or false"},
                      UnusableCase{nullptr, {"--boot-timeout", "0"}, "--boot-timeout: expected a number of seconds"},
                      UnusableCase{nullptr, {"--settings"}, "--settings: missing value"},
                      // An empty save path is refused, never read as the player's own save.
                      UnusableCase{"[paths]\nsave_file = \"\"\n", {}, "settings.toml:2: [paths] save_file: "},
                      UnusableCase{nullptr, {"--save-file", ""}, "kivora: --save-file: "},
                      UnusableCase{nullptr, {"--bogus"}, "unknown option --bogus"}));

// A settings file named on the command line must exist. Falling back to the defaults would play
// the game with settings the caller did not ask for.
TEST_F(CommandLine, MissingSettingsFileIsUnusableToo) {
  const Outcome o =
      kivora({"play", dir.write("ok.kvs", "frames 1\n"), "--settings", dir.path("none.toml"), "--save-file", save()});
  EXPECT_EQ(o.code, kExitUsage);
  EXPECT_NE(o.err.find("none.toml: cannot read the file"), std::string::npos) << o.err;
  EXPECT_FALSE(anythingWritten());
}

// An unknown command, play with no script and with two, and state with an argument it does not
// take. The usage errors point to the help, while asking for help is a success and is written to
// the normal output.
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
  // A script command in the help text: the help covers the script language as well as the command
  // line.
  EXPECT_NE(help.out.find("drag-object NAME TARGET SECONDS"), std::string::npos);
}

// --version answers wherever it stands, beside any command, and opens nothing;
// the version it names is the one the boot scene's gate reads, whose last
// character must be a digit (a version ending otherwise gates every install).
TEST_F(CommandLine, VersionNamesTheProductAndTheBootsVersion) {
  const std::string versionName = platform::defaultSettings().app.versionName;
  // Must stop the test here, because back() on an empty string is undefined.
  ASSERT_FALSE(versionName.empty());
  EXPECT_TRUE(versionName.back() >= '0' && versionName.back() <= '9') << versionName;
  // The third line names a script that does not exist. A plain play would exit with kExitFailed
  // for it, so the success shows that the version is answered before the script is read.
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

// Two separate runs share nothing but the file, so the first must have everything on disk when it
// returns. The save path is given once as two arguments and once with "=", and both forms must
// reach the same file.
TEST_F(CommandLine, PlayThenStateShowsTheSave) {
  const std::string script = dir.write("s.kvs", "wait-scene 1\nset note string say \"hi\"\n");
  const Outcome played = kivora({"play", script, "--save-file", save()});
  ASSERT_EQ(played.code, kExitOk) << played.err;
  const Outcome state = kivora({"state", "--save-file=" + save()});
  EXPECT_EQ(state.code, kExitOk);
  EXPECT_NE(state.out.find(R"("coin":0,)"), std::string::npos) << state.out;
  // The script's quotes are part of the stored text and come back escaped, as JSON needs.
  EXPECT_NE(state.out.find(R"("note":"say \"hi\"")"), std::string::npos) << state.out;
  EXPECT_EQ(state.out.back(), '\n');
}

// Scripted play never hangs: with --render too, frames played while the app
// is paused are played (as headless), and the script goes on to its end.
TEST_F(CommandLine, RenderedScriptedPlayGoesOnThroughAPause) {
#ifndef KIVORA_HAS_WINDOW
  GTEST_SKIP() << "this build draws no window";
#endif
  const std::string picture = dir.path("paused.png");
  const std::string script =
      dir.write("p.kvs", "wait-scene 1 5\npause\nframes 3\nwait 0.5\nscreenshot " + picture + "\nresume\nframes 2\n");
  const Outcome o = kivoraWithin({"play", script, "--render", "--save-file", save()}, 30);
  EXPECT_EQ(o.code, kExitOk) << (o.code == kHung ? "hung" : o.err);
  EXPECT_TRUE(std::filesystem::exists(picture));
}

// One game per save: while another game plays on the save, a second one
// refuses at once with a clear message and exit 3, writes nothing, and
// `kivora state` still looks.
TEST_F(CommandLine, ASecondGameOnTheSameSaveRefusesAtOnce) {
  ASSERT_EQ(kivora({"play", dir.write("s.kvs", "wait-scene 1\nset coin int 7\n"), "--save-file", save()}).code,
            kExitOk);
  const std::string script = dir.write("t.kvs", "wait-scene 1\nset coin int 99\n");
  {
    auto first = platform::lockSave(save());
    ASSERT_EQ(first->state(), platform::SaveLock::State::Held);
    for (const std::vector<std::string>& second : {std::vector<std::string>{"play", script, "--save-file", save()},
                                                   std::vector<std::string>{"--headless", "--save-file", save()}}) {
      SCOPED_TRACE(second.front());
      const Outcome o = kivoraWithin(second, 20);
      EXPECT_EQ(o.code, kExitAlreadyOpen) << o.err;
      EXPECT_NE(o.err.find("already open"), std::string::npos) << o.err;
      EXPECT_NE(o.err.find(save()), std::string::npos) << o.err;
    }
    const Outcome looked = kivora({"state", "--save-file", save()});
    EXPECT_EQ(looked.code, kExitOk) << "looking needs no lock";
    EXPECT_NE(looked.out.find(R"("coin":7,)"), std::string::npos) << looked.out;
  }
  EXPECT_EQ(kivora({"play", script, "--save-file", save()}).code, kExitOk) << "once the first game ends";
}

// Frames handed to a window that is closed after a given count; keeps what
// the last world held.
class RecordingSink final : public FrameSink {
 public:
  void frame(eng::World& world) override {
    ++frames;
    sawPicture = sawPicture || world.findAnywhere("alreadyOpenPicture") != nullptr;
    sawMenu = sawMenu || world.activeSceneIndex() == 1;
    closed_ = frames >= closeAfter;
  }
  bool screenshot(const std::string&) override { return false; }
  bool closed() const override { return closed_; }
  int frames = 0, closeAfter = 1 << 30;
  bool sawPicture = false, sawMenu = false;

 private:
  bool closed_ = false;
};

// In a window the second game shows that the game is already open (a picture
// a child understands) until the window is closed, then exits the same way.
TEST_F(CommandLine, ASecondGameInAWindowShowsThatTheGameIsAlreadyOpen) {
  auto first = platform::lockSave(save());
  ASSERT_EQ(first->state(), platform::SaveLock::State::Held);
  RecordingSink window;
  window.closeAfter = 30;
  std::ostringstream out, err;
  const int code = runCommandLine(std::vector<std::string>{"--save-file", save()}, out, err, &window);
  EXPECT_EQ(code, kExitAlreadyOpen) << err.str();
  EXPECT_TRUE(window.sawPicture);
  EXPECT_FALSE(window.sawMenu) << "no game was played";
  EXPECT_EQ(window.frames, 30) << "shown until the window was closed";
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
  // Sets 300 coins in the menu before the reset, so that the old and the new progress can be told
  // apart. The last line allows up to ten seconds for the menu to be there again.
  const std::string script =
      dir.write("reset.kvs",
                "wait-scene 1\nset coin int 300\npress parentsButton\nframes 1\npass-gate\n"
                "press resetProgressButton\npress resetConfirmButton\nframes 1\nwait-scene 1 10\n");
  const Outcome played = kivora({"play", script, "--save-file", save()});
  ASSERT_EQ(played.code, kExitOk) << played.err;
  std::vector<std::string> copies;
  // The copy is found by the start of its name, since the test does not know what follows the
  // prefix.
  for (const auto& e : std::filesystem::directory_iterator(dir.path("")))
    if (e.path().filename().string().starts_with("save-backup-")) copies.push_back(e.path().string());
  // Stops the test when there is no copy, because copies[0] is read next. A second copy would be
  // wrong too.
  ASSERT_EQ(copies.size(), 1u);
  const Outcome old = kivora({"state", "--save-file", copies[0]});
  EXPECT_EQ(old.code, kExitOk) << old.err;
  // The comma ends the number: without it, 3000 would also match.
  EXPECT_NE(old.out.find(R"("coin":300,)"), std::string::npos) << old.out;
  const Outcome fresh = kivora({"state", "--save-file", save()});
  EXPECT_NE(fresh.out.find(R"("coin":0,)"), std::string::npos) << fresh.out;
  // This key shows that the game started anew and wrote its first values. A save that was merely
  // emptied would print {}.
  EXPECT_NE(fresh.out.find(R"("firstLevel":1,)"), std::string::npos) << fresh.out;
}

// The paint scenario's photo, played from outside: the paper is kept as a
// PNG beside the save file, never among the player's own pictures.
TEST_F(CommandLine, AScriptedPhotoKeepsThePaperAsAPngBesideTheSave) {
  const std::vector<std::string> games = installedGames();
  // The paint game may be left out of a build, and then its script has nothing to play, so the
  // test is skipped rather than failed.
  if (std::find(games.begin(), games.end(), "paint") == games.end()) GTEST_SKIP() << "built without the paint game";
  const std::string script = std::string(KIVORA_SOURCE_DIR) + "/tests/scenarios/paint_round.kvs";
  const Outcome played = kivora({"play", script, "--save-file", save()});
  ASSERT_EQ(played.code, kExitOk) << played.err;
  std::vector<std::filesystem::path> pictures;
  // Iterating over a directory that does not exist throws, so a run that kept no picture fails
  // here already.
  for (const auto& e : std::filesystem::directory_iterator(dir.path("pictures"))) pictures.push_back(e.path());
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].extension(), ".png");
  std::ifstream file(pictures[0], std::ios::binary);
  // Eight bytes, the length of the PNG signature. A shorter file leaves zeros at the end and fails
  // the comparison.
  std::string head(8, '\0');
  file.read(head.data(), 8);
  EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");
  // Plays the same script with another save directory. The pictures go beside the save, so those
  // of the first run cannot be mistaken for this one's.
  const Outcome turnedOff =
      kivora({"play", script, "--save-file", dir.path("other/save.db"), "--save-photos", "false"});
  ASSERT_EQ(turnedOff.code, kExitOk) << turnedOff.err;
  EXPECT_FALSE(std::filesystem::exists(dir.path("other/pictures")));
}

// Having no save is not an error: it reads as an empty object. Opening it for a look must not
// create the file.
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

// Here the script parses and fails while playing, so the save may exist. A script that cannot be
// read gives the same exit code, unlike a missing settings file, which is a usage error.
TEST_F(CommandLine, AFailedScriptExitsOneWithItsLine) {
  const std::string script = dir.write("f.kvs", "wait-scene 1\nexpect coin 1\n");
  const Outcome o = kivora({"play", script, "--save-file", save()});
  EXPECT_EQ(o.code, kExitFailed);
  EXPECT_EQ(o.err, script + ":2: coin is '0' (int), expected '1'\n");
  const Outcome missing = kivora({"play", dir.path("none.kvs"), "--save-file", save()});
  EXPECT_EQ(missing.code, kExitFailed);
  EXPECT_NE(missing.err.find("none.kvs: cannot read the script"), std::string::npos);
}

// `kivora state` only looks: it reads a save a game closed (one file) and one
// a killed game left (with its -wal and -shm), creates and changes no file
// beside it, and works as well on a read-only mount as the game plays there.
TEST_F(CommandLine, StateOnlyReadsTheSaveAlsoOnAReadOnlyMount) {
  for (const bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "left by a killed game" : "closed by the game");
    TempDir place;
    const std::string path = place.path("save.db");
    {
      auto opened = eng::openSqliteStore(path);
      ASSERT_FALSE(opened.recovered) << *opened.recovered;
      opened.store->setInt("coin", 41);
    }
    if (killed) {
      const pid_t child = fork();
      if (child == 0) {
        auto opened = eng::openSqliteStore(path);
        opened.store->setInt("coin", 42);
        _exit(0);  // no close: the commit is only in the -wal
      }
      int status = 0;
      waitpid(child, &status, 0);
      ASSERT_TRUE(std::filesystem::exists(path + "-wal"));
    }
    // Each file beside the save: its size and a hash of its bytes (the -shm
    // only by its name: it is an index any reader may rebuild).
    const auto filesNow = [&] {
      std::map<std::string, std::string> files;
      for (const auto& entry : std::filesystem::directory_iterator(place.path(""))) {
        if (entry.path().extension() == ".db-shm") {
          files[entry.path().filename().string()] = "an index";
          continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        files[entry.path().filename().string()] =
            std::to_string(bytes.size()) + " bytes, hash " + std::to_string(std::hash<std::string>()(bytes));
      }
      return files;
    };
    const auto before = filesNow();
    const std::string expected = killed ? R"({"coin":42})" : R"({"coin":41})";
    const Outcome looked = kivora({"state", "--save-file", path});
    EXPECT_EQ(looked.code, kExitOk) << looked.err;
    EXPECT_EQ(looked.out, expected + "\n");
    EXPECT_EQ(filesNow(), before) << "nothing created or changed beside the save";

    const std::string report = dir.path("report");
    const int code = eng::storetest::withReadOnlyFolder(place.path(""), [&](eng::storetest::ReadOnlyFolder&) {
      const Outcome o = kivora({"state", "--save-file", path});
      std::ofstream(report) << o.code << " " << o.out << o.err;
      return o.code == kExitOk && o.out == expected + "\n" ? 0 : 1;
    });
    ASSERT_NE(code, eng::storetest::kNoReadOnlyFolder);
    std::ifstream in(report);
    EXPECT_EQ(code, 0) << "on a read-only mount: " << std::string(std::istreambuf_iterator<char>(in), {});
  }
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
  // The extra parentheses around the first iterator keep this from being parsed as the declaration
  // of a function.
  const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(after, junk) << "the file is untouched";
  // Counts whatever is in the directory, so a copy, a journal or an analytics file would show up
  // as a second entry.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path(""))) ++files;
  EXPECT_EQ(files, 1u) << "nothing moved aside, nothing created beside it";
}

// The restart gives two launches in one run. The first moves the junk aside and goes on with a
// fresh save, where coin is 0. The second finds that fresh save and has nothing to report.
TEST_F(CommandLine, ADamagedSaveIsMovedAsideAndSaidOnce) {
  dir.write("save.db", std::string(4096, 'x'));
  const std::string script = dir.write("s.kvs", "wait-scene 1\nrestart\nwait-scene 1\nexpect coin 0\n");
  const Outcome o = kivora({"play", script, "--save-file", save()});
  ASSERT_EQ(o.code, kExitOk) << o.err;
  std::size_t count = 0;
  // Searches on from one past the last hit, so that repeated messages are counted and not just
  // noticed.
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
