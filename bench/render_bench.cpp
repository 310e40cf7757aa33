// Drawing the main menu at 1280 x 720 in an offscreen window (SDL's
// offscreen driver, EGL, Mesa's software renderer where there is no GPU).
// Targets on the development machine's software renderer: the median menu
// frame under 8 ms on every core and under 12 ms on two (the *TwoCores
// benchmarks run the same one in a copy of this program kept to two cores,
// as `taskset -c 0,1` would), and under 1 s from a cold start (window, shaders, game boot) to the
// first menu frame on screen.
//
// Frame times are read per iteration after glFinish, so they hold the real
// drawing and not only the queued calls; counters report the median and the
// 95th percentile in milliseconds.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/frame_times.h"
#include "engine/store/store.h"
#include "shell/game.h"
#include "window/window.h"

namespace {

constexpr float kMaxBootSeconds = 10.0f;

using bench::FrameTimes;

std::unique_ptr<shell::Game> makeGame() {
  shell::Game::Options options;
  options.store = eng::makeMemoryStore();
  options.analyticsInMemory = true;
  return std::make_unique<shell::Game>(std::move(options));
}

bool toMenu(shell::Game& game) {
  game.boot();
  return game.runUntil([&] { return game.world().activeSceneIndex() == 1; }, kMaxBootSeconds);
}

void report(benchmark::State& state, FrameTimes& times, const char* what) {
  const bench::FrameSummary s = bench::summarize(state, times);
  if (s.frames == 0) return;
  std::printf(
      "%s: median %.2f ms, 95th percentile %.2f ms over %zu frames; processor time %.2f ms (median, all threads)\n",
      what, s.median, s.p95, s.frames, s.cpu);
}

// Runs the benchmark `name` (on every core) in a fresh copy of this program
// kept to the first `cores` cores it may use, as `taskset` would: the
// software renderer sizes its thread pool by the cores it may use when it
// first starts, which in this process has long happened. Returns the line
// the copy printed for it ("" when it did not run).
std::string runOnCores(const std::string& name, int cores) {
  cpu_set_t allowed, few;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return "";
  CPU_ZERO(&few);
  for (int c = 0, kept = 0; c < CPU_SETSIZE && kept < cores; ++c)
    if (CPU_ISSET(c, &allowed)) {
      CPU_SET(c, &few);
      ++kept;
    }
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string filter = "--benchmark_filter=^" + name + "$";
  int out[2];
  if (pipe(out) != 0) return "";
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    sched_setaffinity(0, sizeof few, &few);
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execl(self.c_str(), self.c_str(), filter.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::string printed;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  const size_t at = printed.find("median");
  if (child <= 0 || at == std::string::npos) return "";
  const size_t start = printed.rfind('\n', at);
  const size_t end = printed.find('\n', at);
  return printed.substr(start == std::string::npos ? 0 : start + 1,
                        end == std::string::npos ? std::string::npos : end - start - 1);
}

// The same benchmark on two cores: its figures from a copy kept to them.
void onTwoCores(benchmark::State& state, const char* name, const char* what, double target) {
  std::string line;
  for (auto _ : state) line = runOnCores(name, 2);
  double median = 0, p95 = 0, cpu = 0;
  const size_t at = line.find("median");
  if (at == std::string::npos ||
      std::sscanf(line.c_str() + at, "median %lf ms, 95th percentile %lf ms over %*d frames; processor time %lf",
                  &median, &p95, &cpu) != 3) {
    state.SkipWithError("the copy on two cores did not run");
    return;
  }
  state.counters["median_ms"] = median;
  state.counters["p95_ms"] = p95;
  state.counters["cpu_ms"] = cpu;
  std::printf("%s on 2 cores (target %.0f ms): median %.2f ms, 95th percentile %.2f ms; processor time %.2f ms\n", what,
              target, median, p95, cpu);
}

struct MenuOnScreen {
  std::unique_ptr<shell::Game> game = makeGame();
  window::Window window;
  bool ok = false;
  MenuOnScreen() {
    if (!window.open("Kivora Kids bench", true)) return;
    window.attach(game->world());
    ok = toMenu(*game);
    game->frames(30);  // pictures and texts made once
    window.finish();
  }
  ~MenuOnScreen() { window.detach(game->world()); }
};

// Drawing alone: the menu world as it stands, drawn again and again.
void BM_MenuDraw(benchmark::State& state) {
  MenuOnScreen menu;
  if (!menu.ok) {
    state.SkipWithError(("no offscreen window: " + menu.window.error()).c_str());
    return;
  }
  FrameTimes times;
  for (auto _ : state) {
    times.start();
    menu.window.render(menu.game->world());
    menu.window.finish();
    times.stop();
  }
  report(state, times, "menu draw 1280x720 on every core (target 8 ms)");
}
BENCHMARK(BM_MenuDraw)->Unit(benchmark::kMillisecond)->Iterations(300);
void BM_MenuDrawTwoCores(benchmark::State& state) {
  onTwoCores(state, "BM_MenuDraw/iterations:300", "menu draw 1280x720", 12);
}
BENCHMARK(BM_MenuDrawTwoCores)->Unit(benchmark::kSecond)->Iterations(1);

// A whole frame of the game in the menu: services, the world's step and the drawing.
void BM_MenuFrame(benchmark::State& state) {
  MenuOnScreen menu;
  if (!menu.ok) {
    state.SkipWithError(("no offscreen window: " + menu.window.error()).c_str());
    return;
  }
  FrameTimes times;
  for (auto _ : state) {
    times.start();
    menu.game->frame();
    menu.window.finish();
    times.stop();
  }
  report(state, times, "menu frame 1280x720 on every core (target 8 ms)");
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond)->Iterations(300);
void BM_MenuFrameTwoCores(benchmark::State& state) {
  onTwoCores(state, "BM_MenuFrame/iterations:300", "menu frame 1280x720", 12);
}
BENCHMARK(BM_MenuFrameTwoCores)->Unit(benchmark::kSecond)->Iterations(1);

// From nothing to the first menu frame drawn: the game, the window and its
// context, the shaders, the boot scene and its frames, the menu's first frame.
void BM_StartupToFirstMenuFrame(benchmark::State& state) {
  FrameTimes times;
  for (auto _ : state) {
    times.start();
    auto game = makeGame();
    window::Window window;
    if (!window.open("Kivora Kids bench", true)) {
      state.SkipWithError(("no offscreen window: " + window.error()).c_str());
      return;
    }
    window.attach(game->world());
    const bool inMenu = toMenu(*game);
    game->frame();  // the menu's first frame
    window.finish();
    times.stop();
    window.detach(game->world());
    if (!inMenu) {
      state.SkipWithError("the game never reached the menu");
      return;
    }
  }
  report(state, times, "startup to the first menu frame");
}
BENCHMARK(BM_StartupToFirstMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
