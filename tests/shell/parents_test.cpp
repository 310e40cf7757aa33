// The parents' corner: the adult gate a child cannot pass, the panel behind
// it, the volumes (saved, damaged values read safely, applied at once and at
// every launch) and the reset that keeps a copy of the old save.
#include <filesystem>
#include <random>

#include "engine/audio/audio.h"
#include "engine/ui/ui_system.h"
#include "shell/coin_manager.h"
#include "shell/dont_destroy.h"
#include "shell/mute_button.h"
#include "shell/parents_corner.h"
#include "shell/parents_gate.h"
#include "tests/shell/gate_fixture.h"
#include "tests/shell/harness.h"
#include "tests/support/temp_dir.h"

namespace shell::testing {
namespace {

class ParentsTest : public GameTest {
 protected:
  void SetUp() override {
    // Seeded before the menu is built, so whatever draws on the world's random numbers repeats
    // from run to run.
    world().seedRandom(20261224);
    toMenu();
  }
  // Looked up anew on each call: null means no gate is up, and a pointer kept from before a tap
  // may be stale once that tap has closed the gate.
  ParentsGate* gate() { return ParentsGate::find(world()); }
  // A failed ASSERT in these helpers leaves the helper but not the test that called it, so the
  // test's next lines still run.
  void openGate() {
    ASSERT_TRUE(press("parentsButton"));
    game->frames(1);
    ASSERT_NE(gate(), nullptr);
  }
  void openPanel() {
    openGate();
    passGate(*game);
    ASSERT_TRUE(shown("parentsPanel"));
  }
};

TEST_F(ParentsTest, TheRightAnswerOpensThePanelAndOnlyAfterTheHold) {
  EXPECT_TRUE(shown("parentsButton"));
  EXPECT_FALSE(shown("parentsPanel"));
  openGate();
  ParentsGate& g = *gate();
  ASSERT_EQ(g.answer().size(), static_cast<size_t>(ParentsGate::kDigits));
  EXPECT_FALSE(shown("parentsGateKeypad")) << "no digits before the hold";
  EXPECT_FALSE(shown("parentsGateWords"));
  std::string words;
  // text() finds a hidden label too, so the words can be checked before the hold is done. The
  // separator is left out ahead of the first word: three digits give two commas.
  for (int d : g.answer()) words += (words.empty() ? "" : ", ") + std::string(digitWord(d));
  EXPECT_EQ(text("parentsGateWords"), words);
  passGate(*game);
  EXPECT_EQ(gate(), nullptr);
  EXPECT_TRUE(shown("parentsPanel"));
  EXPECT_EQ(text("appVersion"), "Version " + game->settings().app.versionName);
  ASSERT_TRUE(press("parentsPanelClose"));
  EXPECT_FALSE(shown("parentsPanel"));
}

TEST_F(ParentsTest, TheBackKeyClosesTheGateAndThePanelAndNothingElse) {
  openGate();
  world().input().pressBack();
  game->frames(2);
  EXPECT_EQ(gate(), nullptr);
  EXPECT_FALSE(shown("parentsPanel"));
  openPanel();
  world().input().pressBack();
  game->frames(2);
  EXPECT_FALSE(shown("parentsPanel"));
  EXPECT_TRUE(shown("chapterPanel")) << "the menu stays";
  EXPECT_TRUE(shown("parentsButton"));
}

TEST_F(ParentsTest, EveryOtherWayClosesTheGateOrKeepsItShutAndNeverOpensThePanel) {
  using Steps = std::function<void(Game&, ParentsGate&)>;
  // The next digit up, with 9 going round to 0: a real key whatever the digit, and not the right
  // one.
  const auto wrong = [](int digit) { return (digit + 1) % 10; };
  const struct {
    const char* name;
    Steps steps;
    bool gateStaysOpen;
  } cases[] = {
      {"let go before 3 s, then tap where the keys are",
       [](Game& game, ParentsGate& g) {
         holdGate(game, g, ParentsGate::kHoldSeconds - 0.2f);
         EXPECT_FALSE(g.holdDone());
         EXPECT_EQ(g.heldSeconds(), 0.0f) << "letting go starts the hold again";
         // tapDigit finds a key's place even while the keypad is hidden, so the taps land where
         // the digits would be. The answer is copied so that the loop does not hang on a gate that
         // a tap could close.
         for (int d : std::vector<int>(g.answer())) tapDigit(game, g, d);  // the keypad is hidden
       },
       true},
      {"slide off the button half way",
       [](Game& game, ParentsGate& g) {
         eng::Input& input = game.world().input();
         input.setPointer(true, centreOf(g.holdButton));
         // The button is held for 1.5 s and then for 2.0 s: 3.5 s in all, more than the 3 s asked
         // for, though neither stretch is enough alone. A gate that added the two together would
         // be caught here.
         game.seconds(1.5f);
         input.movePointer(centreOf(g.holdButton) + eng::Vec2{400.0f, 0.0f});
         game.frames(2);
         input.movePointer(centreOf(g.holdButton));
         game.seconds(2.0f);
         input.setPointer(false, centreOf(g.holdButton));
         game.frames(1);
         EXPECT_FALSE(g.holdDone());
       },
       true},
      {"a press that began beside the button slides onto it",
       [](Game& game, ParentsGate& g) {
         eng::Input& input = game.world().input();
         input.setPointer(true, centreOf(g.holdButton) + eng::Vec2{0.0f, 110.0f});  // on the card
         game.frames(2);
         input.movePointer(centreOf(g.holdButton));
         // Longer than a full hold, so time is not what refuses it: the press has to begin on the
         // button. It begins on the card because a tap outside the card would close the gate.
         game.seconds(ParentsGate::kHoldSeconds + 1.0f);
         input.setPointer(false, centreOf(g.holdButton));
         game.frames(1);
         EXPECT_FALSE(g.holdDone());
       },
       true},
      {"a wrong first digit",
       [&](Game& game, ParentsGate& g) {
         holdGate(game, g, ParentsGate::kHoldSeconds + 0.1f);
         tapDigit(game, g, wrong(g.answer()[0]));
       },
       false},
      {"right digits but the last",
       [&](Game& game, ParentsGate& g) {
         holdGate(game, g, ParentsGate::kHoldSeconds + 0.1f);
         eng::Ref<ParentsGate> ref = &g;
         // Copied by value, because the last tap closes the gate and its answer goes with it. The
         // Ref shows before that tap whether g can still be used.
         const std::vector<int> answer = g.answer();
         tapDigit(game, g, answer[0]);
         tapDigit(game, g, answer[1]);
         ASSERT_TRUE(ref);
         tapDigit(game, g, wrong(answer[2]));
       },
       false},
      {"a tap beside the card",
       [](Game& game, ParentsGate&) {
         tapAt(game, {10.0f, 10.0f});
       },
       false},
      {"the close button",
       [](Game& game, ParentsGate& g) {
         holdGate(game, g, ParentsGate::kHoldSeconds + 0.1f);
         tapAt(game, centreOf(g.gameObject().findDescendant("parentsGateClose")));
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    openGate();
    c.steps(*game, *gate());
    EXPECT_EQ(gate() != nullptr, c.gateStaysOpen);
    EXPECT_FALSE(shown("parentsPanel"));
    // The cases share one menu, so a gate left up is closed here and the next openGate starts from
    // none.
    if (ParentsGate* g = gate()) g->close();
    game->frames(1);
  }
}

TEST_F(ParentsTest, TenThousandRandomTapsNeverPassTheGate) {
  // A child mashing the screen while the gate is up: short taps anywhere,
  // the gate opened again whenever a tap closed it.
  std::mt19937 random(7);
  const eng::Screen& s = world().screen();
  std::uniform_real_distribution<float> x(0.0f, static_cast<float>(s.width - 1));
  std::uniform_real_distribution<float> y(0.0f, static_cast<float>(s.height - 1));
  // A tap is held for 1 to 30 frames. tapAt already runs one frame after letting go, so a gap of 1
  // to 3 frames needs 0 to 2 more from the loop.
  std::uniform_int_distribution<int> held(1, 30), gap(1, 3);
  int opened = 0;
  for (int tap = 0; tap < 10000; ++tap) {
    if (!gate()) {
      ASSERT_TRUE(press("parentsButton"));
      ++opened;
    }
    tapAt(*game, {x(random), y(random)}, held(random));
    game->frames(gap(random) - 1);
    ASSERT_FALSE(shown("parentsPanel")) << "tap " << tap;
    ASSERT_EQ(world().activeSceneIndex(), 1) << "nothing below the gate was reached";
  }
  EXPECT_GT(opened, 100) << "the taps did reach the gate and close it";
}

TEST_F(ParentsTest, AnAdvertCoversTheGateAndAHoldOnTheAdvertCountsForNothing) {
  openGate();
  // A Ref and not a plain pointer, because many seconds of play follow in which the gate could go;
  // it is asked again after the wait and after the hold.
  eng::Ref<ParentsGate> g = gate();
  game->seconds(46.0f);  // the menu's first interstitial is due
  ASSERT_EQ(game->ads().currentAdvert().kind, platform::AdvertKind::Interstitial);
  ASSERT_TRUE(g);
  EXPECT_NE(world().ui().hitTest(world(), centreOf(g->holdButton)), g->holdButton.get()) << "the advert is on top";
  // Long enough to pass the hold if the advert were not there: the finger goes down at the
  // button's own place and the advert takes it.
  holdGate(*game, *g, ParentsGate::kHoldSeconds + 0.5f);
  ASSERT_TRUE(g);
  EXPECT_FALSE(g->holdDone());
  game->ads().endAdvertWithoutReward();
  game->frames(2);
  passGate(*game);
  EXPECT_TRUE(shown("parentsPanel")) << "the gate works again once the advert is gone";
}

TEST_F(ParentsTest, SavedVolumesAreReadSafely) {
  const struct {
    const char* name;
    std::function<void(eng::Store&)> write;
    // The volume that the stored value comes to. A number out of range goes to the nearer end (2.5
    // to 1, -1 to 0), an int counts as a number, and a missing key, text or infinity gives full
    // volume.
    float volume;
  } cases[] = {
      {"missing", [](eng::Store&) {}, 1.0f},
      {"in range", [](eng::Store& s) { s.setFloat(kMusicVolumeKey, 0.3f); }, 0.3f},
      {"above 1", [](eng::Store& s) { s.setFloat(kMusicVolumeKey, 2.5f); }, 1.0f},
      {"below 0", [](eng::Store& s) { s.setFloat(kMusicVolumeKey, -1.0f); }, 0.0f},
      {"an int", [](eng::Store& s) { s.setInt(kMusicVolumeKey, 0); }, 0.0f},
      {"text", [](eng::Store& s) { s.setString(kMusicVolumeKey, "loud"); }, 1.0f},
      {"infinite", [](eng::Store& s) { s.setFloat(kMusicVolumeKey, INFINITY); }, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    store().deleteKey(kMusicVolumeKey);
    c.write(store());
    EXPECT_FLOAT_EQ(savedVolume(store(), kMusicVolumeKey), c.volume);
    applySavedVolumes(world());
    EXPECT_FLOAT_EQ(eng::AudioClips::of(world()).musicVolume(), c.volume);
  }
}

TEST_F(ParentsTest, ThePanelsVolumeButtonsSaveAndApplyEachVolumeOnItsOwnInWholeSteps) {
  openPanel();
  eng::AudioClips& clips = eng::AudioClips::of(world());
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(press("musicVolumeDown"));
  EXPECT_FLOAT_EQ(store().getFloat(kMusicVolumeKey), 0.7f);
  EXPECT_FLOAT_EQ(clips.musicVolume(), 0.7f);
  EXPECT_FLOAT_EQ(clips.effectsVolume(), 1.0f);
  EXPECT_EQ(text("musicVolumeValue"), "70%");
  // Ten presses reach 0 and the two left over have to stay there. The stored value is compared
  // exactly, since tenths subtracted one by one in float would drift off the round numbers.
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(press("effectsVolumeDown"));
  EXPECT_EQ(store().getFloat(kEffectsVolumeKey), 0.0f) << "ten steps reach silence exactly";
  EXPECT_EQ(text("effectsVolumeValue"), "0%");
  ASSERT_TRUE(press("effectsVolumeUp"));
  // With the loop below this makes six presses up from 0.7: three reach 1.0 and three more have to
  // leave it there.
  ASSERT_TRUE(press("musicVolumeUp"));
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(press("musicVolumeUp"));
  EXPECT_FLOAT_EQ(clips.effectsVolume(), 0.1f);
  EXPECT_EQ(store().getFloat(kMusicVolumeKey), 1.0f);
  EXPECT_EQ(text("musicVolumeValue"), "100%");
}

// A game on a real save file in a folder of its own.
class ParentsOnDiskTest : public ::testing::Test {
 protected:
  // No store is handed in, so the game opens the save file itself and what it writes outlasts it.
  // Let go of one game before launching the next on the same file.
  std::unique_ptr<Game> launch() {
    Game::Options options;
    options.settings = quietSettings();
    options.settings.paths.saveFile = save();
    options.analyticsInMemory = true;
    auto game = std::make_unique<Game>(std::move(options));
    game->world().seedRandom(5);
    game->boot();
    EXPECT_TRUE(game->runUntil([&] { return game->world().activeSceneIndex() == 1; }, 5.0f));
    game->frames(2);
    return game;
  }
  std::string save() const { return dir.path("save.db"); }
  // Copies are told from the save itself by the start of their name. Directory order is
  // unspecified, so copies[0] means something only once the count is known to be one.
  std::vector<std::string> backups() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir.path("")))
      if (e.path().filename().string().starts_with("save-backup-")) out.push_back(e.path().string());
    return out;
  }
  testsupport::TempDir dir;
};

TEST_F(ParentsOnDiskTest, VolumesAreRememberedAcrossLaunches) {
  {
    auto game = launch();
    setVolume(game->world(), kMusicVolumeKey, 0.4f);
    setVolume(game->world(), kEffectsVolumeKey, 0.2f);
  }
  auto game = launch();
  EXPECT_FLOAT_EQ(eng::AudioClips::of(game->world()).musicVolume(), 0.4f);
  EXPECT_FLOAT_EQ(eng::AudioClips::of(game->world()).effectsVolume(), 0.2f);
}

TEST_F(ParentsOnDiskTest, ResetAsksTwiceKeepsACopyOfTheOldSaveAndStartsAFreshOne) {
  auto game = launch();
  eng::World& world = game->world();
  // SetCoin adds to the coins held; a new save holds none, so this makes 300.
  CoinManager::Instance.in(world)->SetCoin(300);
  // Differs from the "000" that a new game writes, which tells the old save and the fresh one
  // apart below.
  world.store().setString("girlObjects", "110");
  setVolume(world, kMusicVolumeKey, 0.5f);
  const auto press = [&](const char* name) {
    eng::GameObject* o = world.find(name);
    auto* b = o ? o->getComponent<eng::Button>() : nullptr;
    return b && b->click();
  };
  ASSERT_TRUE(press("parentsButton"));
  game->frames(1);
  passGate(*game);

  ASSERT_TRUE(press("resetProgressButton"));
  ASSERT_TRUE(world.find("resetConfirm"));
  ASSERT_TRUE(press("resetCancelButton"));
  game->frames(2);
  EXPECT_EQ(world.store().getInt("coin"), 300) << "cancelled: nothing reset";
  EXPECT_TRUE(backups().empty());

  ASSERT_TRUE(press("resetProgressButton"));
  // Taken before the confirm. The menu is scene 1 already, so the index alone would not show that
  // the reset has run; the wait below also asks for two more loads.
  const uint64_t loads = world.sceneLoadCount();
  ASSERT_TRUE(press("resetConfirmButton"));
  EXPECT_FALSE(press("resetConfirmButton")) << "answered once, it cannot be pressed again";
  // Called directly, past the spent button: resetProgress has to refuse by itself, which keeps the
  // number of copies at one.
  EXPECT_EQ(resetProgress(world).reset, false) << "nor can a second reset start before the first has loaded";
  ASSERT_TRUE(
      game->runUntil([&] { return world.activeSceneIndex() == 1 && world.sceneLoadCount() >= loads + 2; }, 5.0f));
  game->frames(2);

  const std::vector<std::string> copies = backups();
  ASSERT_EQ(copies.size(), 1u);
  // The copy is opened as a store of its own, to show that it can be read and not just that a file
  // exists. If it cannot be opened, the error is printed.
  eng::SqliteStoreLook old = eng::lookAtSqliteStore(copies[0]);
  ASSERT_TRUE(old.store) << old.error;
  EXPECT_EQ(old.store->getInt("coin"), 300);
  EXPECT_EQ(old.store->getString("girlObjects"), "110");

  EXPECT_EQ(world.store().getInt("coin"), 0);
  EXPECT_EQ(world.store().getString("girlObjects"), "000") << "the new game's first start wrote its keys";
  EXPECT_EQ(world.store().getInt("firstLevel"), 1);
  EXPECT_FLOAT_EQ(world.store().getFloat(kMusicVolumeKey), 0.5f) << "the parents' volumes stay";
  ASSERT_NE(CoinManager::Instance.in(world), nullptr);
  EXPECT_EQ(CoinManager::Instance.in(world)->GetCoin(), 0);
  eng::GameObject* notice = world.findAnywhere("parentsNotice");
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->activeInHierarchy()) << "the panel says where the copy went";
  EXPECT_NE(notice->getComponent<eng::Text>()->text.find(copies[0]), std::string::npos);
  EXPECT_EQ(world.findComponents<DontDestroy>(true).size(), 1u) << "one persistent root, the new game's";

  // The fresh save is what the next launch finds.
  game.reset();
  auto again = launch();
  EXPECT_EQ(again->world().store().getInt("coin"), 0);
  // The notice is there but hidden: it is news for the run that did the reset, not for later
  // launches.
  EXPECT_FALSE(again->world().findAnywhere("parentsNotice")->activeInHierarchy());
}

// A save whose copy cannot be made (a full disk, a folder gone read-only).
class NoCopyStore final : public eng::Store {
 public:
  // All calls but backUp pass through to a memory store, so the game boots and plays as usual and
  // the reset alone meets the failure.
  bool hasKey(std::string_view k) const override { return inner->hasKey(k); }
  int32_t getInt(std::string_view k) const override { return inner->getInt(k); }
  float getFloat(std::string_view k) const override { return inner->getFloat(k); }
  std::string getString(std::string_view k) const override { return inner->getString(k); }
  void setInt(std::string_view k, int32_t v) override { inner->setInt(k, v); }
  void setFloat(std::string_view k, float v) override { inner->setFloat(k, v); }
  void setString(std::string_view k, std::string_view v) override { inner->setString(k, v); }
  void deleteKey(std::string_view k) override { inner->deleteKey(k); }
  void deleteAll() override { inner->deleteAll(); }
  std::vector<std::pair<std::string, eng::StoreValue>> entries() const override { return inner->entries(); }
  // An empty path with a reason stands for a failed copy; the test below looks for this very text
  // in the panel's notice.
  eng::StoreBackup backUp() override { return {{}, "the disk is full"}; }

 private:
  std::unique_ptr<eng::Store> inner = eng::makeMemoryStore();
};

TEST(ParentsResetTest, WhenNoCopyCanBeMadeNothingIsResetAndThePanelSaysWhy) {
  Game::Options options;
  options.settings = quietSettings();
  options.store = std::make_unique<NoCopyStore>();
  options.analyticsInMemory = true;
  Game game(std::move(options));
  game.boot();
  ASSERT_TRUE(game.runUntil([&] { return game.world().activeSceneIndex() == 1; }, 5.0f));
  game.frames(2);
  eng::World& world = game.world();
  world.store().setInt("coin", 300);
  ASSERT_TRUE(world.find("parentsButton")->getComponent<eng::Button>()->click());
  game.frames(1);
  passGate(game);
  ASSERT_TRUE(world.find("resetProgressButton")->getComponent<eng::Button>()->click());
  const uint64_t loads = world.sceneLoadCount();
  ASSERT_TRUE(world.find("resetConfirmButton")->getComponent<eng::Button>()->click());
  game.frames(3);
  EXPECT_EQ(world.sceneLoadCount(), loads) << "the game goes on as it was";
  EXPECT_EQ(world.store().getInt("coin"), 300);
  eng::GameObject* notice = world.find("parentsNotice");
  ASSERT_NE(notice, nullptr);
  EXPECT_NE(notice->getComponent<eng::Text>()->text.find("the disk is full"), std::string::npos);
}

// Start over is a new game for the child, not for the parent who set the
// sound: the mute switch stays as the volumes do.
TEST_F(ParentsTest, ResetKeepsEverySoundSetting) {
  // The two volumes differ from the default of 1.0 and from each other, so neither a return to
  // full volume nor swapped keys would go unseen.
  setVolume(world(), kMusicVolumeKey, 0.3f);
  setVolume(world(), kEffectsVolumeKey, 0.6f);
  ASSERT_TRUE(press("muteButton"));
  ASSERT_TRUE(eng::AudioClips::of(world()).muted());
  store().setInt("coin", 70);
  ASSERT_TRUE(resetProgress(world()).reset);
  ASSERT_TRUE(game->runUntil([&] { return world().activeSceneIndex() == 1; }, 5.0f));
  game->frames(2);
  EXPECT_FALSE(store().hasKey("coin"));
  EXPECT_EQ(store().getInt(keys::muted), 1);
  EXPECT_TRUE(eng::AudioClips::of(world()).muted()) << "the new game is as silent as the old one";
  EXPECT_FLOAT_EQ(store().getFloat(kMusicVolumeKey), 0.3f);
  EXPECT_FLOAT_EQ(store().getFloat(kEffectsVolumeKey), 0.6f);
}

TEST_F(ParentsTest, ResetOnAMemoryStoreClearsItAndSaysSo) {
  store().setInt("coin", 70);
  // No frame runs between this call and the checks, so the clearing has to happen inside
  // resetProgress and not on the next scene load. An empty backup path is no failure here, unlike
  // a copy that could not be made: the reset still counts as done.
  const ResetResult r = resetProgress(world());
  EXPECT_TRUE(r.reset);
  EXPECT_TRUE(r.backupPath.empty());
  EXPECT_NE(r.message.find("memory"), std::string::npos);
  EXPECT_FALSE(store().hasKey("coin"));
}

}  // namespace
}  // namespace shell::testing
