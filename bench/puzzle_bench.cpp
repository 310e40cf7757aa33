// The puzzle scene played headless at its largest level (23: six boxes, 82
// pieces), one whole frame of the game each (services, input, physics,
// components, routines, tweens), beside its anchor: Bullet alone, with its
// defaults, holding the same heap (BareHeap below).
//   HeapFrame: the first 2 s of a level (the heap falls, the walls go at 1 s,
//     the pieces spread), the scene reloaded for every pass. Target < 0.35 ms.
//   PlayFrame: a frame of play once the heap is at rest (every piece asleep),
//     and rest_s, the game time from the level's start until then.
//     Target < 0.15 ms.
// Adverts never fill here, so no interstitial stops the clock.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <string_view>
#include <vector>

#include "bench/game_in_scene.h"
#include "engine/physics/physics.h"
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
constexpr int kWallFrames = 60;  // the walls go after 1 s
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kMaxRestSeconds = 30.0f;
constexpr double kHeapTargetUs = 350.0;
constexpr double kPlayTargetUs = 150.0;
constexpr double kMicrosecondsPerSecond = 1e6;
using Clock = std::chrono::steady_clock;

// A game on a memory store, in the puzzle at level 23.
std::unique_ptr<shell::Game> puzzleGame() {
  return bench::gameInScene(
      {.install = puzzle::install, .scene = shell::scene::puzzle, .settleFrames = 1, .inMenu = [](eng::World& world) {
         world.store().setInt(puzzle::kCurrentLevelKey, kLevel);
       }});
}

// The anchor: Bullet alone with its defaults (margins, friction, sleeping),
// holding a copy of the scene's colliders as they are now: fixed boxes for the
// static ones (the ground, the fence, the walls, the boxes' trays and shown
// models) and dynamic ones for the pieces. What its frames cost is what the
// same heap costs Bullet without the engine and the game around it.
class BareHeap {
 public:
  explicit BareHeap(eng::World& world) {
    for (eng::BoxCollider* c : world.findComponents<eng::BoxCollider>()) {
      const eng::GameObject& o = c->gameObject();
      const eng::Transform& t = o.transform();
      const eng::Vec3 scale = glm::abs(t.lossyScale());
      const eng::Vec3 half = glm::max(c->size * scale * 0.5f, eng::Vec3{1e-4f});
      const eng::RigidBody* body = o.getComponent<eng::RigidBody>();
      const float mass = body && !body->isKinematic ? body->mass : 0.0f;
      auto& shape = shapes.emplace_back(std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z)));
      btVector3 inertia(0, 0, 0);
      if (mass > 0) shape->calculateLocalInertia(mass, inertia);
      const eng::Quat q = t.rotation();
      const eng::Vec3 at = t.position() + q * (c->center * scale);
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
      info.m_startWorldTransform = btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(at.x, at.y, at.z));
      auto& rb = bodies.emplace_back(std::make_unique<btRigidBody>(info));
      if (c->isTrigger) rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      dynamics.addRigidBody(rb.get());
      const std::string_view name = o.name();
      if (name == "upWall" || name == "frontWall" || name == "backWall") walls.push_back(rb.get());
    }
  }
  ~BareHeap() {
    for (auto& rb : bodies) dynamics.removeRigidBody(rb.get());
  }
  BareHeap(const BareHeap&) = delete;
  BareHeap& operator=(const BareHeap&) = delete;

  void step() { dynamics.stepSimulation(kFrame, 1, kFrame); }
  void removeWalls() {
    for (btRigidBody* wall : walls) dynamics.removeRigidBody(wall);
    walls.clear();
  }
  bool atRest() const {
    for (const auto& rb : bodies)
      if (!rb->isStaticOrKinematicObject() && rb->isActive()) return false;
    return true;
  }

 private:
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btBoxShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<btRigidBody*> walls;
};

double microsPerFrame(Clock::duration d, benchmark::IterationCount frames) {
  return std::chrono::duration<double>(d).count() * kMicrosecondsPerSecond / static_cast<double>(frames);
}

void reportAnchor(benchmark::State& state, double gameUs, double bareUs, double targetUs) {
  state.counters["bare_us"] = bareUs;
  state.counters["x_bare"] = gameUs / bareUs;
  state.counters["target_us"] = targetUs;
}

bool atLevel(shell::Game& game) {
  auto* creator = game.world().findComponent<puzzle::PuzzleTargetCreator>();
  return creator && creator->currentLevel == kLevel && creator->totalGold == 82;
}

void BM_PuzzleLevel23HeapFrame(benchmark::State& state) {
  auto game = puzzleGame();
  if (!atLevel(*game)) state.SkipWithError("the puzzle did not open at level 23");
  auto restart = [&] {
    game->world().loadScene(shell::scene::puzzle);
    game->frames(2);  // the load, then the level's set-up
  };
  Clock::duration gameTime{};
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % kHeapFrames == 0) {
      state.PauseTiming();
      restart();
      state.ResumeTiming();
    }
    const auto t0 = Clock::now();
    game->frame();
    gameTime += Clock::now() - t0;
  }

  Clock::duration bareTime{};
  std::unique_ptr<BareHeap> bare;
  for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
    const auto inLevel = static_cast<int>(i % kHeapFrames);
    if (inLevel == 0) {
      restart();
      bare = std::make_unique<BareHeap>(game->world());
    }
    if (inLevel == kWallFrames) bare->removeWalls();
    const auto t0 = Clock::now();
    bare->step();
    bareTime += Clock::now() - t0;
  }
  reportAnchor(state, microsPerFrame(gameTime, state.iterations()), microsPerFrame(bareTime, state.iterations()),
               kHeapTargetUs);
}
BENCHMARK(BM_PuzzleLevel23HeapFrame)->Unit(benchmark::kMicrosecond);

void BM_PuzzleLevel23PlayFrame(benchmark::State& state) {
  auto game = puzzleGame();
  if (!atLevel(*game)) state.SkipWithError("the puzzle did not open at level 23");
  eng::World& world = game->world();
  const float start = world.time().time;
  const bool rested = game->runUntil([&] { return world.physics().awakeBodyCount() == 0; }, kMaxRestSeconds);
  if (!rested) state.SkipWithError("the heap did not come to rest");
  const float restSeconds = world.time().time - start;
  auto t0 = Clock::now();
  for (auto _ : state) game->frame();
  const double gameUs = microsPerFrame(Clock::now() - t0, state.iterations());

  // The same heap, at rest, in Bullet alone: it first sleeps by its own rules.
  BareHeap bare(world);
  for (float t = 0; t < kMaxRestSeconds && !bare.atRest(); t += kFrame) bare.step();
  t0 = Clock::now();
  for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) bare.step();
  reportAnchor(state, gameUs, microsPerFrame(Clock::now() - t0, state.iterations()), kPlayTargetUs);
  state.counters["rest_s"] = restSeconds;
}
BENCHMARK(BM_PuzzleLevel23PlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
