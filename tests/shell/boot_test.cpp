/*
 * Starts the game under different versions, remote answers and saved values, and checks whether it
 * reaches the menu (scene 1) or stays in the boot scene (scene 0). What boot reads is set up
 * before it starts; the tests then let time pass and look at the active scene, the store and the
 * calls recorded by the scripted services. Outdated installs stay at the update button, whose link
 * may sit behind the adult gate.
 */
#include "tests/shell/harness.h"

#include "shell/parents_gate.h"
#include "tests/shell/gate_fixture.h"

#include "shell/boot.h"
#include "shell/saved_state.h"
#include "shell/services.h"

namespace shell::testing {
namespace {

class BootTest : public GameTest {
 protected:
  void bootWith(const char* version, std::optional<int> remote) {
    Services::get().settings.app.versionName = version;
    game->remoteConfig().setScriptedAppVersion(remote);
    game->boot();
  }
};

TEST_F(BootTest, FirstStartCreatesFirstLevelAndOpensTheMenu) {
  EXPECT_FALSE(store().hasKey("firstLevel"));
  toMenu();
  EXPECT_EQ(store().getInt("firstLevel"), 1);
  EXPECT_NE(world().find("Canvas_kv_game"), nullptr);
  EXPECT_EQ(world().find("updateButton"), nullptr) << "nothing of the boot scene survives";
}

TEST_F(BootTest, LaterStartKeepsAStoredFirstLevel) {
  store().setInt("firstLevel", 1);
  toMenu();
  EXPECT_EQ(store().getInt("firstLevel"), 1);
}

// The cases used below fit a rule that compares the last part of the version, as a number, with
// the remote one and gates when it is smaller: 3 against 4 and 9 against 12 wait, while 4 against
// 4 and 7 against 3 pass. A last part that is no number acts as 0, so it waits for 1 but passes
// for 0.
struct GateCase {
  const char* version;
  int remote;
  bool gated;
};

class GateTest : public BootTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateTest, OlderInstallsWaitAtTheUpdateButton) {
  const GateCase c = GetParam();
  bootWith(c.version, c.remote);
  game->seconds(2.0f);
  // Comparing the two booleans checks both directions: a gated install must still be in the boot
  // scene, and any other must have left it.
  EXPECT_EQ(world().activeSceneIndex() == 0, c.gated);
  if (c.gated) {
    EXPECT_TRUE(shown("updateButton"));
  }
}

INSTANTIATE_TEST_SUITE_P(Versions, GateTest,
                         ::testing::Values(GateCase{"1.0.3", 4, true}, GateCase{"1.0.4", 4, false},
                                           GateCase{"1.0.9", 12, true}, GateCase{"2.1.7", 3, false},
                                           GateCase{"1.0.x", 1, true}, GateCase{"1.0.x", 0, false}));

TEST_F(BootTest, UpdateButtonOpensTheStorePageOnlyThroughTheAdultGateAndTheGateStays) {
  bootWith("1.0.3", 4);
  game->seconds(1.0f);
  auto& links = static_cast<platform::RecordingLinkOpener&>(game->links());
  ASSERT_TRUE(press("updateButton"));
  game->seconds(1.0f);
  EXPECT_TRUE(links.openedUrls().empty()) << "the store page waits for a grown-up";
  ASSERT_NE(ParentsGate::find(world()), nullptr);
  passGate(*game);
  ASSERT_EQ(links.openedUrls().size(), 1u);
  EXPECT_EQ(links.openedUrls()[0], Services::get().settings.store.pageUrl);
  EXPECT_EQ(ParentsGate::find(world()), nullptr);

  // A child pressing it again and tapping beside the card opens nothing.
  ASSERT_TRUE(press("updateButton"));
  game->frames(2);
  // A tap in the corner misses the card and closes the gate without opening the link.
  tapAt(*game, {5.0f, 5.0f});
  EXPECT_EQ(ParentsGate::find(world()), nullptr);
  // Longer than the boot timeout, which the offline test below places between 9 and 10.5 s, so a
  // timeout that ignored the gate would show here.
  game->seconds(12.0f);
  EXPECT_EQ(links.openedUrls().size(), 1u);
  EXPECT_EQ(world().activeSceneIndex(), 0) << "the boot timeout never lets an outdated install through";
}

TEST_F(BootTest, WithLinksUngatedTheUpdateButtonOpensTheStorePageAtOnce) {
  Services::get().settings.parents.gateLinks = false;
  bootWith("1.0.3", 4);
  game->seconds(1.0f);
  ASSERT_TRUE(press("updateButton"));
  auto& links = static_cast<platform::RecordingLinkOpener&>(game->links());
  ASSERT_EQ(links.openedUrls().size(), 1u);
  EXPECT_EQ(ParentsGate::find(world()), nullptr);
}

TEST_F(BootTest, AdvertMetaDataComesBeforeInitialisationOncePerUnitInOrder) {
  toMenu();
  const auto& meta = game->ads().metaDataCalls();
  const auto& inits = game->ads().initCalls();
  ASSERT_EQ(meta.size(), 2u);
  EXPECT_EQ(meta[0].key, "AdMob_TFCD");
  EXPECT_EQ(meta[1].key, "AdMob_TFUA");
  EXPECT_EQ(meta[0].value, "false");
  ASSERT_EQ(inits.size(), 3u);
  EXPECT_EQ(inits[0].unit, "rewardedvideo");
  EXPECT_EQ(inits[1].unit, "interstitial");
  EXPECT_EQ(inits[2].unit, "banner");
  // Comparing the first initialisation with the last metadata call is enough, as the lists are in
  // call order.
  EXPECT_GT(inits[0].order, meta[1].order);
  EXPECT_EQ(inits[0].appKey, "9d0f7ce3a ");
  EXPECT_EQ(game->analytics().initializeCount(), 1);
}

TEST_F(BootTest, AChildOfflineIsNotStuckAtBoot) {
  game->remoteConfig().setFailInitialization(true);
  game->boot();
  game->seconds(9.0f);
  EXPECT_EQ(world().activeSceneIndex(), 0);
  // Brings the wait to 10.5 s in all, so the timeout must fall between 9 and 10.5 s. Going on as
  // if the answer were 0 lets the install through, since no version in the cases above is held
  // back by 0.
  game->seconds(1.5f);
  EXPECT_EQ(world().activeSceneIndex(), 1) << "after the boot timeout the game goes on as if the answer were 0";
}

// Whatever "firstLevel" says (a mini-game, the boot scene, no scene, not an
// int), every launch ends in the menu, where the HUD and home button are.
TEST_F(BootTest, EveryLaunchEndsInTheMenuWhateverFirstLevelSays) {
  for (int saved : {0, 2, 3, 4, 5, 6, 7, 42, -3}) {
    SCOPED_TRACE(saved);
    store().setInt("firstLevel", saved);
    game->boot();
    // The 3 s limit is well below the boot timeout, so the menu must be reached by the normal path
    // and not by giving up.
    ASSERT_TRUE(game->runUntil([&] { return world().activeSceneIndex() == 1; }, 3.0f));
    game->frames(2);
    EXPECT_EQ(world().activeSceneIndex(), 1) << "and stays there";
    EXPECT_NE(find("homeButton"), nullptr) << "the HUD the mini-games need is built";
    EXPECT_EQ(store().getInt("firstLevel"), saved) << "the saved value is left as it is";
  }
  // The key now holds text where boot expects an int; it must neither stop the launch nor lead to
  // another scene.
  store().setString("firstLevel", "junk");
  game->boot();
  EXPECT_TRUE(game->runUntil([&] { return world().activeSceneIndex() == 1; }, 3.0f));
}

}  // namespace
}  // namespace shell::testing
