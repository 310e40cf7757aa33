// The seven rides: each takes the character over, mounts it, asks for the
// tap, plays its ride and brings the character back to its enter area, where
// the joystick returns one frame after the arrival; the basketball's two
// throws, the train's full circle, the horse's own animation, the pool's
// splash; and a ride cut off by the home button at any moment.
#include "engine/tween/tween.h"
#include "shell/ui_manager.h"
#include "tests/games/park/park_fixture.h"

namespace park::testing {
namespace {

// One row per machine drives both the shared ride test and the home button test. A ride goes from
// the contact through the approach, a wait for the tap, the ride itself and the walk back, and the
// tests follow it by rideStep() and by channels: OnGoldSound marks the exit,
// OnMachineCollisionEnter carries true at the take-over and false at the release. The times here
// run from the tap to the exit and leave out the walk back. The tests for single machines add what
// only that ride does, such as moving the ball or turning the train.
struct RideCase {
  const char* name;
  double tapToExit;          // seconds from the tap to Exit()
  const char* waitFlag;      // set while the ride waits for its tap (nullptr: none of its own)
  const char* rideFlag;      // set right after the tap
  eng::Channel<>* sound;     // the ride's own channel
  const eng::Vec3* waitsAt;  // where it waits for the tap (nullptr: machineEnterPosition)
};

// The slide names one flag twice because the character sits both before and after the tap. The
// pool and the trampoline set no flag of their own while waiting. The pool and the slide wait
// somewhere other than machineEnterPosition, so they give the place.
const RideCase kRides[] = {
    {"basketballMachine", 1.8, "isBasketDrible", "isBasketThrow", &BasketballMachine::OnBasketballSound, nullptr},
    {"horseMachine", 1.2, "isMounting", "isMountingYell", &HorseMachine::OnHorseSound, nullptr},
    {"poolMachine", 4.0, nullptr, "isBackFlip", &PoolMachine::OnPoolHit, &PoolMachine::kBoardEnd},
    {"slideMachine", 1.0, "isSitting", "isSitting", &SlideMachine::OnSlideSound, &SlideMachine::kSlideStart},
    {"swingMachine", 2.6, "isSwingUp", "isSwingSit", &SwingMachine::OnSwingSound, nullptr},
    {"trainMachine", 4.0, "isTrainUp", "isTrainYell", &TrainMachine::OnTrainSound, nullptr},
    {"trampolineMachine", 1.8, nullptr, "isJump", &TrampolineMachine::OnJumpSound, nullptr},
};

// Each wait and tween of a chain ends on a whole frame.
constexpr double kChainSlack = 6.0 / 60.0;

class RideTest : public ParkTest {
 protected:
  // Unlocking has to come before openPark(): with a locked machine the contact would begin a
  // payment and no ride.
  void SetUp() override {
    ParkTest::SetUp();
    unlockAllInStore();
    openPark();
  }
  // The character's parent whenever no ride holds it; a ride may hang it under a moving part and
  // has to put it back here.
  eng::GameObject* persistentRoot() { return world().findAnywhere("kivora_root"); }
  eng::RigidBody& body() { return *player().getComponent<eng::RigidBody>(); }
  // Goes through the animator's whole set of bools and not a fixed list, so a flag left on by any
  // ride is found, isLocked included.
  bool anyRideFlag() {
    for (const auto& [name, value] : player().getComponent<eng::Animator>()->bools())
      if (value) return true;
    return false;
  }
};

class EachRide : public RideTest, public ::testing::WithParamInterface<std::tuple<RideCase, bool>> {};

TEST_P(EachRide, TakesTheCharacterOverAndBringsItBackToItsEnterArea) {
  const auto [c, good] = GetParam();
  MachineBase& m = machine(c.name);
  // The listeners are in place before the contact, because the take-over is raised during enter()
  // and would be missed otherwise.
  Count exits(MachineBase::OnGoldSound, world()), own(*c.sound, world());
  Recorder<bool> takeOver(MachineBase::OnMachineCollisionEnter, world());

  enter(c.name);
  EXPECT_EQ(takeOver.values, std::vector<bool>{true});
  EXPECT_FALSE(joystickShown());
  EXPECT_TRUE(body().isKinematic) << "the ride moves the body, not gravity";
  waitForTap(c.name);
  EXPECT_TRUE(flag("isLocked"));
  if (c.waitFlag) {
    EXPECT_TRUE(flag(c.waitFlag));
  }
  // Falls back to the machine's own position for the rides whose row gives no other place.
  const eng::Vec3 mounted = c.waitsAt ? *c.waitsAt : m.machineEnterPosition;
  EXPECT_LT(glm::length(player().transform().position() - mounted), 1e-3f) << "mounted on the machine";
  // The camera glides to its new offset, so the offset is compared only after the blend time.
  seconds(MachineBase::kCameraBlendSeconds);
  EXPECT_LT(glm::length(rig().followOffset - m.enterCameraPosition), 1e-3f);

  const int before = gold();
  const double tapped = now();
  tap(good);
  // A missed tap still pays, half as much as a good one. The gold is counted when tap() returns,
  // long before the ride ends.
  EXPECT_EQ(gold() - before, good ? 60 : 30);
  EXPECT_TRUE(flag(c.rideFlag));

  ASSERT_TRUE(runUntil([&] { return exits.n() == 1; }, 10.0f));
  const double exited = now();
  // The slack is 0.1 s, so the basketball's 1.8 s may come out between 1.7 and 1.9 s. Both taps
  // use the same row, which is how a miss is held to the same length.
  EXPECT_NEAR(exited - tapped, c.tapToExit, kChainSlack) << "the same ride on a good and on a missed tap";
  EXPECT_EQ(own.n(), 1u);

  // The walk back: 2 s, then the joystick on the next frame, not before.
  ASSERT_TRUE(runUntil([&] { return m.rideStep() == MachineBase::RideStep::Ended; }, 5.0f));
  EXPECT_NEAR(now() - exited, MachineBase::kWalkOutSeconds, 2.0 / 60.0);
  EXPECT_FALSE(joystickShown()) << "not on the frame the character arrives";
  // Still one value: the false that gives control back must not be raised on the arrival frame,
  // only on the next one.
  EXPECT_EQ(takeOver.values.size(), 1u);
  frame();
  EXPECT_TRUE(joystickShown());
  EXPECT_EQ(takeOver.values, (std::vector<bool>{true, false}));
  EXPECT_EQ(m.rideStep(), MachineBase::RideStep::Idle);

  EXPECT_LT(glm::length(player().transform().position() - m.enterAreaPosition), 0.05f);
  EXPECT_EQ(player().parent(), persistentRoot()) << "unparented back under the persistent root";
  // By now the rides' poses and the lock have to be cleared; one flag left on would keep the
  // character in a ride's pose while it walks.
  EXPECT_FALSE(anyRideFlag());
  EXPECT_TRUE(player().getComponent<eng::BoxCollider>()->enabled());
  EXPECT_TRUE(object(c.name).getComponent<eng::BoxCollider>()->enabled());
  EXPECT_FALSE(body().isKinematic);
  EXPECT_TRUE(body().useGravity);
  seconds(MachineBase::kCameraBlendSeconds);
  // exitPosition is compared with the camera's follow offset, so it is an offset for the camera
  // and not a place in the park. enterAreaPosition is where the character ends up.
  EXPECT_LT(glm::length(rig().followOffset - m.exitPosition), 1e-3f);

  // Standing just outside, nothing starts again until the child walks in.
  seconds(1.0);
  EXPECT_EQ(takeOver.values.size(), 2u);
  EXPECT_TRUE(joystickShown());
}

// Seven machines times two taps give 14 tests, with names such as slideMachineGood and
// slideMachineMissed.
INSTANTIATE_TEST_SUITE_P(Rides, EachRide, ::testing::Combine(::testing::ValuesIn(kRides), ::testing::Bool()),
                         [](const auto& test) {
                           return std::string(std::get<0>(test.param).name) +
                                  (std::get<1>(test.param) ? "Good" : "Missed");
                         });

struct Throw {
  bool good;
  eng::Vec3 lands;
};

class BasketballTest : public RideTest, public ::testing::WithParamInterface<Throw> {};

TEST_P(BasketballTest, TheBallFliesToOneOfTwoPlacesAndComesBackToTheToy) {
  const Throw c = GetParam();
  auto& hoop = machineOf<BasketballMachine>("basketballMachine");
  // Taken before the ride and kept throughout: the ball changes parent three times, from toy to
  // hand to none and back, but stays the same object.
  eng::GameObject& ball = *hoop.ball.get();
  enter("basketballMachine");
  waitForTap("basketballMachine");
  EXPECT_EQ(ball.parent(), hoop.playerRightHand.get()) << "dribbled in the right hand";
  EXPECT_TRUE(hoop.playerRightHand->isDescendantOf(player()));
  tap(c.good);
  // Adds up to about 1.73 s, after the ball has landed and before the exit at 1.8 s. In that short
  // window it has no parent, so its world position can be compared with the target.
  seconds(0.5 + 1.2 + 2.0 / 60.0);
  EXPECT_EQ(ball.parent(), nullptr);
  EXPECT_LT(glm::length(ball.transform().position() - c.lands), 1e-3f);
  rideToEnd("basketballMachine");
  EXPECT_EQ(ball.parent(), hoop.basketballToy.get());
  // Checked in the toy's own space, so the result does not depend on where the toy stands in the
  // park.
  EXPECT_LT(glm::length(ball.transform().localPosition() - BasketballMachine::kBallOnToy), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Throws, BasketballTest,
                         ::testing::Values(Throw{true, BasketballMachine::kGoodTarget},
                                           Throw{false, BasketballMachine::kMissedTarget}),
                         [](const auto& test) { return std::string(test.param.good ? "Good" : "Missed"); });

TEST_F(RideTest, TheTrainRunsOneFullCircleAndStopsWhereItBegan) {
  eng::GameObject& train = *object("trainMachine").child(TrainMachine::kTrainChild);
  const eng::Quat start = train.transform().rotation();
  enter("trainMachine");
  waitForTap("trainMachine");
  EXPECT_FALSE(player().getComponent<eng::BoxCollider>()->enabled()) << "off while aboard";
  EXPECT_FALSE(body().useGravity);
  tap(true);
  // The character is hung under the train after the tap, so one frame passes before its parent is
  // checked.
  frames(1);
  EXPECT_EQ(player().parent(), &train);
  const eng::Vec3 boarded = player().transform().position();
  // One second into a ride of about four the train is well away from its start, which shows that
  // it really moves; the check of the end rotation alone would also pass for a train that stood
  // still.
  seconds(1.0);
  const float away = glm::length(player().transform().position() - boarded);
  EXPECT_GT(away, 5.0f) << "the character rides round with the train";
  // No tween left on the train means that the circle is done, whatever the character is doing by
  // then.
  ASSERT_TRUE(runUntil([&] { return world().tweens().activeCountOf(train) == 0; }, 5.0f));
  // A quaternion and its negative are the same rotation, and a full turn can end on either, hence
  // the absolute value. A dot of 0.99999 allows about half a degree of error.
  EXPECT_GT(std::abs(glm::dot(train.transform().rotation(), start)), 0.99999f);
  rideToEnd("trainMachine");
  EXPECT_TRUE(player().getComponent<eng::BoxCollider>()->enabled());
}

TEST_F(RideTest, TheHorsePlaysItsOwnAnimationAtTheTap) {
  auto* horse = object("horseMachine").child(HorseMachine::kHorseChild)->getComponent<eng::Animator>();
  ASSERT_NE(horse, nullptr);
  enter("horseMachine");
  waitForTap("horseMachine");
  EXPECT_EQ(player().parent(), object("horseMachine").child(HorseMachine::kHorseChild)->child(0)) << "in the saddle";
  const eng::Vec3 seated = player().transform().position();
  // Waits on purpose without tapping: gravity or a collision would have moved the character by
  // now.
  seconds(0.5);
  EXPECT_LT(glm::length(player().transform().position() - seated), 1e-3f) << "nothing pulls it off the saddle";
  // Shows that mounting does not start the animation, so the count of 1 below belongs to the tap.
  EXPECT_EQ(horse->playCount(HorseMachine::kHorseState), 0);
  tap(true);
  EXPECT_EQ(horse->playCount(HorseMachine::kHorseState), 1);
  EXPECT_EQ(horse->currentState(), HorseMachine::kHorseState);
  rideToEnd("horseMachine");
}

TEST_F(RideTest, ThePoolSplashesWhereTheCharacterLandsAndKeepsItsTriggerOffUntilTheEnd) {
  auto* splash = object("poolParticle").getComponent<eng::ParticleSystem>();
  auto* own = object("poolMachine").getComponent<eng::BoxCollider>();
  Count hits(PoolMachine::OnPoolHit, world());
  enter("poolMachine");
  // The pool's own trigger goes off with the contact, because the ride moves the character through
  // the pool's area and would touch it again.
  EXPECT_FALSE(own->enabled());
  waitForTap("poolMachine");
  EXPECT_LT(glm::length(player().transform().position() - PoolMachine::kBoardEnd), 1e-3f) << "at the board's end";
  tap(true);
  // Stops on the very frame of the hit, so the splash, the landing place and the swimming flag are
  // all checked at the moment of contact with the water.
  ASSERT_TRUE(runUntil([&] { return hits.n() == 1; }, 3.0f));
  EXPECT_TRUE(splash->isPlaying());
  EXPECT_LT(glm::length(player().transform().position() - PoolMachine::kLanding), 1e-3f);
  EXPECT_TRUE(flag("isSwim"));
  ASSERT_TRUE(runUntil([&] { return machine("poolMachine").rideStep() == MachineBase::RideStep::Ended; }, 8.0f));
  // Back on at the arrival already, one frame before the joystick, so that the next walk into the
  // pool is noticed.
  EXPECT_TRUE(own->enabled());
  EXPECT_TRUE(player().getComponent<eng::BoxCollider>()->enabled()) << "the pool never switches the character's off";
}

TEST_F(RideTest, TheSwingSeatSwingsBothWaysWithTheCharacterOnIt) {
  eng::GameObject& seat = *object("swingMachine").child(SwingMachine::kFrameChild)->child(SwingMachine::kSeatChild);
  enter("swingMachine");
  waitForTap("swingMachine");
  EXPECT_EQ(player().parent(), &seat);
  tap(true);
  // Start values far outside the park, so the first frame replaces both.
  float lowestZ = 1e9f, highestZ = -1e9f;
  // 160 frames are about 2.67 s at 60 frames a second, which covers the 2.6 s from the tap to the
  // exit.
  for (int i = 0; i < 160; ++i) {
    frame();
    lowestZ = std::min(lowestZ, player().transform().position().z);
    highestZ = std::max(highestZ, player().transform().position().z);
  }
  EXPECT_GT(highestZ - lowestZ, 3.0f) << "the seat carries the character to and fro";
  rideToEnd("swingMachine");
  // The seat has to end level. Any angle left over would tilt the character's place on the next
  // ride.
  EXPECT_LT(glm::length(seat.transform().localEulerAngles() - eng::Vec3{0.0f}), 1e-2f);
}

// Rides of machines elsewhere do not disturb each other: a contact with
// another machine during a ride starts nothing.
TEST_F(RideTest, AnotherMachineDuringARideIsIgnored) {
  enter("trampolineMachine");
  waitForTap("trampolineMachine");
  // Puts the character into the swing's area in the middle of a ride; the two frames give the
  // contact time to be noticed.
  teleport(inside("swingMachine"));
  frames(2);
  EXPECT_EQ(machine("swingMachine").rideStep(), MachineBase::RideStep::Idle);
  tap(true);
  // 60 is the pay for one good tap from an empty purse, so it also shows that no second machine
  // took part in it.
  EXPECT_EQ(gold(), 60) << "the tap went to the trampoline";
  EXPECT_EQ(machine("trampolineMachine").rideStep(), MachineBase::RideStep::Ride);
  rideToEnd("trampolineMachine");
}

// ---- Cut off by the home button -----------------------------------------------------

class HomeDuringRide : public RideTest, public ::testing::WithParamInterface<RideCase> {
 protected:
  // A finger on the home button, where it is drawn: the click comes in the
  // frame of the release, as on a device.
  void tapHome() {
    // Works from the button's rectangle on the screen, so the tap passes through the same hit test
    // as a finger and could also reach the ride's own tap handling.
    const eng::Vec2 at = object("homeButton").getComponent<eng::RectTransform>()->screenRect().center();
    world().input().setPointer(true, at);
    frame();
    world().input().setPointer(false, at);
    frame();
  }
};

TEST_P(HomeDuringRide, LeavesNothingMovingInTheMenu) {
  const RideCase c = GetParam();
  const eng::Vec3 menuPlace{-4.6f, 0.3f, 0.0f};
  // 22 cuts, from 0 to 10.5 s in steps of half a second, on one running game. They reach the
  // approach, the wait, the ride and the walk back, and the latest ones find the ride over. Each
  // round begins in the park that the previous one reopened.
  for (double at = 0.0; at < 11.0; at += 0.5) {
    SCOPED_TRACE("home " + std::to_string(at) + " s into the ride");
    enter(c.name);
    const double started = now();
    bool tapped = false;
    while (now() - started < at) {
      // Taps once, as soon as the ride asks for it. Without this the later cuts would all fall
      // into the wait.
      if (!tapped && machine(c.name).rideStep() == MachineBase::RideStep::WaitForTap) {
        tap(true);
        tapped = true;
      }
      frame();
    }
    // Read after the loop, so the pay of the ride's own tap is already in it and any further gold
    // could come only from the home tap.
    const int goldBefore = gold();
    tapHome();
    frames(3);
    ASSERT_EQ(world().activeSceneIndex(), shell::scene::mainMenu);
    eng::GameObject& p = player();
    EXPECT_EQ(p.parent(), persistentRoot());
    EXPECT_EQ(world().tweens().activeCountOf(p), 0u);
    EXPECT_FALSE(panel().activeInHierarchy()) << "no tap-timing panel in the menu";
    EXPECT_EQ(gold(), goldBefore) << "the home tap is no tap of the ride";
    // The longest ride takes 4 s from tap to exit and the walk back 2 s, so a chain that outlived
    // the scene would have moved the character by then.
    seconds(6.0);
    EXPECT_LT(glm::length(p.transform().position() - menuPlace), 1e-3f);
    // A fixed number of children shows that no ride left a piece hanging on the character.
    EXPECT_EQ(p.childCount(), 3u);
    // The character has a body in the park but none in the menu, so one that remained would let
    // physics move it there.
    EXPECT_EQ(p.getComponent<eng::RigidBody>(), nullptr);
    // The next visit has to start clean: a step or a hidden joystick carried over from the cut
    // ride would show here and spoil the next round.
    openPark();
    EXPECT_EQ(machine(c.name).rideStep(), MachineBase::RideStep::Idle);
    EXPECT_TRUE(joystickShown());
  }
}

INSTANTIATE_TEST_SUITE_P(Rides, HomeDuringRide, ::testing::ValuesIn(kRides),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace park::testing
