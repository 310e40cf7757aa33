// The paint scene with a full paper: 300 marks and stickers on it (100 paint
// marks, 100 spray marks, 100 stickers, as the hand leaves them), the
// character standing in the room.
//   PaintPaper300Frame: one whole headless frame of the game (services,
//     input, physics, components, routines, tweens), target < 0.5 ms;
//   PaintPaper300Draw: drawing that scene at 1280 x 720 in an offscreen
//     window, from the room view (/0) and from the paper view (/1, every
//     mark large on screen), target < 8 ms.
// Frame times are read per iteration (after glFinish for drawing); counters
// report the median and the 95th percentile in milliseconds, and each run
// prints both. Adverts never fill here, so no interstitial stops the clock.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/frame_times.h"
#include "bench/game_in_scene.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "games/paint/hand_controller.h"
#include "games/paint/install.h"
#include "games/paint/paper_table.h"
#include "shell/game.h"
#include "shell/scene_index.h"
#ifdef KIVORA_HAS_WINDOW
#include "window/window.h"
#endif

namespace {

constexpr int kPieces = 300;
constexpr int kStickerKinds = 12;

using bench::FrameTimes;

void report(benchmark::State& state, FrameTimes& times, const char* what, double target) {
  const bench::FrameSummary s = bench::summarize(state, times);
  if (s.frames == 0) return;
  state.counters["target_ms"] = target;
  std::printf(
      "%s: median %.3f ms, 95th percentile %.3f ms over %zu frames (target %.1f ms); processor time %.3f ms (median, "
      "all threads)\n",
      what, s.median, s.p95, s.frames, target, s.cpu);
}

// A game on a memory store, in the paint scene.
std::unique_ptr<shell::Game> paintGame() {
  return bench::gameInScene({.install = paint::install, .scene = shell::scene::paint});
}

// Puts the pieces on the paper as the hand leaves them: made from the hand's
// templates, tagged, shown at their grown size on a grid over the paper.
int fillPaper(eng::World& world) {
  eng::GameObject* handObject = world.findAnywhere("handObject");
  eng::GameObject* paper = world.findAnywhere("paper");
  auto* hand = handObject ? handObject->getComponent<paint::HandController>() : nullptr;
  if (!hand || !paper) return 0;
  const eng::Vec3 centre = paper->transform().position();
  for (int i = 0; i < kPieces; ++i) {
    const float along = -1.5f + 3.0f * static_cast<float>(i % 20) / 19.0f;
    const int row = i / 20;  // twenty marks a row
    const float up = -1.2f + 2.4f * static_cast<float>(row) / 14.0f;
    const eng::Vec3 p{centre.x + 0.08f, centre.y + up, centre.z + along};
    const int kind = i % 3;
    const eng::ObjectTemplate& made = kind == 0   ? hand->handSpriteTemplate
                                      : kind == 1 ? hand->spraySpriteTemplate
                                                  : hand->stickerSpriteTemplate;
    eng::GameObject& mark = made.instantiate(world);
    mark.setTag(paint::HandController::kMarkTag);
    if (kind == 2) {
      const size_t shown = static_cast<size_t>(i % kStickerKinds);
      for (size_t c = 0; c < mark.childCount(); ++c) mark.child(c)->setActive(c == shown);
      mark.transform().setPosition(p + paint::HandController::kStickerOffset);
      mark.setParent(paper, true);
    } else {
      const eng::Vec3 at = mark.transform().position();
      mark.transform().setPosition({at.x, p.y, p.z});
      mark.transform().setLocalScale(
          eng::Vec3{kind == 0 ? paint::HandController::kPaintMarkScale : paint::HandController::kSprayMarkScale});
      if (auto* sprite = mark.getComponent<eng::SpriteRenderer>()) sprite->color = eng::Color::rgb(0xe53935);
    }
  }
  return static_cast<int>(world.findAllWithTag(paint::HandController::kMarkTag).size());
}

void BM_PaintPaper300Frame(benchmark::State& state) {
  auto game = paintGame();
  if (game->world().activeSceneIndex() != shell::scene::paint || fillPaper(game->world()) != kPieces) {
    state.SkipWithError("the paint scene did not open with a full paper");
    return;
  }
  game->frames(30);
  FrameTimes times;
  for (auto _ : state) {
    times.start();
    game->frame();
    times.stop();
  }
  report(state, times, "paint scene, 300 pieces on the paper, headless frame", 0.5);
}
BENCHMARK(BM_PaintPaper300Frame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

#ifdef KIVORA_HAS_WINDOW
// Argument 0: the room view (where the child walks); 1: the paper view.
void BM_PaintPaper300Draw(benchmark::State& state) {
  auto game = paintGame();
  window::Window window;
  if (!window.open("Kivora Kids bench", true)) {
    state.SkipWithError(("no offscreen window: " + window.error()).c_str());
    return;
  }
  window.attach(game->world());
  eng::World& world = game->world();
  if (world.activeSceneIndex() != shell::scene::paint || fillPaper(world) != kPieces) {
    window.detach(world);
    state.SkipWithError("the paint scene did not open with a full paper");
    return;
  }
  const bool paperView = state.range(0) == 1;
  if (paperView)
    if (eng::Camera* camera = world.mainCamera())
      if (eng::GameObject* paperTable = world.findAnywhere("paperTable"))
        if (auto* kind = paperTable->getComponent<paint::PaperTable>()) {
          camera->transform().setPosition(kind->tableCameraPosition);
          camera->transform().setEulerAngles(kind->tableCameraAngle);
        }
  window.render(world);  // pictures and texts made once
  window.finish();
  FrameTimes times;
  for (auto _ : state) {
    times.start();
    window.render(world);
    window.finish();
    times.stop();
  }
  report(state, times,
         paperView ? "paint scene, 300 pieces on the paper, drawn 1280x720 from the paper view"
                   : "paint scene, 300 pieces on the paper, drawn 1280x720 from the room view",
         8.0);
  window.detach(world);
}
BENCHMARK(BM_PaintPaper300Draw)->Unit(benchmark::kMillisecond)->Iterations(300)->Arg(0)->Arg(1);
#endif

}  // namespace
