// The park as a child sees it: the real park scene drawn offscreen. Each ride
// machine shows in its own colours with the child on it, the tap bar shows
// its green zone and a sweeping arrow clear of the HUD's buttons, and the key
// burst flies over the HUD at the end of a ride.
#ifdef KIVORA_HAS_PARK

#include <functional>

#include "control/character_setup.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui.h"
#include "games/park/install.h"
#include "games/park/machine_base.h"
#include "games/park/ride_machines.h"
#include "tests/window/frame_view.h"

namespace window::testing {
using eng::Rect;
using eng::Vec3;
using park::MachineBase;
namespace {

const struct {
  const char* name;
  int price;
} kMachines[] = {{"trampolineMachine", 0}, {"swingMachine", 3}, {"slideMachine", 5},      {"horseMachine", 8},
                 {"trainMachine", 10},     {"poolMachine", 12}, {"basketballMachine", 15}};

class ParkPictureTest : public WindowGameTest {
 protected:
  void SetUp() override {
    WindowGameTest::SetUp();
    park::install(world());
    toMenu();
    if (paidInFull)
      for (const auto& m : kMachines) store().setInt(m.name, m.price);
    ASSERT_TRUE(press("StartButton2"));
    ASSERT_TRUE(game->runUntil([&] { return world().activeSceneIndex() == 3; }, 5.0f));
    game->frames(10);
  }
  bool paidInFull = true;  // every machine opens unlocked
  GameObject& player() { return *world().findAnywhere(control::kPlayerName); }
  MachineBase& machine(const char* name) { return *find(name)->getComponent<MachineBase>(); }
  // Into a machine's trigger, and on until it asks for the tap and the
  // camera has come round to the ride's view.
  void rideUntilTap(const char* name) {
    GameObject& m = *find(name);
    Vec3 inside = m.transform().transformPoint(m.getComponent<eng::BoxCollider>()->center);
    inside.y = 0.15f;
    player().transform().setPosition(inside);
    ASSERT_TRUE(game->runUntil([&] { return machine(name).rideStep() == MachineBase::RideStep::WaitForTap; }, 10.0f));
    game->seconds(MachineBase::kCameraBlendSeconds + 0.1f);
  }
  void tapNow() {
    world().input().setPointer(true, {640, 400});
    game->frame();
    world().input().setPointer(false, {640, 400});
    game->frame();
  }
  // Where a world point shows on screen (off screen: far outside).
  eng::Vec2 onScreen(Vec3 p) {
    const auto s = world().mainCamera()->worldToScreenPoint(p);
    return s ? eng::Vec2{s->x, s->y} : eng::Vec2{-1e4f, -1e4f};
  }
  // Pixels of a square around a screen point that are a lit shade of `colour`.
  int shadesAround(eng::Vec2 p, Rgb colour, float half = 6) {
    int n = 0;
    for (float y = p.y - half; y <= p.y + half; ++y)
      for (float x = p.x - half; x <= p.x + half; ++x)
        if (shadeOf(at({x, y}), colour)) ++n;
    return n;
  }
  Rgb colourOf(const std::string& path) {
    GameObject* o = find(path.substr(0, path.find('/')).c_str());
    if (o && path.find('/') != std::string::npos) o = o->findChild(path.substr(path.find('/') + 1));
    auto* r = o ? o->getComponent<eng::MeshRenderer>() : nullptr;
    return r ? rgbOf(r->material()->color) : Rgb{};
  }
  static bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  }
};

// Each machine in its ride's view: one of its parts where it stands, and the
// child's head (skin or hair) on it.
struct Look {
  const char* machine;
  const char* part;  // an object path whose colour is looked for
  Vec3 at;           // a world point on that part, in view during the ride
};
const Look kLooks[] = {
    {"trampolineMachine", "trampolineMachine/bed", {13.8f, 0.85f, 12.5f}},
    {"swingMachine", "swingMachine/topBar", {-5.0f, 7.0f, 16.0f}},
    {"slideMachine", "slideMachine/roof/top", {-21.3f, 10.6f, 22.15f}},
    {"horseMachine", "horseMachine/horse/head", {24.8f, 4.5f, 33.5f}},
    {"trainMachine", "trainMachine/train/engine/boiler", {-3.3f, 1.7f, 44.1f}},
    {"poolMachine", "poolMachine/water", {-61.0f, 1.2f, 93.0f}},
    {"basketballMachine", "basketballMachine/basketballToy/backboard", {55.0f, 6.6f, 90.9f}},
};

class MachinePictureTest : public ParkPictureTest, public ::testing::WithParamInterface<Look> {};

TEST_P(MachinePictureTest, ShowsInItsColoursWithTheChildOnIt) {
  const Look& look = GetParam();
  const Rgb skin = rgbOf(eng::Color::rgb(0xffcc80)), hair = rgbOf(eng::Color::rgb(0x6d4c41));
  rideUntilTap(look.machine);
  shot(std::string("park-") + look.machine);
  const Rgb colour = colourOf(look.part);
  const eng::Vec2 part = onScreen(look.at);
  EXPECT_GT(shadesAround(part, colour), 60)
      << look.part << " at " << part.x << ", " << part.y << ": " << at(part) << " vs " << colour;
  const eng::Vec2 head = onScreen(player().transform().position() + Vec3{0, 2.55f, 0});
  EXPECT_GT(shadesAround(head, skin, 8) + shadesAround(head, hair, 8), 40)
      << "the child at " << head.x << ", " << head.y << ": " << at(head);
}

INSTANTIATE_TEST_SUITE_P(Machines, MachinePictureTest, ::testing::ValuesIn(kLooks),
                         [](const auto& test) { return std::string(test.param.machine); });

TEST_F(ParkPictureTest, TheTapBarShowsItsGreenZoneAndTheArrowSweepsAboveIt) {
  rideUntilTap("trampolineMachine");
  shot("park-tap-bar");
  const Rect bar = rectOf("tapBar"), good = rectOf("goodZone");
  const Rgb green = rgbOf(eng::Color::rgb(0x43a047)), orange = rgbOf(eng::Color::rgb(0xff8a65));
  // The green zone beside its star, and the bar outside it.
  EXPECT_GT(share(frame, {good.x + 6, good.y + 12, 30, good.height - 24}, green, 20), 0.9);
  EXPECT_GT(share(frame, {bar.x + 20, bar.y + 12, 60, bar.height - 24}, orange, 20), 0.9);
  EXPECT_GT(share(frame, {bar.x + bar.width - 80, bar.y + 12, 60, bar.height - 24}, orange, 20), 0.9);

  // The arrow's picture is where the arrow is, frame after frame, and it
  // sweeps along the bar (half a sweep in 0.75 s).
  const Rgb arrowOrange = rgbOf(eng::Color::rgb(0xff9800));
  float left = 1e9f, right = -1e9f;
  for (int i = 0; i < 10; ++i) {
    game->frames(5);
    shot("park-tap-bar-" + std::to_string(i));
    const Rect a = rectOf("arrow");
    EXPECT_GT(
        share(frame, {a.x + a.width * 0.3f, a.y + a.height * 0.55f, a.width * 0.4f, a.height * 0.3f}, arrowOrange, 40),
        0.3)
        << "frame " << i * 5;
    left = std::min(left, a.center().x);
    right = std::max(right, a.center().x);
  }
  EXPECT_GT(right - left, 250.0f) << "the arrow sweeps";
  EXPECT_GE(left, bar.x - 1);
  EXPECT_LE(right, bar.x + bar.width + 1);

  const Rect panel = rectOf("tapTiming");
  for (const char* hud : {"homeButton", "coinObject", "keyObject", "muteButton"}) {
    SCOPED_TRACE(hud);
    ASSERT_GT(rectOf(hud).width, 0.0f);
    EXPECT_FALSE(overlap(panel, rectOf(hud))) << "the tap bar covers no HUD button or counter";
  }
}

TEST_F(ParkPictureTest, TheKeyBurstFliesOverTheHudWhenARideEnds) {
  const Rgb gold = rgbOf(eng::Color::rgb(0xffc107));
  const Rect middle{440, 160, 400, 400};
  rideUntilTap("trampolineMachine");
  tapNow();
  game->frames(5);
  shot("park-before-burst");
  const int before = count(frame, middle, gold, 40);
  int exits = 0;
  eng::Subscription s = MachineBase::OnGoldSound.join([&] { ++exits; });
  ASSERT_TRUE(game->runUntil([&] { return exits == 1; }, 5.0f));
  game->frames(12);
  shot("park-key-burst");
  EXPECT_GT(count(frame, middle, gold, 40), before + 300) << "golden dots round the middle of the screen";
}

// A fresh park: every machine but the free trampoline is locked. Walking up
// to one, the child sees its closed gate with the golden padlock and the
// price board beside it, on the screen and clear of the HUD.
class LockedParkPictureTest : public ParkPictureTest, public ::testing::WithParamInterface<const char*> {
 protected:
  LockedParkPictureTest() { paidInFull = false; }
};

TEST_P(LockedParkPictureTest, ALockedMachineShowsItsPadlockAndPriceFromItsEnterArea) {
  const char* name = GetParam();
  player().transform().setPosition(machine(name).enterAreaPosition);
  game->seconds(1.5f);
  shot(std::string("park-lock-") + name);
  const Rgb gold = rgbOf(eng::Color::rgb(0xffc107)), red = rgbOf(eng::Color::rgb(0xe53935));
  const eng::Vec2 padlock = onScreen(find(name)->findDescendant("lockBody")->transform().position());
  EXPECT_GT(shadesAround(padlock, gold, 8), 30) << "the padlock at " << padlock.x << ", " << padlock.y;
  EXPECT_GT(shadesAround(padlock + eng::Vec2{0, 14}, red, 20) + shadesAround(padlock + eng::Vec2{0, 14}, gold, 20), 60)
      << "the gate's bar above it";
  const eng::Vec2 board = onScreen(find(name)->findDescendant("priceBoard")->transform().position());
  EXPECT_GT(count(frame, {board.x - 60, board.y - 18, 120, 36}, {255, 255, 255}, 30), 600)
      << "the price board at " << board.x << ", " << board.y;
  for (const char* hud : {"homeButton", "coinObject", "keyObject", "muteButton"}) {
    const Rect r = rectOf(hud);
    EXPECT_FALSE(overlap(r, {board.x - 110, board.y - 45, 220, 90})) << "the price is under " << hud;
  }
}

INSTANTIATE_TEST_SUITE_P(Machines, LockedParkPictureTest,
                         ::testing::Values("swingMachine", "slideMachine", "horseMachine", "trainMachine",
                                           "poolMachine", "basketballMachine"),
                         [](const auto& test) { return std::string(test.param); });

// The first time in the park an arrow beside the child points the way to
// the free trampoline.
TEST_F(LockedParkPictureTest, AFirstVisitShowsTheWayToTheFreeRide) {
  game->frames(2);
  shot("park-first-visit");
  const Rgb amber = rgbOf(eng::Color::rgb(0xffb300));
  const eng::Vec2 arrow = onScreen(find("guideArrow")->transform().position());
  EXPECT_GT(shadesAround(arrow, amber, 12), 150) << "the arrow at " << arrow.x << ", " << arrow.y;
  const eng::Vec2 child = onScreen(player().transform().position());
  const eng::Vec2 ride = onScreen(find("trampolineMachine")->transform().position());
  EXPECT_GT(glm::dot(glm::normalize(arrow - child), glm::normalize(ride - child)), 0.9f) << "towards the trampoline";
}

}  // namespace
}  // namespace window::testing

#endif
