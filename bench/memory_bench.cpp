// Resident memory of the whole game over round trips through every
// mini-game (menu, the game played for a while with a few taps, home again;
// the six games one after another make one round trip), played three ways:
//   headless   no drawing at all;
//   offscreen  every frame drawn at the world's size (SDL's offscreen
//              driver, EGL, Mesa's software renderer), as the tour and the
//              screenshots draw;
//   window     every frame drawn and shown in a real window, with sound
//              (skipped where there is no display).
// Each way plays in a process of its own (this program run again with
// --play MODE), so one way's memory never counts in another's. After 5 and
// after 30 round trips it reports the peak resident memory so far (VmHWM)
// and the settled resident memory (VmRSS after two seconds in the menu).
//
// Targets: headless under 64 MB with settled growth from 5 to 30 round trips
// under 5%; offscreen under 300 MB at peak with growth under 10%; in a
// window under 200 MB after 30 round trips. Frames are played as fast as
// the machine draws them (no waiting for real time).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/frame_sink.h"
#include "app/runner.h"
#include "app/script.h"
#include "app/session.h"
#ifdef KIVORA_HAS_WINDOW
#include "window/window.h"
#endif

namespace {

constexpr int kFirstCheckpoint = 5;
constexpr int kRoundTrips = 30;
constexpr int kSettleFrames = 120;

// One round trip: every game from its menu button, played a little with
// taps in the middle of the screen (inside both orientations), home again.
// A press the game is not ready for (an advert on screen) is tried again
// after a second.
struct Stop {
  const char* button;
  int scene;
};
const Stop kStops[] = {{"StartButton1", 2}, {"StartButton2", 3}, {"StartButton3", 4},
                       {"StartButton4", 5}, {"StartButton5", 6}, {"decorationButton", 7}};

std::string roundTripScript() {
  std::string s;
  for (const Stop& stop : kStops) {
    s += "press " + std::string(stop.button) + "\n";
    s += "wait-scene " + std::to_string(stop.scene) + " 30\n";
    s += "wait 0.5\ntap 360 600\nwait 0.5\ntap 300 400\nwait 0.5\n";
    s += "press homeButton\n";
    s += "wait-scene 1 30\n";
  }
  return s;
}

struct Rss {
  double currentMb = 0, peakMb = 0;
};

Rss readRss() {
  Rss r;
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    long kb = 0;
    if (std::sscanf(line.c_str(), "VmRSS: %ld kB", &kb) == 1) r.currentMb = static_cast<double>(kb) / 1024.0;
    if (std::sscanf(line.c_str(), "VmHWM: %ld kB", &kb) == 1) r.peakMb = static_cast<double>(kb) / 1024.0;
  }
  return r;
}

#ifdef KIVORA_HAS_WINDOW
// Draws and shows every frame the session plays, as the app's window does,
// but without waiting for real time.
class DrawingSink final : public app::FrameSink {
 public:
  bool open(bool offscreen) { return window_.open("Kivora Kids memory bench", offscreen); }
  const std::string& error() const { return window_.error(); }
  void frame(eng::World& world) override {
    window_.render(world);
    window_.present();
    if (!window_.pollEvents(world)) closed_ = true;
  }
  bool screenshot(const std::string& path) override { return window_.saveScreenshot(path); }
  bool closed() const override { return closed_; }

 private:
  window::Window window_;
  bool closed_ = false;
};
#else
class DrawingSink final : public app::FrameSink {
 public:
  bool open(bool) { return false; }
  const std::string& error() const { return error_; }
  void frame(eng::World&) override {}
  bool screenshot(const std::string&) override { return false; }

 private:
  std::string error_ = "this build has no window backend";
};
#endif

// The child: plays the round trips and prints "checkpoint ROUNDS PEAK SETTLED"
// lines (megabytes); exit code 0 when every step played.
int play(const std::string& mode) {
  std::unique_ptr<DrawingSink> sink;
  if (mode != "headless") {
    sink = std::make_unique<DrawingSink>();
    if (!sink->open(mode == "offscreen")) {
      std::fprintf(stderr, "memory bench: no %s window: %s\n", mode.c_str(), sink->error().c_str());
      std::printf("no-window\n");
      return 1;
    }
  }
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kivora-memory-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  app::Session::Options options;
  options.settings.paths.saveFile = (folder / "save.db").string();
  options.sink = sink.get();
  app::Session session(std::move(options));
  session.launch();
  std::ostringstream printed;
  app::ScriptRunner runner(session, printed);

  const auto run = [&](const std::string& text) {
    auto parsed = app::parseScript(text);
    if (auto* e = std::get_if<app::ScriptError>(&parsed)) {
      std::fprintf(stderr, "memory bench: %s\n", e->message("round trip").c_str());
      return false;
    }
    for (const app::ScriptStep& step : std::get<app::Script>(parsed).steps) {
      std::optional<std::string> failed;
      for (int attempt = 0; attempt < 10; ++attempt) {
        failed = runner.execute(step.command);
        if (!failed) break;
        runner.execute(app::cmd::Wait{1.0});
      }
      if (failed) {
        std::fprintf(stderr, "memory bench: line %d: %s\n", step.line, failed->c_str());
        return false;
      }
    }
    return true;
  };

  bool ok = run("wait-scene 1 30\n");
  const std::string trip = roundTripScript();
  for (int round = 1; ok && round <= kRoundTrips; ++round) {
    ok = run(trip);
    if (ok && (round == kFirstCheckpoint || round == kRoundTrips)) {
      ok = run("frames " + std::to_string(kSettleFrames) + "\n");
      const Rss rss = readRss();
      std::printf("checkpoint %d %.1f %.1f\n", round, rss.peakMb, rss.currentMb);
      std::fflush(stdout);
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return ok ? 0 : 1;
}

struct Checkpoint {
  double peakMb = 0, settledMb = 0;
};

// Runs this program again with --play MODE; false when it could not play.
bool playInChild(const std::string& mode, Checkpoint& first, Checkpoint& last, std::string& why) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  if (self.find('\'') != std::string::npos) {
    why = "this program's path has a quote in it";
    return false;
  }
  const std::string command = "'" + self + "' --play " + mode;
  FILE* child = ::popen(command.c_str(), "r");
  if (!child) {
    why = "cannot start the player";
    return false;
  }
  char line[256];
  int found = 0;
  bool noWindow = false;
  while (std::fgets(line, sizeof line, child)) {
    if (std::strncmp(line, "no-window", 9) == 0) noWindow = true;
    int round = 0;
    Checkpoint c;
    if (std::sscanf(line, "checkpoint %d %lf %lf", &round, &c.peakMb, &c.settledMb) != 3) continue;
    (round == kFirstCheckpoint ? first : last) = c;
    ++found;
  }
  const int status = ::pclose(child);
  if (noWindow) {
    why = "no window here";
    return false;
  }
  if (status != 0 || found != 2) {
    why = "the round trips did not play to their end";
    return false;
  }
  return true;
}

struct Target {
  const char* mode;
  double maxMb;         // at peak (30 round trips)
  double maxGrowthPct;  // settled, from 5 to 30 round trips; < 0: none
  bool window;          // needs a display
};

void BM_MemoryRoundTrips(benchmark::State& state, Target target) {
  bool display = false;
#ifdef KIVORA_HAS_WINDOW
  display = window::hasDisplay();
#endif
  if (target.window && !display) {
    state.SkipWithError("no display: the window is not measured");
    return;
  }
  Checkpoint first, last;
  std::string why;
  for (auto _ : state)
    if (!playInChild(target.mode, first, last, why)) {
      state.SkipWithError(why.c_str());
      return;
    }
  const double growth = (last.settledMb - first.settledMb) / first.settledMb * 100.0;
  state.counters["peak5_MB"] = first.peakMb;
  state.counters["settled5_MB"] = first.settledMb;
  state.counters["peak30_MB"] = last.peakMb;
  state.counters["settled30_MB"] = last.settledMb;
  state.counters["growth_pct"] = growth;
  const bool met = last.peakMb < target.maxMb && (target.maxGrowthPct < 0 || growth < target.maxGrowthPct);
  std::printf(
      "memory, %s: after %d round trips peak %.1f MB, settled %.1f MB; after %d peak %.1f MB, settled %.1f MB; "
      "growth %+.1f%% (target under %.0f MB",
      target.mode, kFirstCheckpoint, first.peakMb, first.settledMb, kRoundTrips, last.peakMb, last.settledMb, growth,
      target.maxMb);
  if (target.maxGrowthPct >= 0) std::printf(", growth under %.0f%%", target.maxGrowthPct);
  std::printf("): %s\n", met ? "met" : "NOT MET");
}

BENCHMARK_CAPTURE(BM_MemoryRoundTrips, headless, Target{"headless", 64, 5, false})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_MemoryRoundTrips, offscreen, Target{"offscreen", 300, 10, false})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_MemoryRoundTrips, window, Target{"window", 200, -1, true})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--play") == 0) return play(argv[2]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
