// The runner played headless on its own track, the character shielded for
// good so that the run never ends, running straight down the middle lane
// and taking what lies there, as a child who never swerves would:
//   FrameAfterTenMinutes: one whole frame of the game (services, input,
//     physics, components, routines, tweens) after 10 minutes of running,
//     target < 0.5 ms;
//   LiveObjectsOverHalfAnHour: the live objects after 1 and after 30 minutes
//     of running; a long run must not grow (target: within 10 %).
// Adverts never fill here, so no interstitial stops the clock.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "bench/game_in_scene.h"
#include "control/character_setup.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "games/runner/install.h"
#include "games/runner/path_creator.h"
#include "games/runner/path_movement.h"
#include "games/runner/pickups.h"
#include "shell/game.h"
#include "shell/scene_index.h"

namespace {

constexpr double kTenMinutes = 600.0;
constexpr double kOneMinute = 60.0;
constexpr double kHalfAnHour = 1800.0;

// A game in the runner, its run started, its character never stopped by an obstacle.
struct RunnerGame {
  std::unique_ptr<shell::Game> game;
  eng::Subscription shieldForGood;

  eng::World& world() { return game->world(); }
  runner::PathMovement* run() { return world().findComponent<runner::PathMovement>(); }
  bool running() {
    runner::PathMovement* m = run();
    return m && m->isGameStarted && !m->isGameEnded;
  }
  // Plays `seconds` of game time.
  void play(double seconds) {
    const double until = world().time().time + seconds;
    while (world().time().time < until) game->frame();
  }
};

RunnerGame runnerGame() {
  RunnerGame r;
  // Ten frames: the character is announced.
  r.game = bench::gameInScene({.install = runner::install, .scene = shell::scene::runner, .settleFrames = 10});
  eng::World& world = r.world();
  const eng::ObjectRef player = world.findAnywhere(control::kPlayerName);
  // A shield that a shield pickup's end turns off again is turned back on at once.
  r.shieldForGood = runner::ShieldCollision::OnShieldCollision.join([player](eng::GameObject*, bool on) {
    if (!on) runner::ShieldCollision::OnShieldCollision.raise(player.get(), true);
  });
  runner::ShieldCollision::OnShieldCollision.raise(player.get(), true);
  world.input().setPointer(true, {360, 300});
  r.game->frame();
  world.input().setPointer(false, {360, 300});
  r.game->frame();
  return r;
}

void BM_RunnerFrameAfterTenMinutes(benchmark::State& state) {
  RunnerGame r = runnerGame();
  r.play(kTenMinutes);
  if (!r.running()) state.SkipWithError("the run did not last ten minutes");
  for (auto _ : state) r.game->frame();
  state.counters["target_ms"] = 0.5;
  state.counters["speed"] = r.run() ? r.run()->forwardMovementSpeed : 0.0f;
  state.counters["objects"] = static_cast<double>(r.world().objectCount());
}
BENCHMARK(BM_RunnerFrameAfterTenMinutes)->Unit(benchmark::kMicrosecond);

void BM_RunnerLiveObjectsOverHalfAnHour(benchmark::State& state) {
  size_t afterOne = 0, afterThirty = 0;
  float speed = 0.0f;
  for (auto _ : state) {
    RunnerGame r = runnerGame();
    r.play(kOneMinute);
    afterOne = r.world().objectCount();
    r.play(kHalfAnHour - kOneMinute);
    afterThirty = r.world().objectCount();
    if (!r.running()) state.SkipWithError("the run did not last half an hour");
    speed = r.run() ? r.run()->forwardMovementSpeed : 0.0f;
  }
  const double change = afterOne ? 100.0 * (static_cast<double>(afterThirty) - static_cast<double>(afterOne)) /
                                       static_cast<double>(afterOne)
                                 : 0.0;
  state.counters["objects_1min"] = static_cast<double>(afterOne);
  state.counters["objects_30min"] = static_cast<double>(afterThirty);
  state.counters["change_pct"] = change;
  state.counters["target_pct"] = 10.0;
  state.counters["speed_30min"] = speed;
  std::printf("runner live objects: %zu after 1 minute, %zu after 30 minutes (%+.1f %%)\n", afterOne, afterThirty,
              change);
}
BENCHMARK(BM_RunnerLiveObjectsOverHalfAnHour)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
