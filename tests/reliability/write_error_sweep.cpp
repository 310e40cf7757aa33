// The write-error sweep: plays a script that earns and spends on a good save
// again and again, each time with an I/O error injected into one write or
// sync of the save's files (a VFS shim of ours around SQLite's,
// tests/engine/fault_vfs.h), from the first operation of the opening to the
// last of the play and of a relaunch on the same save: ENOSPC and EIO, one failed operation or a full disk for a
// while, on a save a game closed and on one a killed game left (with its
// -wal and -shm). Each trial checks, once writing works again and the game
// has ended:
//   - no save was moved aside (an I/O error is not damage);
//   - the file holds exactly the state a run without any error ends in
//     (nothing acknowledged or played was lost, nothing half done).
// Prints the trials, the saves moved aside and the losses; exits 1 on any.
//
//   kivora_write_error_sweep --script PATH [--stride S] [--burst N]
// --stride S fails every S-th operation only (1: every one); --burst N is the
// length of the "full disk for a while" trials, in operations.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "app/script.h"
#include "app/session.h"
#include "engine/store/journal_store.h"
#include "engine/store/store.h"
#include "platform/read_file.h"
#include "tests/engine/fault_vfs.h"

namespace fs = std::filesystem;
using eng::storetest::FaultError;
using eng::storetest::FaultPlan;

namespace {

using State = std::map<std::string, eng::StoreValue>;

constexpr const char* kSeedScript = "wait-scene 1 5\nwait 1\n";
// After the script the game is launched again on the same save (its save
// closed and opened again) and plays on a while.
constexpr const char* kRelaunch = "restart\nwait-scene 1 5\nwait 3\n";
constexpr std::size_t kMaxScriptBytes = 1 << 20;
constexpr const char* kMemoryFolder = "/dev/shm";

struct Options {
  std::string script;
  uint64_t stride = 1;
  uint64_t burst = 25;
};

struct Run {
  bool played = false;          // the script ran to its end
  std::string failure;          // why not
  std::string errors;           // what the game said on standard error
  uint64_t operations[2] = {};  // counted in the play and in the relaunch
};

platform::Settings quietSettings(const fs::path& dir) {
  platform::Settings settings = platform::defaultSettings();
  settings.paths.saveFile = (dir / "save.db").string();
  settings.paths.analyticsFile = (dir / "analytics.jsonl").string();
  settings.paths.picturesDir = (dir / "pictures").string();
  settings.ads.fill = false;
  return settings;
}

// What the game writes on the process's own standard output and error (the
// save sign's lines, the remote configuration's) goes nowhere while it plays.
class Quiet {
 public:
  Quiet() {
    std::fflush(nullptr);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    for (int fd : {1, 2}) {
      saved_[fd - 1] = ::dup(fd);
      ::dup2(null, fd);
    }
    ::close(null);
  }
  ~Quiet() {
    std::fflush(nullptr);
    for (int fd : {1, 2}) {
      ::dup2(saved_[fd - 1], fd);
      ::close(saved_[fd - 1]);
    }
  }
  Quiet(const Quiet&) = delete;
  Quiet& operator=(const Quiet&) = delete;

 private:
  int saved_[2] = {-1, -1};
};

// Plays `script` on the save in `dir` under `inPlay`, then relaunches the game
// (`relaunch`: its save closed and opened again) under `inRelaunch`. Writing
// works again at the end of each: before the game closes its save, whatever
// failed has had its chance to be written.
Run play(const app::Script& script, const app::Script& relaunch, const fs::path& dir, const FaultPlan& inPlay,
         const FaultPlan& inRelaunch) {
  const Quiet quiet;
  std::ostringstream errors, out;
  app::Session::Options options;
  options.settings = quietSettings(dir);
  options.analyticsInMemory = true;
  options.errors = &errors;
  const std::string save = options.settings.paths.saveFile;
  options.openStore = [save, &errors]() -> std::unique_ptr<eng::Store> {
    eng::SqliteStoreResult opened = eng::openSqliteStore(save);
    if (opened.recovered) errors << *opened.recovered << "\n";
    return std::move(opened.store);
  };
  Run run;
  {
    app::Session session(std::move(options));
    app::ScriptRunner runner(session, out);
    const FaultPlan* plans[2] = {&inPlay, &inRelaunch};
    const app::Script* parts[2] = {&script, &relaunch};
    for (int part = 0; part < 2 && run.failure.empty(); ++part) {
      eng::storetest::planFaults(*plans[part]);
      if (part == 0) session.launch();
      const app::RunResult result = runner.run(*parts[part]);
      run.operations[part] = eng::storetest::faultOperations();
      eng::storetest::planFaults({});
      if (!result.ok) run.failure = result.message(part == 0 ? "script" : "relaunch");
    }
    run.played = run.failure.empty();
  }
  run.errors = errors.str();
  return run;
}

std::optional<State> saved(const fs::path& dir, std::string* error) {
  eng::SqliteStoreLook looked = eng::lookAtSqliteStore((dir / "save.db").string());
  if (!looked.store) {
    *error = looked.error;
    return std::nullopt;
  }
  State state;
  for (auto& [key, value] : looked.store->entries()) state[key] = value;
  return state;
}

bool movedAside(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().rfind("save.db.bad-", 0) == 0) return true;
  return false;
}

void copyFolder(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(from))
    if (entry.is_regular_file()) fs::copy_file(entry.path(), to / entry.path().filename());
}

std::string describe(const State& s) {
  std::string out;
  for (const auto& [k, v] : s) {
    out += k + "=";
    if (const auto* i = std::get_if<int32_t>(&v))
      out += std::to_string(*i);
    else if (const auto* f = std::get_if<float>(&v))
      out += std::to_string(*f);
    else
      out += std::get<std::string>(v).substr(0, 40);
    out += " ";
  }
  return out;
}

// What differs between two states, key by key.
std::string difference(const State& found, const State& expected) {
  State missing, wrong;
  for (const auto& [k, v] : expected) {
    auto it = found.find(k);
    if (it == found.end())
      missing[k] = v;
    else if (it->second != v)
      wrong[k] = it->second;
  }
  std::string out;
  if (!missing.empty()) out += "missing: " + describe(missing) + "\n";
  if (!wrong.empty()) out += "different: " + describe(wrong) + "\n";
  for (const auto& [k, v] : found)
    if (!expected.count(k)) out += "unexpected: " + k + "\n";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--script")
      o.script = value;
    else if (flag == "--stride")
      o.stride = std::max<uint64_t>(1, std::strtoull(value.c_str(), nullptr, 10));
    else if (flag == "--burst")
      o.burst = std::max<uint64_t>(1, std::strtoull(value.c_str(), nullptr, 10));
  }
  if (o.script.empty()) {
    std::fprintf(stderr, "usage: %s --script PATH [--stride S] [--burst N]\n", argv[0]);
    return 2;
  }
  const platform::FileText text = platform::readFileText(o.script, kMaxScriptBytes);
  auto parsed = app::parseScript(text.text);
  auto seedParsed = app::parseScript(kSeedScript);
  auto relaunchParsed = app::parseScript(kRelaunch);
  if (!text.ok || !std::holds_alternative<app::Script>(parsed)) {
    std::fprintf(stderr, "write-error sweep: cannot read the script %s\n", o.script.c_str());
    return 2;
  }
  const app::Script& script = std::get<app::Script>(parsed);
  const app::Script& relaunch = std::get<app::Script>(relaunchParsed);
  const app::Script& seedScript = std::get<app::Script>(seedParsed);
  eng::storetest::installFaultVfs();

  // Memory-backed where there is such a folder: the trials' syncs then cost
  // no disk time (the injected errors do not depend on the disk).
  std::error_code noShm;
  const fs::path scratch = fs::is_directory(kMemoryFolder, noShm) && ::access(kMemoryFolder, W_OK) == 0
                               ? fs::path(kMemoryFolder)
                               : fs::temp_directory_path();
  const fs::path base = scratch / ("kivora-write-errors-" + std::to_string(::getpid()));
  fs::remove_all(base);
  // The saves a trial starts from: one a game closed after its first start,
  // and one a killed game left (the same, with its last commits only in the
  // -wal: the child ends without closing its save).
  struct Seed {
    const char* name;
    fs::path dir;
    State end;                    // the state a run without errors ends in
    uint64_t operations[2] = {};  // the operations of that run's play and relaunch
  };
  std::vector<Seed> seeds = {{"closed", base / "seed-closed", {}, {}}, {"killed", base / "seed-killed", {}, {}}};
  fs::create_directories(seeds[0].dir);
  fs::create_directories(seeds[1].dir);
  if (!play(seedScript, app::Script{}, seeds[0].dir, {}, {}).played) {
    std::fprintf(stderr, "write-error sweep: the first start does not play\n");
    return 1;
  }
  std::fflush(nullptr);
  if (const pid_t child = fork(); child == 0) {
    const Quiet silent;
    std::ostringstream quiet;
    app::Session::Options options;
    options.settings = quietSettings(seeds[1].dir);
    options.analyticsInMemory = true;
    options.errors = &quiet;
    app::Session session(std::move(options));
    session.launch();
    app::ScriptRunner runner(session, quiet);
    _exit(runner.run(seedScript).ok ? 0 : 1);
  } else {
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !fs::exists(seeds[1].dir / "save.db-wal")) {
      std::fprintf(stderr, "write-error sweep: the killed game's save was not made\n");
      return 1;
    }
  }
  for (Seed& seed : seeds) {
    const fs::path dir = base / (std::string("reference-") + seed.name);
    copyFolder(seed.dir, dir);
    const Run run = play(script, relaunch, dir, {}, {});
    std::string error;
    const std::optional<State> end = saved(dir, &error);
    if (!run.played || !end) {
      std::fprintf(stderr, "write-error sweep: the script does not play without errors: %s%s\n", run.failure.c_str(),
                   error.c_str());
      return 1;
    }
    seed.end = *end;
    seed.operations[0] = run.operations[0];
    seed.operations[1] = run.operations[1];
  }

  int trials = 0, aside = 0, losses = 0, unplayed = 0;
  for (const Seed& seed : seeds) {
    for (const int part : {0, 1}) {
      for (const FaultError error : {FaultError::NoSpace, FaultError::Io}) {
        for (const uint64_t count : {uint64_t{1}, o.burst}) {
          for (uint64_t n = 1; n <= seed.operations[part]; n += o.stride) {
            ++trials;
            const fs::path dir = base / "trial";
            copyFolder(seed.dir, dir);
            const FaultPlan plan{.first = n, .count = count, .error = error};
            const Run run = play(script, relaunch, dir, part == 0 ? plan : FaultPlan{}, part == 1 ? plan : FaultPlan{});
            const std::string what = std::string(seed.name) + " save, " + (part == 0 ? "play" : "relaunch") + ", " +
                                     (error == FaultError::Io ? "EIO" : "ENOSPC") + " at operation " +
                                     std::to_string(n) + " (" + std::to_string(count) + " failed)";
            if (!run.played) {
              ++unplayed;
              std::fprintf(stderr, "%s: the script stopped: %s\n", what.c_str(), run.failure.c_str());
            }
            if (movedAside(dir)) {
              ++aside;
              std::fprintf(stderr, "%s: the save was moved aside: %s", what.c_str(), run.errors.c_str());
            }
            std::string failure;
            const std::optional<State> found = saved(dir, &failure);
            if (!found || *found != seed.end) {
              ++losses;
              std::fprintf(stderr, "%s: %s%s", what.c_str(), found ? difference(*found, seed.end).c_str() : "",
                           failure.c_str());
              if (!found) std::fprintf(stderr, "\n");
            }
          }
        }
      }
    }
  }
  std::printf(
      "write-error sweep: %d trials (each write and sync of the opening, play and relaunch, ENOSPC and EIO, one "
      "failed or %llu in a row, on a closed and a killed game's save), %d saves moved aside, %d losses, %d scripts "
      "stopped\n",
      trials, static_cast<unsigned long long>(o.burst), aside, losses, unplayed);
  std::error_code ec;
  fs::remove_all(base, ec);
  return aside == 0 && losses == 0 && unplayed == 0 ? 0 : 1;
}
