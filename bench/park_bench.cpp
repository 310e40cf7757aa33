// The park scene played headless, one whole frame of the game each
// (services, input, physics, contacts, components, routines, tweens),
// target < 0.5 ms per frame:
//   RideFrame: frames of rides, the seven machines in turn, each entered,
//     tapped when it asks and played until the joystick is back;
//   WalkFrame: a frame of the park with the character standing on the grass.
// Adverts never fill here, so no interstitial stops the clock.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/game_in_scene.h"
#include "control/character_setup.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "games/park/install.h"
#include "games/park/machine_base.h"
#include "shell/game.h"
#include "shell/scene_index.h"

namespace {

struct Machine {
  const char* name;
  int price;
};
constexpr Machine kMachines[] = {{"trampolineMachine", 0}, {"swingMachine", 3},  {"slideMachine", 5},
                                 {"horseMachine", 8},      {"trainMachine", 10}, {"poolMachine", 12},
                                 {"basketballMachine", 15}};

// A game on a memory store, in the park with every machine paid for.
std::unique_ptr<shell::Game> parkGame() {
  return bench::gameInScene({.install = park::install, .scene = shell::scene::park, .inMenu = [](eng::World& world) {
                               for (const Machine& m : kMachines) world.store().setInt(m.name, m.price);
                             }});
}

park::MachineBase* machineNamed(eng::World& world, const char* name) {
  eng::GameObject* o = world.findAnywhere(name);
  return o ? o->getComponent<park::MachineBase>() : nullptr;
}

// Puts the character into a machine's trigger.
void walkInto(eng::World& world, park::MachineBase& machine) {
  eng::GameObject* player = world.findAnywhere(control::kPlayerName);
  if (!player) return;
  eng::Vec3 inside = machine.transform().transformPoint(machine.gameObject().getComponent<eng::BoxCollider>()->center);
  inside.y = 0.15f;
  player->transform().setPosition(inside);
}

void BM_ParkRideFrame(benchmark::State& state) {
  auto game = parkGame();
  eng::World& world = game->world();
  for (const Machine& m : kMachines)
    if (!machineNamed(world, m.name)) state.SkipWithError("the park did not open with its seven machines");
  size_t next = 0;
  int64_t rides = 0;  // finished rides, to show the frames were frames of rides
  park::MachineBase* riding = nullptr;
  bool pressed = false;
  for (auto _ : state) {
    if (!riding || (riding->rideStep() == park::MachineBase::RideStep::Idle && !riding->isInputActive)) {
      state.PauseTiming();
      // The key offer after every fourth ride is closed at once.
      if (eng::GameObject* close = world.find("closeButton"))
        if (auto* button = close->getComponent<eng::Button>()) button->click();
      if (riding) ++rides;
      riding = machineNamed(world, kMachines[next++ % std::size(kMachines)].name);
      walkInto(world, *riding);
      state.ResumeTiming();
    }
    // A finger for one frame when the ride asks for its tap.
    const bool tap = riding->rideStep() == park::MachineBase::RideStep::WaitForTap && !pressed;
    world.input().setPointer(tap, {640.0f, 400.0f});
    pressed = tap;
    game->frame();
  }
  state.counters["target_ms"] = 0.5;
  state.counters["frames_per_ride"] =
      rides > 0 ? static_cast<double>(state.iterations()) / static_cast<double>(rides) : 0;
}
BENCHMARK(BM_ParkRideFrame)->Unit(benchmark::kMicrosecond);

void BM_ParkWalkFrame(benchmark::State& state) {
  auto game = parkGame();
  game->seconds(1.0f);
  for (auto _ : state) game->frame();
  state.counters["target_ms"] = 0.5;
}
BENCHMARK(BM_ParkWalkFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
