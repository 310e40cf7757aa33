// What the child sees and hears around the rides: the walking flag, the
// sounds on their two sources, the key burst over the HUD, and the key offer
// after every fourth finished ride.
#include "engine/audio/audio.h"
#include "games/park/park_guide.h"
#include "shell/popup_video.h"
#include "tests/games/park/park_fixture.h"

namespace park::testing {
namespace {

// Drives the built park through the ParkTest fixture and checks what is shown and played as a
// result. A trampoline ride goes through enter, waitForTap and tap, in that order, and then runs
// until the step or event a test waits for. PresentationTest unlocks the machines in the store
// before the park opens; OfferTest adds whole rides in a row, and AnswerTest answers the offer the
// fourth one opens. The last test starts from plain ParkTest, since the guide is for a store with
// no finished ride.
constexpr const char* kTrampoline = "trampolineMachine";

class PresentationTest : public ParkTest {
 protected:
  void SetUp() override {
    ParkTest::SetUp();
    unlockAllInStore();
    openPark();
  }
  eng::AudioSource& source(const char* name) {
    return *object(std::string("soundManager/") + name).getComponent<eng::AudioSource>();
  }
  eng::ParticleSystem& keyBurst() { return *object("keyParticle").getComponent<eng::ParticleSystem>(); }
  eng::GameObject& popup() { return object("popupVideo"); }
  ParkRewardedAdManager& offer() { return *player().getComponent<ParkRewardedAdManager>(); }
  // Runs one frame after setting the pointer, so the flag already answers the press when a caller
  // reads it. The pointer stays down until pressDown(false).
  void pressDown(bool down) {
    world().input().setPointer(down, {900.0f, 400.0f});
    frame();
  }
};

TEST_F(PresentationTest, APressWalksTheCharacterExceptDuringARide) {
  pressDown(true);
  EXPECT_TRUE(flag("isWalking"));
  pressDown(false);
  EXPECT_FALSE(flag("isWalking"));

  enter(kTrampoline);
  frames(5);
  // Five frames in, the character is still approaching, so the press below comes before the ride
  // waits for its tap.
  ASSERT_EQ(machine(kTrampoline).rideStep(), MachineBase::RideStep::Approach);
  ASSERT_TRUE(flag("isLocked"));
  pressDown(true);
  EXPECT_FALSE(flag("isWalking")) << "a press during a ride does not start the walk";
  pressDown(false);
  EXPECT_FALSE(flag("isWalking"));
  waitForTap(kTrampoline);
  tap(true);
  rideToEnd(kTrampoline);
  pressDown(true);
  EXPECT_TRUE(flag("isWalking"));
  pressDown(false);
}

struct SoundCase {
  const char* what;
  eng::Channel<>* channel;
  const char* source;
  const char* clip;
};

class SoundTest : public PresentationTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundTest, EachEventPlaysItsClipOnItsSource) {
  const SoundCase c = GetParam();
  eng::AudioSource& s = source(c.source);
  // Counted before the raise, so earlier sounds do not matter. No frame runs between the raise and
  // the checks: the clip must be set and started inside raise() itself.
  const int plays = s.playCount();
  c.channel->raise();
  EXPECT_EQ(s.playCount(), plays + 1);
  EXPECT_EQ(s.clip, c.clip);
  EXPECT_TRUE(s.isPlaying());
}

// The timing source carries the two verdicts on a tap, the other source the remaining seven
// sounds. The `what` strings become test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Sounds, SoundTest,
    ::testing::Values(SoundCase{"key", &MachineBase::OnKeyChangedSound, "audioSource", "park_count"},
                      SoundCase{"gold", &MachineBase::OnGoldSound, "audioSource", "park_gold"},
                      SoundCase{"right", &MachineBase::OnCorrectSound, "audioSourceTiming", "park_correct"},
                      SoundCase{"wrong", &MachineBase::OnWrongSound, "audioSourceTiming", "park_wrong"},
                      SoundCase{"horse", &HorseMachine::OnHorseSound, "audioSource", "park_horse"},
                      SoundCase{"slide", &SlideMachine::OnSlideSound, "audioSource", "park_slide"},
                      SoundCase{"swing", &SwingMachine::OnSwingSound, "audioSource", "park_swing"},
                      SoundCase{"train", &TrainMachine::OnTrainSound, "audioSource", "park_train"},
                      SoundCase{"jump", &TrampolineMachine::OnJumpSound, "audioSource", "park_jump"}),
    [](const auto& test) { return std::string(test.param.what); });

// A source holds one clip at a time, so on a shared source one of these two sounds would take the
// place of the other.
TEST_F(PresentationTest, TheTapsResultPlaysAlongsideTheRidesSound) {
  enter(kTrampoline);
  waitForTap(kTrampoline);
  tap(true);
  EXPECT_EQ(source("audioSource").clip, "park_jump");
  EXPECT_TRUE(source("audioSource").isPlaying());
  EXPECT_EQ(source("audioSourceTiming").clip, "park_correct");
  EXPECT_TRUE(source("audioSourceTiming").isPlaying());
}

TEST_F(PresentationTest, TheKeyBurstPlaysOverTheHudAtTheEndOfARideForASecond) {
  EXPECT_EQ(keyBurst().gameObject().parent(), world().findAnywhere("Canvas_kv_game"));
  // The gold sound marks the end of the ride. The counter must exist before that to catch it, and
  // runUntil stops at the raise, where the one-second measurement starts.
  Count exits(MachineBase::OnGoldSound, world());
  enter(kTrampoline);
  waitForTap(kTrampoline);
  tap(true);
  EXPECT_FALSE(keyBurst().isPlaying());
  ASSERT_TRUE(runUntil([&] { return exits.n() == 1; }, 5.0f));
  EXPECT_TRUE(keyBurst().isPlaying());
  EXPECT_EQ(source("audioSource").clip, "park_gold");
  // At 0.9 s the burst still plays and at 0.9 + 0.2 = 1.1 s it has stopped, which brackets its one
  // second.
  seconds(0.9);
  EXPECT_TRUE(keyBurst().isPlaying());
  seconds(0.2);
  EXPECT_FALSE(keyBurst().isPlaying());
}

// SetUp has opened the park once already, so three more visits make four openings. A burst added
// on each and never removed would be counted four times.
TEST_F(PresentationTest, TheKeyBurstIsOneHudPieceHoweverOftenTheParkIsVisited) {
  for (int visit = 0; visit < 3; ++visit) {
    ASSERT_TRUE(press("homeButton"));
    frames(3);
    openPark();
  }
  int bursts = 0;
  for (eng::ParticleSystem* p : world().findComponents<eng::ParticleSystem>(true))
    if (p->gameObject().name() == "keyParticle") ++bursts;
  EXPECT_EQ(bursts, 1);
}

class OfferTest : public PresentationTest {
 protected:
  // Rides the trampoline `n` times; the offer may open after the last.
  void rides(int n) {
    for (int i = 0; i < n; ++i) ride(kTrampoline);
  }
};

TEST_F(OfferTest, TheFourthFinishedRideOffersKeysOneFrameAfterTheArrival) {
  Recorder<std::string> offers(ParkRewardedAdManager::OnPopUpOpened, world());
  rides(3);
  EXPECT_TRUE(offers.values.empty());
  EXPECT_FALSE(popup().activeInHierarchy());
  EXPECT_EQ(offer().keyShowRewardedCounter, 3);

  // The fourth ride is driven step by step instead of through rides(1), because the test has to
  // stop on the frame where the step turns Ended, one frame before the offer opens.
  enter(kTrampoline);
  waitForTap(kTrampoline);
  tap(true);
  ASSERT_TRUE(runUntil([&] { return machine(kTrampoline).rideStep() == MachineBase::RideStep::Ended; }, 10.0f));
  EXPECT_TRUE(offers.values.empty()) << "not yet on the frame of the arrival";
  frame();
  EXPECT_EQ(offers.values, std::vector<std::string>{"key"});
  EXPECT_TRUE(popup().activeInHierarchy());
  EXPECT_FALSE(joystickShown()) << "the popup holds the joystick";
  EXPECT_TRUE(object("offerPicture0").activeInHierarchy());
  EXPECT_FALSE(object("offerPicture1").activeInHierarchy());
  EXPECT_EQ(text("multiplierText"), "4X");
}

struct Answer {
  const char* how;
  bool watch;
  int keys;
};

class AnswerTest : public OfferTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(AnswerTest, AnsweringTheOfferPaysItsKeysAndCountsAgainFromNothing) {
  const Answer c = GetParam();
  Recorder<std::string> offers(ParkRewardedAdManager::OnPopUpOpened, world());
  rides(4);
  ASSERT_EQ(offers.values.size(), 1u);
  // Read after the four rides, so keys and bursts from the rides themselves stay out of the
  // differences below.
  const int before = keys();
  const int burstsBefore = keyBurst().playCount();
  if (c.watch) {
    ASSERT_TRUE(press("videoButton"));
    frames(2);
    ASSERT_EQ(game->ads().currentAdvert().kind, platform::AdvertKind::RewardedVideo);
    game->ads().endAdvertWithReward();
    frames(3);
  } else {
    ASSERT_TRUE(press("closeButton"));
    frames(1);
  }
  EXPECT_EQ(keys() - before, c.keys);
  EXPECT_EQ(text("keyText"), std::to_string(keys()));
  EXPECT_EQ(keyBurst().playCount() - burstsBefore, c.watch ? 1 : 0);
  EXPECT_FALSE(popup().activeInHierarchy());
  EXPECT_TRUE(joystickShown());
  EXPECT_EQ(offer().keyShowRewardedCounter, 0);

  // A second answer to the same offer pays nothing.
  shell::PopupVideo::OnKeyVideoWatched.raise();
  shell::PopupVideo::OnPopupClosed.raise();
  EXPECT_EQ(keys() - before, c.keys);

  // The answer set the counter back to 0, so three rides bring no new offer and the fourth opens
  // the second one.
  rides(3);
  EXPECT_EQ(offers.values.size(), 1u);
  rides(1);
  EXPECT_EQ(offers.values.size(), 2u) << "the next offer four rides later";
}

INSTANTIATE_TEST_SUITE_P(Answers, AnswerTest, ::testing::Values(Answer{"close", false, 0}, Answer{"video", true, 15}),
                         [](const auto& test) { return std::string(test.param.how); });

// Three rides before leaving and three after make six, so a count carried over would have opened
// an offer in the second visit.
TEST_F(OfferTest, EveryVisitCountsItsRidesFromNothing) {
  rides(3);
  ASSERT_TRUE(press("homeButton"));
  frames(3);
  openPark();
  Recorder<std::string> offers(ParkRewardedAdManager::OnPopUpOpened, world());
  rides(3);
  EXPECT_TRUE(offers.values.empty());
  rides(1);
  EXPECT_EQ(offers.values.size(), 1u);
}

// A child who has never had a ride is pointed to the free one: an arrow on
// the ground beside the character turns towards it wherever the child
// stands, and a marker bobs over it. Both hide during the ride; once a ride
// has ended they are gone for good.
TEST_F(ParkTest, AFirstVisitPointsTheChildToTheFreeRide) {
  openPark();
  eng::GameObject& arrow = object("parkGuide/guideArrow");
  eng::GameObject& marker = object("parkGuide/guideMarker");
  const eng::Vec3 goal = inside(kTrampoline);
  // Three places far apart, so an arrow with a fixed heading fails; the two frames after each
  // teleport let it turn.
  for (const eng::Vec3& at : {eng::Vec3{0, 0.15f, 0}, eng::Vec3{-20, 0.15f, 5}, eng::Vec3{30, 0.15f, 40}}) {
    SCOPED_TRACE(at.x);
    teleport(at);
    frames(2);
    ASSERT_TRUE(arrow.activeInHierarchy());
    const eng::Vec3 p = player().transform().position();
    // Height is dropped to leave the direction along the ground. A dot product above 0.99 between
    // unit vectors allows about 8 degrees of error.
    const eng::Vec3 way = glm::normalize(eng::Vec3{goal.x - p.x, 0, goal.z - p.z});
    EXPECT_GT(glm::dot(arrow.transform().forward(), way), 0.99f) << "the arrow points at the free ride";
    EXPECT_LT(glm::distance(arrow.transform().position(), p), 6.0f) << "beside the character";
  }
  ASSERT_TRUE(marker.activeInHierarchy());
  // Only x and z are compared, since the marker bobs up and down.
  EXPECT_LT(glm::distance(eng::Vec2{marker.transform().position().x, marker.transform().position().z},
                          eng::Vec2{goal.x, goal.z}),
            0.01f)
      << "over the free ride";

  enter(kTrampoline);
  waitForTap(kTrampoline);
  EXPECT_FALSE(arrow.activeInHierarchy());
  EXPECT_FALSE(marker.activeInHierarchy());
  tap(true);
  rideToEnd(kTrampoline);
  frames(2);
  // The finished ride is recorded in the store, which outlasts the visit, so the guide stays
  // hidden when the park opens again.
  EXPECT_EQ(store().getInt(ParkGuide::kDoneKey), 1);
  EXPECT_FALSE(arrow.activeInHierarchy());
  EXPECT_FALSE(marker.activeInHierarchy());

  ASSERT_TRUE(press("homeButton"));
  frames(3);
  openPark();
  EXPECT_FALSE(object("parkGuide/guideArrow").activeInHierarchy()) << "not on a later visit";
  EXPECT_FALSE(object("parkGuide/guideMarker").activeInHierarchy());
}

}  // namespace
}  // namespace park::testing
