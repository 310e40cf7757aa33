// Frame and physics costs of the engine.
//   Frame: 10,000 ticking components and 1,000 running tweens, target < 2 ms.
//   Physics: 82 dynamic boxes falling into a walled heap at 60 Hz, target < 1 ms per step.
#include <benchmark/benchmark.h>

#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Spinner : eng::Component {
  float angle = 0.0f;
  void onTick() override { angle += world().time().deltaTime; }
};

void BM_FrameWithTicksAndTweens(benchmark::State& state) {
  eng::World world;
  for (int i = 0; i < 10000; ++i) world.createObject("s").addComponent<Spinner>();
  for (int i = 0; i < 1000; ++i) {
    eng::GameObject& o = world.createObject("t");
    eng::tween::moveTo(o, {0, 5, 0}, 2.0f).loops(-1, eng::LoopType::Yoyo);
  }
  world.step(kFrame);
  for (auto _ : state) world.step(kFrame);
  state.counters["target_ms"] = 2.0;
}
BENCHMARK(BM_FrameWithTicksAndTweens)->Unit(benchmark::kMillisecond);

// Components on hidden objects (shop items, popups, pooled pieces) must cost nothing.
void BM_FrameWithDormantComponents(benchmark::State& state) {
  eng::World world;
  eng::GameObject& hidden = world.createObject("hidden");
  hidden.setActive(false);
  for (int i = 0; i < 10000; ++i) world.createObject("s", &hidden).addComponent<Spinner>();
  world.step(kFrame);
  for (auto _ : state) world.step(kFrame);
}
BENCHMARK(BM_FrameWithDormantComponents)->Unit(benchmark::kMicrosecond);

void wall(eng::World& world, eng::Vec3 pos, eng::Vec3 size) {
  eng::GameObject& w = world.createObject("wall");
  w.transform().setPosition(pos);
  w.addComponent<eng::BoxCollider>().size = size;
}

void BM_PhysicsHeapOf82Boxes(benchmark::State& state) {
  eng::World world;
  wall(world, {0, -0.5f, 0}, {20, 1, 20});
  wall(world, {-3, 2, 0}, {0.5f, 4, 6});
  wall(world, {3, 2, 0}, {0.5f, 4, 6});
  wall(world, {0, 2, -3}, {6, 4, 0.5f});
  wall(world, {0, 2, 3}, {6, 4, 0.5f});
  for (int i = 0; i < 82; ++i) {
    eng::GameObject& b = world.createObject("piece");
    const int layer = i / 5;  // five pieces a layer
    b.transform().setPosition(
        {static_cast<float>(i % 5) - 2.0f, 1.0f + static_cast<float>(layer) * 0.8f, static_cast<float>(i % 3) - 1.0f});
    b.addComponent<eng::BoxCollider>().size = eng::Vec3{0.6f};
    b.addComponent<eng::RigidBody>();
  }
  int frame = 0;
  for (auto _ : state) {
    world.physics().step(kFrame);
    // Keep the heap moving: restart the drop every few seconds of simulation.
    if (++frame % 240 == 0) {
      state.PauseTiming();
      for (eng::GameObject* o : world.roots())
        if (o->name() == "piece") o->transform().translate({0, 6, 0});
      state.ResumeTiming();
    }
  }
  state.counters["target_ms"] = 1.0;
}
BENCHMARK(BM_PhysicsHeapOf82Boxes)->Unit(benchmark::kMillisecond);

}  // namespace
