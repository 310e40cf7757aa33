// The park as built: every picture it shows exists, the character is set up
// once per visit, each machine shows its price, and the layout keeps every
// enter area and every walk back clear of the machines' trigger volumes (a
// character put or walking there must not start a ride by itself).
#include <algorithm>

#include "control/player_joystick_movement.h"
#include "games/park/park_animation_manager.h"
#include "tests/games/park/park_fixture.h"

namespace park::testing {
namespace {

class SceneTest : public ParkTest {
 protected:
  struct Box {
    eng::Vec3 min, max;
    bool containsXz(eng::Vec3 p, float margin) const {
      return p.x > min.x - margin && p.x < max.x + margin && p.z > min.z - margin && p.z < max.z + margin;
    }
  };
  Box triggerOf(const std::string& name) {
    eng::GameObject& m = object(name);
    const auto* t = m.getComponent<eng::BoxCollider>();
    const eng::Vec3 c = m.transform().transformPoint(t->center);
    return {c - t->size * 0.5f, c + t->size * 0.5f};
  }
  // Where each ride leaves the character before its walk back.
  eng::Vec3 rideEnd(const std::string& name) {
    if (name == "poolMachine") return PoolMachine::kSwimOut;
    if (name == "slideMachine") return machine(name).machineExitPosition;
    return machine(name).machineEnterPosition;
  }
};

// Half the character's box on the ground (1.3 x 0.975 at scale 13, any heading), and some room.
constexpr float kCharacterReach = 0.85f + 0.5f;

TEST_F(SceneTest, EveryPictureTheParkShowsIsRegistered) {
  openPark();
  EXPECT_EQ(shell::testing::unregisteredSprites(world()), std::vector<std::string>{});
  panel().setActive(true);
  EXPECT_EQ(shell::testing::unregisteredSprites(world()), std::vector<std::string>{});
  panel().setActive(false);
}

TEST_F(SceneTest, EnterAreasAndWalksBackStayClearOfEveryTrigger) {
  openPark();
  for (const MachineCase& a : kAllMachines) {
    SCOPED_TRACE(a.name);
    MachineBase& m = machine(a.name);
    EXPECT_TRUE(triggerOf(a.name).containsXz(m.machineEnterPosition, 0.0f)) << "mounted inside its own trigger";
    for (const MachineCase& b : kAllMachines) {
      SCOPED_TRACE(std::string("against ") + b.name);
      const Box other = triggerOf(b.name);
      EXPECT_FALSE(other.containsXz(m.enterAreaPosition, kCharacterReach));
      if (b.name == a.name) continue;
      const eng::Vec3 from = rideEnd(a.name), to = m.enterAreaPosition;
      for (int i = 0; i <= 50; ++i) {
        const eng::Vec3 p = from + (to - from) * (static_cast<float>(i) / 50.0f);
        EXPECT_FALSE(other.containsXz(p, kCharacterReach)) << "the walk back passes at " << p.x << ", " << p.z;
      }
    }
  }
}

TEST_F(SceneTest, EachMachineShowsItsPriceAndItsLock) {
  store().setInt("horseMachine", 3);
  openPark();
  for (const MachineCase& c : kAllMachines) {
    SCOPED_TRACE(c.name);
    const int paid = std::string(c.name) == "horseMachine" ? 3 : 0;
    EXPECT_EQ(label(c.name), std::to_string(paid) + "/" + std::to_string(c.price));
    EXPECT_EQ(machine(c.name).machineKeyTotal, c.price);
    EXPECT_EQ(object(c.name).child(0)->activeSelf(), c.price > 0) << "only the free trampoline opens unlocked";
  }
}

// A child who walks up to a locked machine, and a step into it, sees its
// padlock and its price on the screen, clear of the HUD's buttons and
// counters.
TEST_F(SceneTest, EveryLockedMachineShowsItsLockAndPriceClearOfTheHud) {
  openPark();
  const eng::Screen& screen = world().screen();
  for (const MachineCase& c : kAllMachines) {
    if (c.price == 0) continue;
    SCOPED_TRACE(c.name);
    MachineBase& m = machine(c.name);
    eng::GameObject& lock = *object(c.name).child(0);
    ASSERT_TRUE(lock.activeSelf());
    // From the enter area, and a step in past the gate towards the middle.
    const eng::Vec3 area = m.enterAreaPosition;
    eng::Vec3 gate = object(std::string(c.name) + "/lock/padlock").transform().position();
    gate.y = area.y;
    const eng::Vec3 middle = inside(c.name);
    const eng::Vec3 step = gate + glm::normalize(middle - gate) * 1.5f;
    for (const eng::Vec3& at : {area, step}) {
      SCOPED_TRACE(at == area ? "from the enter area" : "a step inside");
      teleport(at);
      seconds(1.5);  // the camera has followed
      std::vector<eng::Vec3> seen;
      const eng::Transform& body = object(std::string(c.name) + "/lock/padlock/lockBody").transform();
      const eng::Transform& board = object(std::string(c.name) + "/lock/priceBoard").transform();
      for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f}) {
          seen.push_back(body.transformPoint({x, y, 0.0f}));
          seen.push_back(board.transformPoint({x * 4.4f, y * 1.8f, 0.0f}));
        }
      for (const eng::Vec3& p : seen) {
        const auto s = world().mainCamera()->worldToScreenPoint(p);
        ASSERT_TRUE(s.has_value());
        EXPECT_TRUE(s->x >= 0 && s->y >= 0 && s->x <= static_cast<float>(screen.width) &&
                    s->y <= static_cast<float>(screen.height))
            << "off the screen at " << s->x << ", " << s->y;
        for (const char* hud : {"homeButton", "coinObject", "keyObject", "muteButton"}) {
          const eng::Rect r = world().find(hud)->getComponent<eng::RectTransform>()->screenRect();
          EXPECT_FALSE(s->x >= r.x && s->x <= r.x + r.width && s->y >= r.y && s->y <= r.y + r.height)
              << "under " << hud << " at " << s->x << ", " << s->y;
        }
      }
    }
  }
}

// A locked horse and train are shown without the part a child would ride,
// behind their closed gates; paying their price brings it.
TEST_F(SceneTest, ALockedRideShowsClosedUntilItIsPaid) {
  openPark();
  for (const auto& [name, ride] : {std::pair{"horseMachine", "horse"}, std::pair{"trainMachine", "train"}}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(object(std::string(name) + "/lock").activeSelf());
    EXPECT_FALSE(object(std::string(name) + "/" + ride).activeSelf());
    setKeys(machine(name).machineKeyTotal);
    enter(name);
    seconds(0.2 * machine(name).machineKeyTotal);
    ASSERT_FALSE(machine(name).isLocked());
    EXPECT_TRUE(object(std::string(name) + "/" + ride).activeSelf());
    EXPECT_FALSE(object(std::string(name) + "/lock").activeSelf());
  }
}

TEST_F(SceneTest, TheCharacterIsSetUpOncePerVisit) {
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    openPark();
    eng::GameObject& p = player();
    EXPECT_LT(glm::length(p.transform().position() - eng::Vec3{0, 0.15f, 0}), 0.3f);
    EXPECT_EQ(p.getComponents<control::JoystickInput>().size(), 1u);
    EXPECT_EQ(p.getComponents<control::PlayerJoystickMovement>().size(), 1u);
    EXPECT_EQ(p.getComponents<ParkPlayerManager>().size(), 1u);
    EXPECT_EQ(p.getComponents<ParkRewardedAdManager>().size(), 1u);
    EXPECT_EQ(p.getComponents<ParkAnimationManager>().size(), 1u);
    EXPECT_EQ(p.getComponent<eng::Animator>()->controllerPath(), "Animator/kv_child_animator_park");
    EXPECT_EQ(rig().follow.get(), &p);
    EXPECT_LT(glm::length(rig().followOffset - MachineBase::kDefaultExitPosition), 1e-4f);
    EXPECT_TRUE(joystickShown());
    EXPECT_TRUE(shown("keyObject"));
    ASSERT_TRUE(press("homeButton"));
    frames(3);
  }
}

TEST_F(SceneTest, WalkingWithTheJoystickIntoAMachineStartsItsRide) {
  openPark();
  // The trampoline lies ahead and to the right of the start.
  joystick().hold(eng::Vec2{0.55f, 1.0f});
  world().input().setPointer(true, {640, 230});
  ASSERT_TRUE(runUntil([&] { return machine("trampolineMachine").rideStep() != MachineBase::RideStep::Idle; }, 3.0f));
  joystick().hold(std::nullopt);
  world().input().setPointer(false, {640, 230});
  EXPECT_FALSE(joystickShown());
  waitForTap("trampolineMachine");
  EXPECT_LT(glm::length(player().transform().position() - machine("trampolineMachine").machineEnterPosition), 1e-3f);
}

}  // namespace
}  // namespace park::testing
