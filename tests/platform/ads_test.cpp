/*
 * Runs the simulated advert network on a hand-fed clock and checks which events it raises, in what
 * order and at which update. Loads and shows change the state or queue a request, while their
 * events wait for a later update(), which is also what moves time on. EventLog joins the network's
 * events and writes their names into one list, which a test empties with take() between steps.
 * Table-driven tests cover the ways to initialise the network wrongly and the ways to end an
 * advert early; the last tests let handlers call back into the network, or destroy it, from inside
 * update().
 */
#include "platform/ads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

// Steps and delays are powers of two apart, so time adds up exactly.
constexpr double frame = 0.125;

// Keeps the default settings, the app key among them, and changes two times: the fill delay is 4
// frames of 0.125 s and an advert lasts 40.
AdsSettings testSettings() {
  AdsSettings settings = defaultSettings().ads;
  settings.fillDelaySeconds = 0.5;
  settings.advertSeconds = 5.0;
  return settings;
}

// Every event of a network, written down by name in the order raised.
class EventLog {
 public:
  // The handlers capture this log's address, so a log must stay where it was built. Failures go
  // into two lists: the name among the other events, and the code in errors.
  explicit EventLog(AdNetwork& network) {
    AdEvents& e = network.events();
    const auto named = [this](const char* name) { return [this, name] { names.emplace_back(name); }; };
    const auto failed = [this](const char* name) {
      return [this, name](const AdError& error) {
        names.emplace_back(name);
        errors.push_back(error.code);
      };
    };
    subscriptions.push_back(e.interstitialReady.join(named("interstitialReady")));
    errorSubscriptions.push_back(e.interstitialLoadFailed.join(failed("interstitialLoadFailed")));
    errorSubscriptions.push_back(e.interstitialShowFailed.join(failed("interstitialShowFailed")));
    subscriptions.push_back(e.interstitialOpened.join(named("interstitialOpened")));
    subscriptions.push_back(e.interstitialClosed.join(named("interstitialClosed")));
    subscriptions.push_back(e.bannerLoaded.join(named("bannerLoaded")));
    errorSubscriptions.push_back(e.bannerLoadFailed.join(failed("bannerLoadFailed")));
    subscriptions.push_back(e.rewardedVideoStarted.join(named("rewardedVideoStarted")));
    subscriptions.push_back(e.rewardedVideoClosed.join(named("rewardedVideoClosed")));
    errorSubscriptions.push_back(e.rewardedVideoShowFailed.join(failed("rewardedVideoShowFailed")));
    rewarded = e.rewardedVideoRewarded.join([this](const Placement&) { names.emplace_back("rewardedVideoRewarded"); });
    // One event with a flag becomes two names, so a change of availability reads in the list like
    // any other event.
    availability = e.rewardedAvailabilityChanged.join(
        [this](bool available) { names.emplace_back(available ? "rewardedAvailable" : "rewardedUnavailable"); });
  }

  // The names since the last call.
  std::vector<std::string> take() { return std::exchange(names, {}); }

  // Not emptied by take(): codes pile up until a test clears them.
  std::vector<AdErrorCode> errors;

 private:
  // The subscriptions are kept as members so that the handlers stay joined for as long as the log
  // lives.
  std::vector<std::string> names;
  std::vector<Event<>::Subscription> subscriptions;
  std::vector<Event<const AdError&>::Subscription> errorSubscriptions;
  Event<const Placement&>::Subscription rewarded;
  Event<bool>::Subscription availability;
};

class SimulatedAdNetworkTest : public ::testing::Test {
 protected:
  // Uses the key from the settings unchanged, with the trailing space it carries, since the
  // network compares it exactly.
  void initAll() {
    for (std::string_view unit : {adUnit::rewardedVideo, adUnit::interstitial, adUnit::banner}) {
      network.init(settings.appKey, unit);
    }
  }

  // Makes seconds / frame updates, so run(0.5) is 4 of them. Because 0.125 adds up without
  // rounding, run(x - frame) followed by run(frame) stops exactly one update before a deadline and
  // then on it.
  void run(double seconds) {
    for (double t = 0.0; t < seconds; t += frame) network.update(frame);
  }

  // Turns a plain list of literals into the type that take() returns, so that the two can be
  // compared.
  std::vector<std::string> names(std::initializer_list<const char*> list) { return {list.begin(), list.end()}; }

  // The order of these members matters: the network is built from the settings and the log from
  // the network, and the log, destroyed first, is gone before the network it listens to.
  AdsSettings settings = testSettings();
  SimulatedAdNetwork network{settings};
  EventLog log{network};
};

// The delay is 4 updates: after 3 there is neither readiness nor an event, and the fourth brings
// both. Initialising this one unit is enough for it to fill.
TEST_F(SimulatedAdNetworkTest, InterstitialFillsAfterTheDelayAndNotBefore) {
  network.init(settings.appKey, adUnit::interstitial);
  network.loadInterstitial();
  EXPECT_TRUE(log.take().empty());
  run(settings.fillDelaySeconds - frame);
  EXPECT_FALSE(network.isInterstitialReady());
  EXPECT_TRUE(log.take().empty());
  run(frame);
  EXPECT_TRUE(network.isInterstitialReady());
  EXPECT_EQ(log.take(), names({"interstitialReady"}));
}

TEST_F(SimulatedAdNetworkTest, UpdateWithoutRealTimePassingAdvancesNothing) {
  initAll();
  network.loadInterstitial();
  // NaN needs its own case: once added to a clock it would stay there, and every later comparison
  // with a deadline would be false.
  for (double seconds : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) network.update(seconds);
  EXPECT_FALSE(network.isInterstitialReady());
  EXPECT_TRUE(log.take().empty());
}

// A load without fill takes as long as one with it, so a failure also waits for the fourth update.
// The rewarded video, which nobody asks for, raises no failure; it just stays unavailable.
TEST_F(SimulatedAdNetworkTest, WithoutFillLoadsFailAfterTheSameDelayUntilFillReturns) {
  initAll();
  network.setFill(false);
  network.loadInterstitial();
  network.loadBanner();
  run(settings.fillDelaySeconds - frame);
  EXPECT_TRUE(log.take().empty());
  run(frame);
  EXPECT_EQ(log.take(), names({"interstitialLoadFailed", "bannerLoadFailed"}));
  EXPECT_EQ(log.errors, (std::vector<AdErrorCode>{AdErrorCode::NoFill, AdErrorCode::NoFill}));
  EXPECT_FALSE(network.isBannerShown());
  EXPECT_FALSE(network.isRewardedVideoAvailable());

  network.setFill(true);
  // A failed load is not repeated by the network: interstitial and banner have to be asked for
  // again, while the rewarded video comes back by itself once there is fill.
  network.loadInterstitial();
  network.loadBanner();
  run(settings.fillDelaySeconds);
  EXPECT_EQ(log.take(), names({"interstitialReady", "bannerLoaded", "rewardedAvailable"}));
  EXPECT_TRUE(network.isBannerShown());
  network.hideBanner();
  EXPECT_FALSE(network.isBannerShown());
}

// With init false the key is not used at all, as no unit is initialised.
struct InitCase {
  const char* name;
  bool init;
  std::string appKey;
};

class AdNetworkInitRules : public SimulatedAdNetworkTest, public ::testing::WithParamInterface<InitCase> {};

// A wrong key must behave just like no init call: loads fail with NotInitialized instead of
// NoFill, and the rewarded video stays unavailable without an event. The 16 updates run well past
// the fill delay, so a unit that did serve would have shown itself.
TEST_P(AdNetworkInitRules, UnitsServeNothingUntilInitialisedWithTheAppKey) {
  if (GetParam().init) {
    for (std::string_view unit : {adUnit::rewardedVideo, adUnit::interstitial, adUnit::banner}) {
      network.init(GetParam().appKey, unit);
    }
  }
  network.loadInterstitial();
  network.loadBanner();
  run(2.0);
  EXPECT_EQ(log.take(), names({"interstitialLoadFailed", "bannerLoadFailed"}));
  EXPECT_EQ(log.errors, (std::vector<AdErrorCode>{AdErrorCode::NotInitialized, AdErrorCode::NotInitialized}));
  EXPECT_FALSE(network.isRewardedVideoAvailable());
}

// TrimmedAppKey differs from the real key by the missing trailing space alone; trimming the key
// anywhere on its way would stop every unit from serving. The lambda's result becomes part of the
// test's name, so googletest requires the names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Table, AdNetworkInitRules,
                         ::testing::Values(InitCase{"NeverInitialised", false, ""},
                                           InitCase{"TrimmedAppKey", true, "9d0f7ce3a"},
                                           InitCase{"OtherAppKey", true, "0000000000"}),
                         [](const ::testing::TestParamInfo<InitCase>& testCase) { return testCase.param.name; });

TEST_F(SimulatedAdNetworkTest, RecordsMetaDataAndInitCallsInOrder) {
  network.setMetaData("child_directed", "false");
  network.setMetaData("under_age", "false");
  initAll();
  ASSERT_EQ(network.metaDataCalls().size(), 2u);
  EXPECT_EQ(network.metaDataCalls()[0].key, "child_directed");
  EXPECT_EQ(network.metaDataCalls()[1].value, "false");
  ASSERT_EQ(network.initCalls().size(), 3u);
  std::vector<std::string> units;
  for (const InitCall& call : network.initCalls()) {
    units.push_back(call.unit);
    EXPECT_EQ(call.appKey, "9d0f7ce3a ");
    // Meta data and init calls are numbered in one common sequence. Comparing with the last meta
    // data entry therefore shows that both flags were set before any unit was initialised.
    EXPECT_GT(call.order, network.metaDataCalls().back().order);
  }
  EXPECT_EQ(units, names({"rewardedvideo", "interstitial", "banner"}));
}

// The state changes within the show call: the interstitial is used up and the advert is on screen
// at once. The opened event waits for the next update.
TEST_F(SimulatedAdNetworkTest, InterstitialCoversTheScreenForTheAdvertTimeThenCloses) {
  initAll();
  network.loadInterstitial();
  run(settings.fillDelaySeconds);
  log.take();

  network.showInterstitial();
  EXPECT_FALSE(network.isInterstitialReady());
  EXPECT_EQ(network.currentAdvert().kind, AdvertKind::Interstitial);
  EXPECT_DOUBLE_EQ(network.currentAdvert().secondsLeft, settings.advertSeconds);
  EXPECT_TRUE(log.take().empty());  // not from the call itself

  network.update(frame);
  EXPECT_EQ(log.take(), names({"interstitialOpened"}));
  // The update that raises the opened event also counts its own time: 5 - 0.125 leaves 4.875 s.
  EXPECT_DOUBLE_EQ(network.currentAdvert().secondsLeft, settings.advertSeconds - frame);
  // 4.75 s are 38 more updates, 39 in all, with one frame still left; the next update is the
  // fortieth and closes the advert.
  run(settings.advertSeconds - 2 * frame);
  EXPECT_TRUE(log.take().empty());
  EXPECT_EQ(network.currentAdvert().kind, AdvertKind::Interstitial);
  network.update(frame);
  EXPECT_EQ(log.take(), names({"interstitialClosed"}));
  EXPECT_EQ(network.currentAdvert().kind, AdvertKind::None);
}

TEST_F(SimulatedAdNetworkTest, ShowingWhatIsNotThereFailsAtTheNextUpdate) {
  initAll();
  network.showInterstitial();
  EXPECT_TRUE(log.take().empty());
  // An update of zero seconds moves no clock but still delivers what is waiting.
  network.update(0.0);
  EXPECT_EQ(log.take(), names({"interstitialShowFailed"}));

  run(settings.fillDelaySeconds);  // the rewarded video loads by itself
  network.loadInterstitial();
  run(settings.fillDelaySeconds);
  log.take();
  // The failed show above left its code in errors, which take() does not remove.
  log.errors.clear();
  network.showRewardedVideo();
  network.showInterstitial();  // an advert is on screen already
  network.showRewardedVideo();
  network.update(frame);
  // Results come in the order of the calls, one for each show, and the change of availability
  // follows after them. The advert already on screen is not disturbed by the two refused shows.
  EXPECT_EQ(log.take(), names({"rewardedVideoStarted", "interstitialShowFailed", "rewardedVideoShowFailed",
                               "rewardedUnavailable"}));
  EXPECT_EQ(log.errors, (std::vector<AdErrorCode>{AdErrorCode::AdvertOnScreen, AdErrorCode::AdvertOnScreen}));
  EXPECT_TRUE(network.isInterstitialReady());  // the failed show did not use it up
}

TEST_F(SimulatedAdNetworkTest, RewardedVideoPaysWhenItPlaysToItsEndThenReloads) {
  initAll();
  EXPECT_FALSE(network.isRewardedVideoAvailable());
  run(settings.fillDelaySeconds);
  EXPECT_TRUE(network.isRewardedVideoAvailable());
  EXPECT_EQ(log.take(), names({"rewardedAvailable"}));

  network.showRewardedVideo();
  EXPECT_FALSE(network.isRewardedVideoAvailable());
  EXPECT_EQ(network.currentAdvert().kind, AdvertKind::RewardedVideo);
  // 39 of the 40 updates: started, but not paid yet. The payment must not come before the full
  // time is over.
  run(settings.advertSeconds - frame);
  EXPECT_EQ(log.take(), names({"rewardedVideoStarted", "rewardedUnavailable"}));
  network.update(frame);
  // The reward comes before the close, both in the same update, so a handler of the close can
  // already know whether the player was paid.
  EXPECT_EQ(log.take(), names({"rewardedVideoRewarded", "rewardedVideoClosed"}));
  EXPECT_EQ(network.currentAdvert().kind, AdvertKind::None);

  // Nobody asks for the next video; it fills by itself one fill delay after the close.
  run(settings.fillDelaySeconds);
  EXPECT_EQ(log.take(), names({"rewardedAvailable"}));
  EXPECT_EQ(network.requestCounts().rewardedShows, 1);
}

// One row per pair of advert kind and way of ending: rewarded picks which advert is shown,
// withReward which of the two end calls cuts it short.
struct EndCase {
  const char* name;
  bool rewarded;
  bool withReward;
  std::vector<std::string> events;
};

class EndingAdvertsEarly : public SimulatedAdNetworkTest, public ::testing::WithParamInterface<EndCase> {};

// The end is asked for before any update has run, so the start and the end of the advert both come
// out of the one update that follows, in their natural order.
TEST_P(EndingAdvertsEarly, RaisesTheEventsOfTheEndAtTheNextUpdate) {
  initAll();
  network.loadInterstitial();
  run(settings.fillDelaySeconds);
  log.take();
  if (GetParam().rewarded) {
    network.showRewardedVideo();
  } else {
    network.showInterstitial();
  }
  if (GetParam().withReward) {
    network.endAdvertWithReward();
  } else {
    network.endAdvertWithoutReward();
  }
  EXPECT_NE(network.currentAdvert().kind, AdvertKind::None);  // until the update says it closed
  network.update(frame);
  std::vector<std::string> events = log.take();
  // Changes of availability are taken out because they belong to the rewarded video's loading and
  // not to the ending that the table describes.
  std::erase(events, "rewardedUnavailable");
  std::erase(events, "rewardedAvailable");
  EXPECT_EQ(events, GetParam().events);
  EXPECT_EQ(network.currentAdvert().kind, AdvertKind::None);
}

// An interstitial has no reward to give, so both of its rows expect the same two events, whichever
// end call was used.
INSTANTIATE_TEST_SUITE_P(Table, EndingAdvertsEarly,
                         ::testing::Values(EndCase{.name = "RewardedWithReward",
                                                   .rewarded = true,
                                                   .withReward = true,
                                                   .events = {"rewardedVideoStarted", "rewardedVideoRewarded",
                                                              "rewardedVideoClosed"}},
                                           EndCase{.name = "RewardedWithoutReward",
                                                   .rewarded = true,
                                                   .withReward = false,
                                                   .events = {"rewardedVideoStarted", "rewardedVideoClosed"}},
                                           EndCase{.name = "InterstitialWithReward",
                                                   .rewarded = false,
                                                   .withReward = true,
                                                   .events = {"interstitialOpened", "interstitialClosed"}},
                                           EndCase{.name = "InterstitialWithoutReward",
                                                   .rewarded = false,
                                                   .withReward = false,
                                                   .events = {"interstitialOpened", "interstitialClosed"}}),
                         [](const ::testing::TestParamInfo<EndCase>& testCase) { return testCase.param.name; });

// The switch acts on the state at once, but its event waits for an update and comes once per
// change: 8 updates raise a single rewardedUnavailable. Switched on again, the video that had
// filled is back at the next update, without another fill delay.
TEST_F(SimulatedAdNetworkTest, RewardedAvailabilityCanBeSwitchedAtRunTime) {
  initAll();
  run(settings.fillDelaySeconds);
  log.take();
  network.setRewardedAvailable(false);
  EXPECT_FALSE(network.isRewardedVideoAvailable());
  run(1.0);
  EXPECT_EQ(log.take(), names({"rewardedUnavailable"}));  // once, not every frame
  network.showRewardedVideo();
  network.update(frame);
  EXPECT_EQ(log.take(), names({"rewardedVideoShowFailed"}));
  EXPECT_EQ(network.currentAdvert().kind, AdvertKind::None);

  network.setRewardedAvailable(true);
  network.update(frame);
  EXPECT_EQ(log.take(), names({"rewardedAvailable"}));
  EXPECT_TRUE(network.isRewardedVideoAvailable());
}

// With no delay and no fill, a load made inside a failure handler is due at once. Served within
// the same update it would fail, retry and never end, so a request made during an update has to
// wait for the next one.
TEST_F(SimulatedAdNetworkTest, HandlerThatRetriesAtOnceCannotLoopWithinOneUpdate) {
  settings.fillDelaySeconds = 0.0;
  settings.fill = false;
  SimulatedAdNetwork instant(settings);
  for (std::string_view unit : {adUnit::interstitial, adUnit::banner}) instant.init(settings.appKey, unit);
  int failures = 0;
  auto retryInterstitial = instant.events().interstitialLoadFailed.join([&](const AdError&) {
    ++failures;
    instant.loadInterstitial();
  });
  auto retryBanner = instant.events().bannerLoadFailed.join([&](const AdError&) {
    ++failures;
    instant.loadBanner();
  });
  instant.loadInterstitial();
  instant.loadBanner();
  for (int i = 0; i < 3; ++i) instant.update(frame);
  // Three updates with one failure of each kind make 6. Each kind is loaded once by the test and
  // once by each of its 3 failures, which makes 4.
  EXPECT_EQ(failures, 6);
  EXPECT_EQ(instant.requestCounts().interstitialLoads, 4);
  EXPECT_EQ(instant.requestCounts().bannerLoads, 4);
}

// The handler of the reward deletes the network while its update() is still running. After raising
// an event, update() must therefore not touch its own members again unless it knows that the
// object is still alive.
TEST_F(SimulatedAdNetworkTest, HandlerMayDestroyTheNetworkDuringUpdate) {
  auto owned = std::make_unique<SimulatedAdNetwork>(settings);
  for (std::string_view unit : {adUnit::rewardedVideo, adUnit::interstitial}) owned->init(settings.appKey, unit);
  owned->loadInterstitial();
  // The video needs 4 updates to fill; the limit of 8 keeps a network that never fills from
  // hanging the test.
  for (int i = 0; i < 8 && !owned->isRewardedVideoAvailable(); ++i) owned->update(frame);
  ASSERT_TRUE(owned->isRewardedVideoAvailable());
  bool closed = false;
  // Detached, because no handle is kept here to hold the subscription; the handler takes owned by
  // reference so that it can empty it.
  owned->events().rewardedVideoRewarded.join([&](const Placement&) { owned.reset(); }).detach();
  owned->events().rewardedVideoClosed.join([&] { closed = true; }).detach();
  owned->showRewardedVideo();
  owned->endAdvertWithReward();
  owned->update(frame);
  EXPECT_EQ(owned, nullptr);
  // The close normally follows the reward in the same update. Here the network is gone by then, so
  // the event must not be raised any more.
  EXPECT_FALSE(closed);
}

}  // namespace
}  // namespace platform
