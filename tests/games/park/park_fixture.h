// The park scene, played headless from the main menu: the game is installed,
// the menu is up, and the second game button has opened scene 3. Helpers
// put the character into a machine's trigger, stop the tap-timing arrow at
// a chosen place with a press, and play rides to their end. Interstitial
// adverts (due every 45 s of game time) are closed as soon as they show,
// so long plays are not held up by them.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "control/character_setup.h"
#include "control/joystick_input.h"
#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/render/animator.h"
#include "engine/render/virtual_camera.h"
#include "engine/scene/world.h"
#include "engine/ui/joystick.h"
#include "games/park/install.h"
#include "games/park/machine_base.h"
#include "games/park/park_player_manager.h"
#include "games/park/park_rewarded_ad_manager.h"
#include "games/park/ride_machines.h"
#include "games/park/tap_timing.h"
#include "shell/ads_manager.h"
#include "shell/coin_manager.h"
#include "shell/scene_index.h"
#include "tests/shell/harness.h"

namespace park::testing {

// The machines by object name (also their saved keys), with their prices.
struct MachineCase {
  const char* name;
  int price;
};
inline const MachineCase kAllMachines[] = {
    {"trampolineMachine", 0}, {"swingMachine", 3}, {"slideMachine", 5},       {"horseMachine", 8},
    {"trainMachine", 10},     {"poolMachine", 12}, {"basketballMachine", 15},
};

class ParkTest : public shell::testing::GameTest {
 protected:
  void SetUp() override {
    install(world());
    toMenu();
  }
  void TearDown() override { shell::AdsManager::isGamePaused = false; }

  // Opens the park from the menu and plays into it.
  void openPark() {
    ASSERT_TRUE(press("StartButton2"));
    ASSERT_TRUE(runUntil([&] { return world().activeSceneIndex() == shell::scene::park; }, 5.0f));
    frames(3);
    ASSERT_NE(player().getComponent<ParkPlayerManager>(), nullptr);
  }
  // Saved counts equal to the prices: every machine opens unlocked.
  void unlockAllInStore() {
    for (const MachineCase& m : kAllMachines) store().setInt(m.name, m.price);
  }

  // One frame; an interstitial on screen is closed first.
  void frame() {
    if (game->ads().currentAdvert().kind == platform::AdvertKind::Interstitial) game->ads().endAdvertWithoutReward();
    game->frame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }
  bool runUntil(const std::function<bool()>& done, float maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds * 60.0f) && !done(); ++i) frame();
    return done();
  }
  double now() { return world().time().time; }

  shell::CoinManager& coins() { return *shell::CoinManager::Instance; }
  int keys() { return store().getInt(shell::CoinManager::key); }
  int gold() { return store().getInt(shell::CoinManager::coin); }
  void setKeys(int n) { coins().SetKey(n - keys()); }

  eng::GameObject& player() { return *world().findAnywhere(control::kPlayerName); }
  // An object by name, or "name/child/..." by the names below it.
  eng::GameObject& object(const std::string& path) {
    const size_t slash = path.find('/');
    eng::GameObject* o = world().findAnywhere(path.substr(0, slash));
    if (o && slash != std::string::npos) o = o->findChild(path.substr(slash + 1));
    if (!o) ADD_FAILURE() << "no object " << path;
    return *o;
  }
  MachineBase& machine(const std::string& name) { return *object(name).getComponent<MachineBase>(); }
  template <class T>
  T& machineOf(const std::string& name) {
    return *object(name).getComponent<T>();
  }
  std::string label(const std::string& name) {
    auto* text = machine(name).machineKeyText.get();
    auto* l = text ? text->getComponent<eng::TextLabel>() : nullptr;
    return l ? l->text : "<none>";
  }
  bool flag(const char* name) {
    auto* a = player().getComponent<eng::Animator>();
    return a && a->getBool(name);
  }
  eng::GameObject& panel() { return object(MachineBase::kTapTimingName); }
  eng::GameObject& arrow() { return *panel().child(0); }
  eng::Joystick& joystick() { return *world().findAnywhere("joystick")->getComponent<eng::Joystick>(); }
  bool joystickShown() { return world().findAnywhere("joystick")->activeInHierarchy(); }
  eng::VirtualCamera& rig() { return *object(MachineBase::kCameraName).getComponent<eng::VirtualCamera>(); }

  // Puts the character somewhere at once (its body follows at the next step).
  void teleport(eng::Vec3 position) {
    player().transform().setPosition(position);
    if (auto* body = player().getComponent<eng::RigidBody>()) body->setVelocity(eng::Vec3{0.0f});
  }
  // Open grass near the start, inside no trigger.
  void stepAway() {
    teleport({40.0f, 0.15f, -8.0f});
    frames(2);
  }
  // The centre of a machine's trigger volume, on the ground.
  eng::Vec3 inside(const std::string& name) {
    eng::GameObject& m = object(name);
    const auto* trigger = m.getComponent<eng::BoxCollider>();
    eng::Vec3 p = m.transform().transformPoint(trigger->center);
    p.y = 0.15f;
    return p;
  }
  // Walks the character into a machine's trigger (a new entry) and plays
  // the frame of the contact.
  void enter(const std::string& name) {
    stepAway();
    teleport(inside(name));
    frames(1);
  }

  // Plays until the machine waits for its tap.
  void waitForTap(const std::string& name) {
    ASSERT_TRUE(runUntil([&] { return machine(name).rideStep() == MachineBase::RideStep::WaitForTap; }, 15.0f))
        << name << " never asked for the tap";
  }
  // A finger lands while the arrow stands at local x (the press is read
  // before the arrow's tween moves it on).
  void tapAt(float x) {
    eng::Vec3 p = arrow().transform().localPosition();
    p.x = x;
    arrow().transform().setLocalPosition(p);
    world().input().setPointer(true, {640.0f, 400.0f});
    frame();
    world().input().setPointer(false, {640.0f, 400.0f});
    frame();
  }
  void tap(bool good) { tapAt(good ? 0.0f : TapTiming::kSweepTo); }
  // Plays until the machine is idle again (the joystick is back).
  void rideToEnd(const std::string& name) {
    ASSERT_TRUE(runUntil([&] { return machine(name).rideStep() == MachineBase::RideStep::Idle; }, 20.0f))
        << name << " never finished its ride";
  }
  // A whole ride of an unlocked machine: in, the tap, out.
  void ride(const std::string& name, bool good = true) {
    enter(name);
    waitForTap(name);
    tap(good);
    rideToEnd(name);
  }
};

// Counts the raises of a channel without arguments, with their game times.
struct Count {
  std::vector<double> times;
  eng::Subscription subscription;
  Count(eng::Channel<>& channel, eng::World& world) {
    subscription = channel.join([this, &world] { times.push_back(world.time().time); });
  }
  size_t n() const { return times.size(); }
};

// Records the values of a one-argument channel with their game times.
template <class T>
struct Recorder {
  std::vector<T> values;
  std::vector<double> times;
  eng::Subscription subscription;
  Recorder(eng::Channel<T>& channel, eng::World& world) {
    subscription = channel.join([this, &world](T v) {
      values.push_back(v);
      times.push_back(world.time().time);
    });
  }
};

}  // namespace park::testing
