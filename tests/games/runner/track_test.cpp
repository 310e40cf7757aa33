// The track: nothing moves before the first touch; from it on, segments are
// laid 144 units apart at the rhythm of the speed, which grows with every
// segment; segments left behind are recycled; and a long run never takes the
// ground from under the character or lets the speed run away.
#include <cmath>
#include <map>
#include <set>

#include "tests/games/runner/runner_fixture.h"

namespace runner::testing {
namespace {

class TrackTest : public RunnerTest {
 protected:
  std::vector<eng::GameObject*> segments() {
    std::vector<eng::GameObject*> out;
    for (eng::GameObject* c : track().children()) out.push_back(c);
    return out;
  }
  size_t laid() const { return const_cast<TrackTest*>(this)->creator().instantiatedPathOldList.size(); }
  size_t waiting() const { return const_cast<TrackTest*>(this)->creator().instantiatedPathList.size(); }
};

TEST_F(TrackTest, BeforeTheFirstTouchNothingMovesNothingIsLaidAndNothingIsCounted) {
  openRunner();
  ASSERT_EQ(segments().size(), segmentDesigns().size());
  Recorder<eng::GameObject*, float> laidEvents(PathCreator::OnPathCreated, world());
  play(5.0);
  EXPECT_EQ(track().transform().position(), eng::Vec3{0.0f});
  EXPECT_EQ(laid(), 0u);
  EXPECT_EQ(waiting(), segmentDesigns().size());
  EXPECT_EQ(laidEvents.size(), 0u);
  EXPECT_EQ(scores().score, 0);
  EXPECT_FLOAT_EQ(movement().forwardMovementSpeed, 2.0f);
  // The first segment lies ahead of the character, the others wait behind it.
  EXPECT_EQ(segments()[0]->transform().localPosition(), eng::Vec3{0.0f});
  for (size_t i = 1; i < segments().size(); ++i)
    EXPECT_EQ(segments()[i]->transform().localPosition(), (eng::Vec3{-144.0f, 0.0f, 0.0f})) << i;
}

TEST_F(TrackTest, TheFirstTouchStartsTheRunAndLaysTheFirstSegmentAtTheTracksOrigin) {
  openRunner();
  Recorder<eng::GameObject*, float> laidEvents(PathCreator::OnPathCreated, world());
  touch();
  EXPECT_TRUE(movement().isGameStarted);
  ASSERT_EQ(laidEvents.size(), 1u);
  EXPECT_EQ(laidEvents.value<0>(0), &player());
  EXPECT_FLOAT_EQ(laidEvents.value<1>(0), 2.0f) << "the speed before the increase";
  EXPECT_FLOAT_EQ(movement().forwardMovementSpeed, 2.12f);
  ASSERT_EQ(laid(), 1u);
  EXPECT_EQ(creator().instantiatedPathOldList[0].get(), segments()[0]);
  EXPECT_EQ(segments()[0]->transform().localPosition(), eng::Vec3{0.0f});
  EXPECT_EQ(creator().addPosition, eng::Vec3{0.0f});
  // The character stands on it, so it is not recycled with the first recycling.
  EXPECT_EQ(waiting(), segmentDesigns().size() - 1);
  EXPECT_LT(track().transform().position().x, 0.0f) << "the track moves towards the character";
}

TEST_F(TrackTest, SegmentsAreLaid144UnitsApartEvery120UnitsOfTravelAndTheSpeedGrowsWithEach) {
  openRunner(roads(6));
  Recorder<eng::GameObject*, float> laidEvents(PathCreator::OnPathCreated, world());
  std::vector<float> travelAtLay, localX;
  auto sub = PathCreator::OnPathCreated.join([&](eng::GameObject*, float) {
    travelAtLay.push_back(-track().transform().position().x);
    localX.push_back(creator().addPosition.x);  // where this one went
  });
  touch();
  ASSERT_TRUE(playUntil([&] { return laidEvents.size() == 5; }, 300.0));
  const float speeds[] = {2.0f, 2.12f, 2.24f, 2.36f, 2.48f};
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(laidEvents.value<1>(i), speeds[i], 1e-4f);
    EXPECT_FLOAT_EQ(localX[i], 144.0f * static_cast<float>(i));
    if (i > 0) {
      // Just over 120 units: the frame after the time was reached.
      EXPECT_NEAR(travelAtLay[i] - travelAtLay[i - 1], 120.0f, speeds[i] / 60.0f + 0.1f);  // float sums
      EXPECT_NEAR(laidEvents.entries[i].time - laidEvents.entries[i - 1].time, 120.0 / speeds[i], 1.0 / 60.0 + 1e-6);
    }
  }
  EXPECT_NEAR(laidEvents.entries[1].time - laidEvents.entries[0].time, 56.6, 0.05) << "120 / 2.12";
  EXPECT_NEAR(movement().forwardMovementSpeed, 2.6f, 1e-4f);
}

TEST_F(TrackTest, OnlySegmentsLeftBehindAreRecycledInRandomOrder) {
  openRunner(roads(6));
  touch();
  // Three lays and then a recycling (360 units at the speed of the day).
  ASSERT_TRUE(playUntil([&] { return laid() == 3; }, 300.0));
  std::set<eng::GameObject*> before;
  for (const eng::ObjectRef& s : creator().instantiatedPathOldList) before.insert(s.get());
  ASSERT_TRUE(playUntil([&] { return laid() < 3; }, 100.0)) << "a recycling came";
  for (const eng::ObjectRef& s : creator().instantiatedPathOldList)
    EXPECT_GE(farEnd(*s.get()), -PathCreator::kBehindMargin) << "a segment not yet passed stays laid";
  size_t returned = 0;
  for (const eng::ObjectRef& s : creator().instantiatedPathList)
    if (before.count(s.get())) {
      EXPECT_LT(farEnd(*s.get()), -PathCreator::kBehindMargin) << "only a passed segment is queued again";
      ++returned;
    }
  EXPECT_EQ(returned + laid(), 3u);
  EXPECT_GE(returned, 1u);
  // Every segment is either laid or waiting, exactly once.
  std::set<eng::GameObject*> all;
  for (const auto* list : {&creator().instantiatedPathOldList, &creator().instantiatedPathList})
    for (const eng::ObjectRef& s : *list) EXPECT_TRUE(all.insert(s.get()).second);
  EXPECT_EQ(all.size(), 6u);
}

// Unchecked, the 120-unit rhythm with 144-unit spacing runs the laid track
// 24 units further ahead with every segment, and recycling every laid
// segment brings segments back while the character still stands on them
// (from the twentieth segment or so). Started fast, a run reaches that
// within minutes.
TEST_F(TrackTest, ALongRunNeverTakesTheGroundFromUnderTheCharacterAndTheSpeedStaysCapped) {
  openRunner(roads(6));
  movement().forwardMovementSpeed = 6.0f;
  std::map<eng::GameObject*, float> placeOf;
  int lays = 0;
  std::string broken;
  auto sub = PathCreator::OnPathCreated.join([&](eng::GameObject*, float) { ++lays; });
  touch();
  const double until = now() + 600.0;
  while (now() < until && broken.empty()) {
    if (game->ads().currentAdvert().kind == platform::AdvertKind::Interstitial) game->ads().endAdvertWithoutReward();
    for (eng::GameObject* s : segments()) placeOf[s] = farEnd(*s);
    game->frame();
    // A segment that moved along the track (laid again) must have been out of sight behind.
    bool under = false;
    for (eng::GameObject* s : segments()) {
      const float end = farEnd(*s);
      if (end - placeOf[s] > 1.0f && placeOf[s] > -PathCreator::kBehindMargin)
        broken = "a segment was laid again while its far end stood at " + std::to_string(placeOf[s]);
      if (end > 0.0f && end - PathCreator::kSegmentLength <= 0.0f) under = true;
    }
    if (!under) broken = "no segment under the character";
    if (creator().leadAhead() > PathCreator::kMaxLead + PathCreator::kSegmentLength + 1.0f)
      broken = "the laid track ran " + std::to_string(creator().leadAhead()) + " ahead";
  }
  EXPECT_EQ(broken, "");
  EXPECT_GT(lays, 30);
  EXPECT_FLOAT_EQ(movement().forwardMovementSpeed, PathMovement::kMaxForwardMovementSpeed);
}

TEST_F(TrackTest, AnEmptyTemplateSlotLaysNoStretchWithoutRoad) {
  std::vector<eng::ObjectTemplate> paths = roads(5);
  paths[2] = eng::ObjectTemplate{};
  openRunner(paths);
  EXPECT_EQ(segments().size(), 4u);
  EXPECT_EQ(waiting(), 4u);
}

}  // namespace
}  // namespace runner::testing
