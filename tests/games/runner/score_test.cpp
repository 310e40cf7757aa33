// The score and the saved best: distance run, three times over with a speed
// power-up; a record announced once per run (banner and sound), later
// improvements quietly; a first run without records; a damaged best read
// safely; a score that never wraps.
#include <limits>
#include <variant>

#include "engine/audio/audio.h"
#include "tests/games/runner/runner_fixture.h"

namespace runner::testing {
namespace {

using Best = Recorder<int, bool>;

class ScoreTest : public RunnerTest {
 protected:
  eng::AudioSource& mainSource() { return *object("RunnerSoundManager/audioSource").getComponent<eng::AudioSource>(); }
  int saved() { return store().getInt(ScoreManager::kHighScoreKey); }
  // A run on plain road, its score started at `from`.
  void runFrom(double from) {
    // Plain segments hold nothing that ends the run or triples the score. The scene start reads
    // the saved best, so a test stores it before calling this.
    openRunner(roads(6));
    touch();
    // Set after the touch, which plays two frames and may already have scored a little; that is
    // overwritten here.
    scores().scoreFloat = from;
  }
};

struct Distance {
  const char* name;
  std::vector<ItemPlace> items;
  // Serves both as the expected multiplier and as the factor on the distance.
  float multiplier;
};

class DistanceTest : public ScoreTest, public ::testing::WithParamInterface<Distance> {};

TEST_P(DistanceTest, TheScoreIsTheDistanceRunTripledWhileASpeedPowerUpIsOn) {
  const Distance c = GetParam();
  openRunner({road(c.items), road()});
  touch();
  // At about 2 units a second, 3 s cover some 6 units.
  play(3.0);  // the speed pickup at 3 units is behind
  EXPECT_EQ(scores().speedMultiplier, static_cast<int>(c.multiplier));
  EXPECT_FLOAT_EQ(movement().forwardMovementSpeed, 2.12f) << "the power-up does not change the track's speed";
  // Taken after the pickup, so the untripled stretch before it stays out of the difference.
  const int before = scores().score;
  play(10.0);
  // About 21.2 points on plain road and 63.6 with the power-up, which must therefore last all ten
  // seconds. Both scores are whole numbers, hence the tolerance of one point.
  EXPECT_NEAR(scores().score - before, 10.0f * 2.12f * c.multiplier, 1.0f);
  EXPECT_EQ(text("scoreText"), std::to_string(scores().score));
}

INSTANTIATE_TEST_SUITE_P(Runs, DistanceTest,
                         ::testing::Values(Distance{"plain", {}, 1.0f},
                                           Distance{"speed", {{ItemKind::Speed, 3.0f, kLaneMiddle}}, 3.0f}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ScoreTest, TheSceneStartShowsTheSavedBestNeverAsARecordAndAFreshScore) {
  store().setInt(ScoreManager::kHighScoreKey, 100);
  // Must listen before the scene opens, or the announcement at its start is missed.
  Best best(ScoreManager::OnHighScoreChanged, world());
  // The coin is needed: a run that took no gold opens no offer, and the wait below would time out.
  openRunner({road({{ItemKind::Gold, 6.0f, kLaneMiddle}, {ItemKind::Block, 12.0f, kLaneMiddle}}), road()});
  ASSERT_EQ(best.size(), 1u);
  EXPECT_EQ(best.value<0>(0), 100);
  EXPECT_FALSE(best.value<1>(0));
  EXPECT_EQ(text("highScoreText"), "100");
  EXPECT_FALSE(shown("highScoreObject"));
  touch();
  ASSERT_TRUE(playUntil([&] { return movement().offerOpen(); }, 20.0));
  // Makes sure there is an old score on the label for the reload to clear.
  EXPECT_NE(text("scoreText"), "0");
  answerOffer(false);
  toNextRun();
  EXPECT_EQ(text("scoreText"), "0") << "the next run does not show the last one's score";
  EXPECT_EQ(best.size(), 2u);
  EXPECT_FALSE(best.value<1>(1));
}

TEST_F(ScoreTest, BeatingTheBestIsARecordOnceEachFurtherPointIsSavedQuietly) {
  store().setInt(ScoreManager::kHighScoreKey, 100);
  Best best(ScoreManager::OnHighScoreChanged, world());
  runFrom(99.5);
  // A frame adds far less than one point, so no value is skipped and the run stops at exactly 104.
  // Reaching 100 only equals the best and announces nothing.
  ASSERT_TRUE(playUntil([&] { return scores().score >= 104; }, 10.0));
  ASSERT_EQ(best.size(), 5u);  // the scene start, then 101 to 104
  for (int i = 1; i < 5; ++i) {
    EXPECT_EQ(best.value<0>(i), 100 + i);
    EXPECT_EQ(best.value<1>(i), i == 1) << "only the first beat is the record";
  }
  EXPECT_EQ(saved(), 104);
  EXPECT_TRUE(shown("highScoreObject")) << "the banner";
  // The banner keeps the score that broke the record, while the best's own label follows each
  // further point.
  EXPECT_EQ(text("highScoreValue"), "101");
  EXPECT_EQ(text("highScoreText"), "104");
  EXPECT_EQ(mainSource().clip, "runner/highscore");
  EXPECT_EQ(mainSource().playCount(), 1);
}

// With no best to beat (none saved: the first run ever; or 0: no run has
// scored yet) the best grows with the score silently.
class FirstRunTest : public ScoreTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FirstRunTest, AFirstRunSavesItsBestWithoutARecord) {
  if (GetParam()) store().setInt(ScoreManager::kHighScoreKey, 0);
  Best best(ScoreManager::OnHighScoreChanged, world());
  openRunner(roads(6));
  ASSERT_TRUE(store().hasKey(ScoreManager::kHighScoreKey)) << "written 0 when missing";
  EXPECT_EQ(saved(), 0);
  touch();
  for (int i = 0; i < 5 * 60; ++i) {
    game->frame();
    ASSERT_EQ(saved(), scores().score) << "saved every frame it grows";
  }
  // Five seconds at about 2 units a second give some 10 points, so the loop did not just compare
  // zeros.
  EXPECT_GT(saved(), 8);
  EXPECT_EQ(best.size(), 1u) << "only the scene start's announcement";
  EXPECT_FALSE(shown("highScoreObject"));
  EXPECT_EQ(mainSource().playCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(NoBest, FirstRunTest, ::testing::Values(false, true),
                         [](const auto& test) { return std::string(test.param ? "savedZero" : "missing"); });

struct Saved {
  const char* name;
  eng::StoreValue value;
  // The best that the scene start should make of the stored value.
  int reads;
};

class DamagedTest : public ScoreTest, public ::testing::WithParamInterface<Saved> {};

TEST_P(DamagedTest, TheSavedBestIsReadSafely) {
  const Saved c = GetParam();
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        // Each value is stored under its own type. The choice is made at compile time because the
        // lambda is instantiated once per type, and a string would not compile as an int.
        if constexpr (std::is_same_v<T, int32_t>)
          store().setInt(ScoreManager::kHighScoreKey, v);
        else if constexpr (std::is_same_v<T, float>)
          store().setFloat(ScoreManager::kHighScoreKey, v);
        else
          store().setString(ScoreManager::kHighScoreKey, v);
      },
      c.value);
  Best best(ScoreManager::OnHighScoreChanged, world());
  openRunner(roads(6));
  ASSERT_EQ(best.size(), 1u);
  EXPECT_EQ(best.value<0>(0), c.reads);
  EXPECT_EQ(text("highScoreText"), std::to_string(c.reads));
  if (c.reads == 0) {
    EXPECT_EQ(saved(), 0);
    // Neither the old text nor the old fraction may remain under the key.
    EXPECT_EQ(store().getString(ScoreManager::kHighScoreKey), "") << "written back as the int 0";
    EXPECT_EQ(store().getFloat(ScoreManager::kHighScoreKey), 0.0f);
  }
  touch();
  play(3.0);
  EXPECT_EQ(best.size(), 1u) << "a few points are no record over " << c.reads;
  // A best of 250 or 40 outlasts these few points; one read as 0 grows with the score.
  EXPECT_EQ(saved(), std::max(c.reads, scores().score));
}

// A whole float such as 40.0 counts as a best, but 12.5 is not rounded, 1e20 does not fit an int,
// and "300" stored as text is not parsed.
INSTANTIATE_TEST_SUITE_P(Values, DamagedTest,
                         ::testing::Values(Saved{"negative", int32_t{-5}, 0}, Saved{"fraction", 12.5f, 0},
                                           Saved{"huge", 1e20f, 0}, Saved{"text", std::string("junk"), 0},
                                           Saved{"numberAsText", std::string("300"), 0},
                                           Saved{"whole", int32_t{250}, 250}, Saved{"wholeFloat", 40.0f, 40}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ScoreTest, TheScoreStopsAtTheLargestIntInsteadOfWrapping) {
  store().setInt(ScoreManager::kHighScoreKey, 5);
  // Three points below the limit, with about ten to run in 5 s. A double holds this start exactly,
  // where a float would round it.
  runFrom(static_cast<double>(std::numeric_limits<int32_t>::max()) - 3.0);
  Recorder<int> shownScores(ScoreManager::OnScoreChanged, world());
  play(5.0);
  EXPECT_EQ(scores().score, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(saved(), std::numeric_limits<int32_t>::max());
  // A wrapped score would be negative, so each announced value is checked, not just the last.
  for (size_t i = 0; i < shownScores.size(); ++i) ASSERT_GT(shownScores.value(i), 0) << i;
}

}  // namespace
}  // namespace runner::testing
