// Boot to the main menu as a whole process, as a player starts the game:
// `kivora play` of a script that waits for the menu and plays one frame in
// it, with the bundled remote configuration, on a fresh save file (a first
// start) and on an existing one (every later start). Wall time of the whole
// process, spawn to exit. Target: median under 200 ms.
//
// The kivora executable is the one built with this benchmark, or $KIVORA_BIN.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

std::string kivoraPath() {
  if (const char* fromEnvironment = std::getenv("KIVORA_BIN")) return fromEnvironment;
#ifdef KIVORA_BIN
  return KIVORA_BIN;
#else
  return "kivora";
#endif
}

// Runs a program with its output discarded; its exit code, or -1.
int runQuietly(const std::vector<std::string>& args) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void bootToMenu(benchmark::State& state, bool freshSave) {
  testsupport::TempDir work("kivora-boot");
  work.write("menu.kvs", "wait-scene 1 5\nframes 1\n");
  const std::string kivora = kivoraPath();
  int run = 0;
  for (auto _ : state) {
    const std::string save = work.path(freshSave ? "save" + std::to_string(run++) + ".db" : "save.db");
    const int code = runQuietly(
        {kivora, "play", work.path("menu.kvs"), "--save-file", save, "--analytics-file", work.path("analytics.jsonl")});
    if (code != 0) {
      state.SkipWithError(("kivora play exited with " + std::to_string(code) + ": " + kivora).c_str());
      break;
    }
  }
  state.counters["target_ms"] = 200.0;
}

void BM_BootToMenuFirstStart(benchmark::State& state) { bootToMenu(state, true); }
void BM_BootToMenuLaterStart(benchmark::State& state) { bootToMenu(state, false); }

BENCHMARK(BM_BootToMenuFirstStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(10);
BENCHMARK(BM_BootToMenuLaterStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(10);

}  // namespace
