// The puzzle scene played headless at its largest level (23: six boxes, 82
// pieces), one whole frame of the game each (services, input, physics,
// components, routines, tweens), target < 0.5 ms per frame:
//   HeapFrame: the first 2 s of a level (the heap falls, the walls go, the
//     pieces spread), the scene reloaded for every pass;
//   PlayFrame: a frame of play 4 s in, once the heap has spread (its pieces
//     still settle for a long while: they sleep only when all but still).
// Adverts never fill here, so no interstitial stops the clock.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/game_in_scene.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "games/puzzle/install.h"
#include "games/puzzle/level_tables.h"
#include "games/puzzle/puzzle_target_creator.h"
#include "shell/game.h"
#include "shell/scene_index.h"

namespace {

constexpr int kLevel = 23;
constexpr int kHeapFrames = 120;

// A game on a memory store, in the puzzle at level 23.
std::unique_ptr<shell::Game> puzzleGame() {
  return bench::gameInScene(
      {.install = puzzle::install, .scene = shell::scene::puzzle, .settleFrames = 1, .inMenu = [](eng::World& world) {
         world.store().setInt(puzzle::kCurrentLevelKey, kLevel);
       }});
}

bool atLevel(shell::Game& game) {
  auto* creator = game.world().findComponent<puzzle::PuzzleTargetCreator>();
  return creator && creator->currentLevel == kLevel && creator->totalGold == 82;
}

void BM_PuzzleLevel23HeapFrame(benchmark::State& state) {
  auto game = puzzleGame();
  if (!atLevel(*game)) state.SkipWithError("the puzzle did not open at level 23");
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % kHeapFrames == 0) {
      state.PauseTiming();
      game->world().loadScene(shell::scene::puzzle);
      game->frames(2);  // the load, then the level's set-up
      state.ResumeTiming();
    }
    game->frame();
  }
  state.counters["target_ms"] = 0.5;
}
BENCHMARK(BM_PuzzleLevel23HeapFrame)->Unit(benchmark::kMicrosecond);

void BM_PuzzleLevel23PlayFrame(benchmark::State& state) {
  auto game = puzzleGame();
  if (!atLevel(*game)) state.SkipWithError("the puzzle did not open at level 23");
  game->seconds(4.0f);
  for (auto _ : state) game->frame();
  state.counters["target_ms"] = 0.5;
}
BENCHMARK(BM_PuzzleLevel23PlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
