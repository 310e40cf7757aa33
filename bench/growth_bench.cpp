// How the engine's costs grow with the scene, at 1,000, 10,000 and 100,000,
// each beside what a programmer would write instead:
//   GrowthFrame/N: one frame of a world of N components on N/4 objects; one
//     component of each object ticks, the other three are data (what renderers,
//     colliders and labels are). Anchor: a plain vector of the N/4 ticking
//     objects, a virtual tick each doing the same work. Target: under 3x.
//   GrowthLeaveScene/N: loading a scene away from one of N root objects (one
//     ticking and one data component each), the memory freed. Target: linear
//     in N, so the time per root at N stays within 2x of that at 1,000.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/scene/world.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kComponentsPerObject = 4;  // one ticking, three data
constexpr double kFrameTarget = 3.0;
constexpr double kLeaveGrowthTarget = 2.0;
constexpr int kLeaveBase = 1000;  // the size the time per root is compared with
constexpr int kFromScene = 1, kToScene = 2;
constexpr double kNanosecondsPerSecond = 1e9;
constexpr double kMicrosecondsPerSecond = 1e6;

struct Spinner : eng::Component {
  float angle = 0.0f;
  void onTick() override { angle += world().time().deltaTime; }
};

struct Data : eng::Component {
  float value = 0.0f;
};

// The anchor of the frame: a plain object with a virtual tick, reading the
// same clock through a pointer. Its tick stays a call: a compiler that sees
// every class of a small program turns the loop into inline additions, which
// no game with many kinds of ticking object gets.
struct PlainTicker {
  virtual ~PlainTicker() = default;
  virtual void tick() = 0;
};
struct PlainSpinner final : PlainTicker {
  explicit PlainSpinner(const eng::Time& time) : time(time) {}
  [[gnu::noinline]] void tick() override { angle += time.deltaTime; }
  const eng::Time& time;
  float angle = 0.0f;
};

void addObject(eng::World& world, int dataComponents) {
  eng::GameObject& o = world.createObject("o");
  o.addComponent<Spinner>();
  for (int i = 0; i < dataComponents; ++i) o.addComponent<Data>();
}

double secondsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_GrowthFrame(benchmark::State& state) {
  const auto components = static_cast<int>(state.range(0));
  const int objects = components / kComponentsPerObject;
  eng::World world;
  for (int i = 0; i < objects; ++i) addObject(world, kComponentsPerObject - 1);
  world.step(kFrame);
  world.step(kFrame);
  auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) world.step(kFrame);
  const double frameUs = secondsSince(t0) * kMicrosecondsPerSecond / static_cast<double>(state.iterations());

  std::vector<std::unique_ptr<PlainTicker>> plain;
  plain.reserve(static_cast<size_t>(objects));
  for (int i = 0; i < objects; ++i) plain.push_back(std::make_unique<PlainSpinner>(world.time()));
  t0 = std::chrono::steady_clock::now();
  for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
    for (auto& p : plain) p->tick();
    benchmark::ClobberMemory();
  }
  const double plainUs = secondsSince(t0) * kMicrosecondsPerSecond / static_cast<double>(state.iterations());
  state.counters["plain_us"] = plainUs;
  state.counters["x_plain"] = frameUs / plainUs;
  state.counters["target_x"] = kFrameTarget;
}
BENCHMARK(BM_GrowthFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Seconds per root to leave a scene of `roots` roots.
double leaveSeconds(eng::World& world, int roots) {
  world.registerScene(kFromScene, [roots](eng::World& w) {
    for (int i = 0; i < roots; ++i) addObject(w, 1);
  });
  world.registerScene(kToScene, [](eng::World&) {});
  world.loadSceneNow(kFromScene);
  world.step(kFrame);
  const auto t0 = std::chrono::steady_clock::now();
  world.loadSceneNow(kToScene);
  return secondsSince(t0) / static_cast<double>(roots);
}

void BM_GrowthLeaveScene(benchmark::State& state) {
  const auto roots = static_cast<int>(state.range(0));
  double perRoot = 0, perRootAtBase = 0;
  for (auto _ : state) {
    eng::World world;
    perRootAtBase = leaveSeconds(world, kLeaveBase);
    perRoot = leaveSeconds(world, roots);
    state.SetIterationTime(perRoot * roots);
  }
  state.counters["ns_per_root"] = perRoot * kNanosecondsPerSecond;
  state.counters["ns_per_root_1k"] = perRootAtBase * kNanosecondsPerSecond;
  state.counters["growth"] = perRoot / perRootAtBase;
  state.counters["target_growth"] = kLeaveGrowthTarget;
}
BENCHMARK(BM_GrowthLeaveScene)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
