// Paying keys to a locked machine: one key every 0.1 s while there are keys
// and the price is not met, the paid count saved with each key, the unlock,
// one payment at a time, damaged saved counts, and a kill in the middle of
// a payment (a real SIGKILL of a process playing the park on a save file).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <limits>

#include "tests/games/park/park_fixture.h"

namespace park::testing {
namespace {

// Walks the character into locked machines and checks that four things agree: the keys in hand,
// the count stored under the machine's name, its label, and which of its children are active.
// Tests that need an earlier count write it to the store before openPark(), so that it is there
// when the park loads. Sounds are counted through channels, whose recorded times give the pace of
// the payment. The last test needs real process death, so it forks one child per frame of the
// payment and reads the save file that each leaves behind.
constexpr const char* kSlide = "slideMachine";  // price 5
constexpr int kSlidePrice = 5;

// Relies on the layout of a machine's children: child 0 is what stands there while it is locked,
// and the children from 1 on are the parts shown once it is open.
class PaymentTest : public ParkTest {
 protected:
  bool locked(const std::string& name) {
    eng::GameObject& m = object(name);
    return m.child(0)->activeSelf();
  }
  // Starts at 1 because child 0 is the lock, which is inactive exactly when the parts should show.
  // With no child but the lock this returns true.
  bool partsShown(const std::string& name) {
    eng::GameObject& m = object(name);
    for (size_t i = 1; i < m.childCount(); ++i)
      if (!m.child(i)->activeSelf()) return false;
    return true;
  }
  // Five seconds is ample, as the full price takes 0.5 s. A timeout marks the test as failed but
  // returns only from this helper, so the caller's checks still run.
  void payUntilDone(const std::string& name) {
    ASSERT_TRUE(runUntil([&] { return !machine(name).isPaying(); }, 5.0f));
  }
};

// In each row the keys are conserved: paid + inHand equals paidAfter + inHandAfter, for instance 0
// + 10 = 5 + 5.
struct PayCase {
  const char* what;
  int paid, inHand;
  int paidAfter, inHandAfter;
  bool unlocked;
};

class PayTest : public PaymentTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(PayTest, KeysMoveOneByOneAtTenASecond) {
  const PayCase c = GetParam();
  store().setInt(kSlide, c.paid);
  openPark();
  setKeys(c.inHand);
  EXPECT_EQ(label(kSlide), std::to_string(c.paid) + "/5");
  Count clicks(MachineBase::OnKeyChangedSound, world());
  Count unlocks(MachineBase::OnUnlockSound, world());

  enter(kSlide);
  const double entered = now();  // the frame of the contact
  payUntilDone(kSlide);

  const int moved = c.paidAfter - c.paid;
  // Must be an ASSERT: the loop below indexes clicks.times up to moved, so a shorter list has to
  // end the test here.
  ASSERT_EQ(clicks.n(), static_cast<size_t>(moved));
  // The first key goes 0.1 s after the contact, not at once. From 0 paid with 10 in hand the
  // clicks are due at 0.1, 0.2, 0.3, 0.4 and 0.5 s. The tolerance of one and a half frames, 0.025
  // s, is under half a step, so a skipped or doubled key cannot pass for its neighbour.
  for (int i = 0; i < moved; ++i)
    EXPECT_NEAR(clicks.times[static_cast<size_t>(i)] - entered, 0.1 * (i + 1), 1.5 / 60.0) << "key " << i + 1;
  EXPECT_EQ(keys(), c.inHandAfter);
  EXPECT_EQ(store().getInt(kSlide), c.paidAfter);
  EXPECT_EQ(label(kSlide), std::to_string(c.paidAfter) + "/5");
  EXPECT_EQ(text("keyText"), std::to_string(c.inHandAfter)) << "the key label hears every key";
  EXPECT_EQ(locked(kSlide), !c.unlocked);
  EXPECT_EQ(unlocks.n(), c.unlocked ? 1u : 0u);
  if (c.unlocked) {
    EXPECT_TRUE(partsShown(kSlide));
    EXPECT_NEAR(glm::length(player().transform().position() - machine(kSlide).enterAreaPosition), 0.0f, 0.3f)
        << "the character is put just outside";
    // The contact that paid also opened the machine, and a contact with an open machine starts a
    // ride, so the step has to be checked.
    EXPECT_EQ(machine(kSlide).rideStep(), MachineBase::RideStep::Idle) << "paying starts no ride";
  }
}

// The rows cover both ends of a payment: the keys run out (2 + 2 stops at 4, still locked) or the
// price is met (0 + 10 stops at 5 and leaves 5). In theLastKey both happen on the same key, and
// the machine must still unlock.
INSTANTIATE_TEST_SUITE_P(Payments, PayTest,
                         ::testing::Values(PayCase{"twoOfTheRest", 2, 2, 4, 0, false},
                                           PayCase{"moreThanThePrice", 0, 10, 5, 5, true},
                                           PayCase{"theLastKey", 4, 1, 5, 0, true},
                                           PayCase{"noKeys", 3, 0, 3, 0, false}),
                         [](const auto& test) { return std::string(test.param.what); });

TEST_F(PaymentTest, WalkingInWithNoKeysWritesTheCountAndNothingElse) {
  openPark();
  ASSERT_FALSE(store().hasKey(kSlide));
  Count clicks(MachineBase::OnKeyChangedSound, world());
  enter(kSlide);
  payUntilDone(kSlide);
  // hasKey tells a written 0 from no entry at all; the value alone would not show that the payment
  // saved anything.
  EXPECT_TRUE(store().hasKey(kSlide));
  EXPECT_EQ(store().getInt(kSlide), 0);
  EXPECT_EQ(keys(), 0);
  EXPECT_EQ(clicks.n(), 0u);
  EXPECT_TRUE(locked(kSlide));
}

TEST_F(PaymentTest, TheUnlockSoundComesATenthAfterTheLastKey) {
  openPark();
  setKeys(10);
  auto& source = *object("soundManager/audioSource").getComponent<eng::AudioSource>();
  Count clicks(MachineBase::OnKeyChangedSound, world());
  enter(kSlide);
  payUntilDone(kSlide);
  ASSERT_EQ(clicks.n(), 5u);
  const double lastKey = clicks.times.back();
  // Key clicks and the unlock share this one source, so its clip is still the click here, and the
  // change of clip below marks the unlock.
  EXPECT_EQ(source.clip, "park_count");
  ASSERT_TRUE(runUntil([&] { return source.clip == "park_unlock"; }, 1.0f));
  // Measured from the source's own start time, not from now(), so the frame on which runUntil
  // stops adds no error.
  EXPECT_NEAR(source.startedAt() - lastKey, 0.1, 1.5 / 60.0);
}

TEST_F(PaymentTest, WalkingOutAndInAgainStartsNoSecondPayment) {
  openPark();
  setKeys(10);
  enter(kSlide);
  // 0.15 s lies between the first key at 0.1 s and the second at 0.2 s, so the payment is under
  // way with keys still to go.
  seconds(0.15);
  ASSERT_TRUE(machine(kSlide).isPaying());
  enter(kSlide);  // out onto the grass and in again
  frames(1);
  enter(kSlide);
  payUntilDone(kSlide);
  // Leaves time for five more keys, so a second payment still running would take the count past
  // the price or the hand below 5.
  seconds(0.5);
  EXPECT_EQ(store().getInt(kSlide), kSlidePrice) << "the count stops exactly at the price";
  EXPECT_EQ(keys(), 10 - kSlidePrice);
}

TEST_F(PaymentTest, TwoPaymentsAtOnceNeverSpendAKeyThatIsNotThere) {
  openPark();
  setKeys(1);
  // The slide's payment waits its first 0.1 s; the swing's starts meanwhile.
  enter(kSlide);
  enter("swingMachine");
  seconds(0.5);
  // Both payments begin while the one key is still in hand. If the total were looked at only
  // before the wait, both would take it, leaving -1 in hand and 2 paid. The sum is checked because
  // it does not matter which machine gets the key.
  EXPECT_EQ(keys(), 0);
  EXPECT_EQ(store().getInt(kSlide) + store().getInt("swingMachine"), 1) << "one key paid, once";
}

TEST_F(PaymentTest, AMachinePaidInFullOrFreeOpensUnlocked) {
  store().setInt(kSlide, kSlidePrice);
  openPark();
  // The slide opens through its saved count, the trampoline with nothing saved. The swing below,
  // also with nothing saved, shows that an empty store does not open everything.
  for (const char* name : {kSlide, "trampolineMachine"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(locked(name));
    EXPECT_TRUE(partsShown(name));
  }
  EXPECT_TRUE(locked("swingMachine"));
  EXPECT_EQ(label(kSlide), "5/5");
  // Walking in starts a ride, not a payment.
  setKeys(3);
  enter(kSlide);
  EXPECT_EQ(machine(kSlide).rideStep(), MachineBase::RideStep::Approach);
  EXPECT_EQ(keys(), 3);
}

// A saved count the game could not have written reads as nothing paid: it
// never unlocks the machine, and paying takes exactly the price.
struct Damage {
  const char* what;
  // Writes straight to the store before the park opens, so it can leave a type or a value that a
  // payment would not.
  std::function<void(eng::Store&)> write;
  // The count the machine must take the damaged entry for.
  int reads;
};

class DamagedCountTest : public PaymentTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedCountTest, ReadsSafelyAndPaysNoMoreThanThePrice) {
  const Damage& c = GetParam();
  c.write(store());
  openPark();
  EXPECT_TRUE(locked(kSlide));
  EXPECT_EQ(machine(kSlide).machineCurrentKey, c.reads);
  EXPECT_EQ(label(kSlide), std::to_string(c.reads) + "/5");
  setKeys(20);
  enter(kSlide);
  payUntilDone(kSlide);
  // Only the missing part of the price is taken: a count read as 2 costs 3 and leaves 17 of 20,
  // one read as 0 costs 5 and leaves 15.
  EXPECT_EQ(keys(), 20 - (kSlidePrice - c.reads));
  EXPECT_EQ(store().getInt(kSlide), kSlidePrice);
  EXPECT_EQ(store().getString(kSlide), "") << "written back as an int";
  EXPECT_FALSE(locked(kSlide));
}

// 99 reads as 0 and is not cut down to 5, which would open the machine for nothing. The lowest int
// matters because price minus count would overflow with it, and 1e30 does not fit an int at all.
// 2.7 is the one entry that keeps a value: it drops its fraction and reads as 2.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedCountTest,
    ::testing::Values(Damage{"negative", [](eng::Store& s) { s.setInt(kSlide, -3); }, 0},
                      Damage{"aboveThePrice", [](eng::Store& s) { s.setInt(kSlide, 99); }, 0},
                      Damage{"lowest", [](eng::Store& s) { s.setInt(kSlide, std::numeric_limits<int32_t>::min()); }, 0},
                      Damage{"aWord", [](eng::Store& s) { s.setString(kSlide, "lots"); }, 0},
                      Damage{"hugeFloat", [](eng::Store& s) { s.setFloat(kSlide, 1e30f); }, 0},
                      Damage{"aFloat", [](eng::Store& s) { s.setFloat(kSlide, 2.7f); }, 2}),
    [](const auto& test) { return std::string(test.param.what); });

TEST_F(PaymentTest, ADamagedKeyTotalPaysNothing) {
  store().setString(shell::CoinManager::key, "many");
  openPark();
  enter(kSlide);
  payUntilDone(kSlide);
  EXPECT_EQ(store().getInt(kSlide), 0);
  EXPECT_TRUE(locked(kSlide));
}

// ---- Killed in the middle of a payment --------------------------------------------

// Exit codes of the child that plays until it kills itself.
enum ChildExit { kChildNoPark = 30, kChildNoPayment };

// Plays the park on the save file at `path` with 10 keys, walks into the
// slide (price 5) and SIGKILLs itself `framesIn` frames after the contact.
[[noreturn]] void payThenDie(const std::string& path, int framesIn) {
  // Runs in the forked child, so it may not return into the test runner. Each failure leaves
  // through _exit, which skips the exit handlers and buffers copied from the parent, and its code
  // tells the parent how far the child got.
  shell::Game::Options options;
  options.settings = shell::testing::quietSettings();
  options.store = eng::openSqliteStore(path).store;
  options.analyticsInMemory = true;
  shell::Game game(std::move(options));
  eng::World& world = game.world();
  install(world);
  game.boot();
  if (!game.runUntil([&] { return world.activeSceneIndex() == shell::scene::mainMenu; }, 5.0f)) _exit(kChildNoPark);
  game.frames(2);
  // Set in the menu, before the park scene loads, so that the park starts with the 10 keys.
  world.store().setInt(shell::CoinManager::key, 10);
  auto* start = world.find("StartButton2");
  if (!start || !start->getComponent<eng::Button>()->click()) _exit(kChildNoPark);
  if (!game.runUntil([&] { return world.activeSceneIndex() == shell::scene::park; }, 5.0f)) _exit(kChildNoPark);
  game.frames(3);
  eng::GameObject* player = world.findAnywhere(control::kPlayerName);
  eng::GameObject* slide = world.findAnywhere(kSlide);
  if (!player || !slide) _exit(kChildNoPark);
  // The collider's centre is in the slide's own space, so it is turned into a world position
  // before the character is put there.
  player->transform().setPosition(slide->transform().transformPoint(slide->getComponent<eng::BoxCollider>()->center));
  // This frame makes the contact, and framesIn counts from it. Without a payment running here the
  // kill would prove nothing, hence the separate exit code.
  game.frames(1);
  if (!slide->getComponent<MachineBase>()->isPaying()) _exit(kChildNoPayment);
  game.frames(framesIn);
  // SIGKILL cannot be caught, so no destructor or closing write runs; only what the store has
  // already handed to the file survives.
  kill(getpid(), SIGKILL);
  _exit(0);  // not reached
}

TEST(ParkSaveFile, AKillInTheMiddleOfAPaymentLosesNoKey) {
  namespace fs = std::filesystem;
  // The process id keeps runs side by side out of each other's save files.
  const fs::path dir = fs::temp_directory_path() / ("kivora-park-kill-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // Every frame of the payment (a key every 6 frames, 30 in all) and after it.
  for (int framesIn = 0; framesIn <= 36; ++framesIn) {
    SCOPED_TRACE("killed " + std::to_string(framesIn) + " frames into the payment");
    const std::string path = (dir / ("save" + std::to_string(framesIn) + ".db")).string();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) payThenDie(path, framesIn);
    int status = 0;
    waitpid(child, &status, 0);
    // Death by signal is the expected end. A normal exit with 30 or 31 means the child never
    // reached its kill, and the file would say nothing about payments.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the player stopped by itself with exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

    auto reopened = eng::openSqliteStore(path);
    ASSERT_FALSE(reopened.recovered) << *reopened.recovered;
    const int paid = reopened.store->getInt(kSlide), inHand = reopened.store->getInt(shell::CoinManager::key);
    // Taking a key and counting it as paid must reach the file together. If a kill could fall
    // between the two writes, the sum would be 9 or 11.
    EXPECT_EQ(paid + inHand, 10) << paid << " paid, " << inHand << " in hand";
    // Integer division with one key of leeway: at 17 frames 17 / 6 - 1 = 1, at 36 frames 6 - 1 =
    // 5, the full price. Under 12 frames the bound is 0 or less and asks for nothing.
    EXPECT_GE(paid, framesIn / 6 - 1) << "keys paid before the kill are kept";
    EXPECT_LE(paid, kSlidePrice);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace park::testing
