// Pickups and obstacles: what each pays or does, how long a power-up lasts,
// the magnet's reach, the shield, and what an obstacle hit leaves of the
// character.
#include "engine/audio/audio.h"
#include "tests/games/runner/runner_fixture.h"

namespace runner::testing {
namespace {

// The tests lay items on a road at chosen distances and lanes, play simulated time, and read the
// results from the coin balance, the movement component and the scene objects. A run begins only
// with touch(), so tests that need fixed distances or exact contacts leave it out and call
// Interact or raise the magnet channel themselves. Where timing matters, a Recorder is set up
// before the first contact, and effects are measured between the times of its entries.
class PickupTest : public RunnerTest {
 protected:
  // Runs until `done`, failing the test after `seconds`.
  void runUntil(const std::function<bool()>& done, double seconds = 30.0) { ASSERT_TRUE(playUntil(done, seconds)); }
};

// The coin balance and the run's gold count are separate: food adds 10 to the first and nothing to
// the second.
struct Pay {
  const char* kind;
  ItemKind item;
  int coins;
  int gold;
};

// WithParamInterface adds only the parameter, because PickupTest already brings the gtest fixture
// base.
class PayTest : public PickupTest, public ::testing::WithParamInterface<Pay> {};

TEST_P(PayTest, EachPickupPaysAsItIsTaken) {
  const Pay c = GetParam();
  openRunner({road({{c.item, 3.0f, kLaneMiddle}}), road()});
  const int before = coins();
  touch();
  // At about 2.12 units a second the item 3 units ahead is reached after roughly 1.4 s, so 3 s
  // leaves room for the contact and the label.
  play(3.0);
  EXPECT_EQ(coins() - before, c.coins);
  EXPECT_EQ(movement().collectedGold, c.gold);
  EXPECT_EQ(text("goldText"), std::to_string(coins()));
}

// The lambda turns kind into the test name, so each kind must be unique and made of characters
// gtest accepts in a name.
INSTANTIATE_TEST_SUITE_P(Kinds, PayTest,
                         ::testing::Values(Pay{"gold", ItemKind::Gold, 1, 1}, Pay{"food", ItemKind::Food, 10, 0},
                                           Pay{"magnet", ItemKind::Magnet, 0, 0}),
                         [](const auto& test) { return std::string(test.param.kind); });

TEST_F(PickupTest, APickupAnswersItsFirstContactOnlyAndIsPutAwayOnceItHasShrunk) {
  openRunner({road({{ItemKind::Gold, 3.0f, kLaneMiddle}, {ItemKind::Food, 6.0f, kLaneMiddle}}), road()});
  eng::ObjectRef gold = &object("segment0/gold0"), food = &object("segment0/food0");
  const int before = coins();
  game->frames(10);  // the character is announced
  // The run has not been started, so these direct calls are the only contacts. Each second call
  // must pay nothing: 1 + 10 gives 11, where paying twice would give 22.
  gold->getComponent<GoldCollision>()->Interact();
  gold->getComponent<GoldCollision>()->Interact();
  food->getComponent<FoodCollision>()->Interact();
  food->getComponent<FoodCollision>()->Interact();
  EXPECT_EQ(coins() - before, 11) << "a child swerving out and back in is not paid twice";
  EXPECT_EQ(movement().collectedGold, 1);
  // The two checks, at 0.35 s and 0.55 s after the contact, bracket the order: food must be gone
  // by the first, gold only by the second.
  play(0.35);
  EXPECT_FALSE(food->activeSelf()) << "food goes when it has shrunk";
  EXPECT_TRUE(gold->activeSelf()) << "gold stays a moment longer";
  play(0.2);
  EXPECT_FALSE(gold->activeSelf());
}

TEST_F(PickupTest, TakenPickupsAreBackInTheirPlacesWhenTheirSegmentIsLaidAgain) {
  // Two segments: the first is laid again once the character has passed it.
  openRunner({road({{ItemKind::Magnet, 3.0f, kLaneMiddle},
                    {ItemKind::Gold, 8.0f, kLaneLeft},
                    {ItemKind::Food, 10.0f, kLaneMiddle}}),
              road()});
  eng::GameObject& gold = object("segment0/gold0");
  eng::GameObject& magnet = object("segment0/magnet0");
  // Kept in the segment's own space and read before the magnet acts, so it can still be compared
  // after the segment has moved elsewhere.
  const eng::Vec3 home = gold.transform().localPosition();
  const int before = coins();
  touch();
  // The food lies farthest along, so once it is put away the magnet and the coin have had their
  // turn as well.
  ASSERT_TRUE(playUntil([&] { return !object("segment0/food0").activeSelf(); }, 10.0));
  EXPECT_EQ(coins() - before, 1 + 10) << "the magnet brought the coin in from its lane";
  eng::GameObject& segment = *gold.parent();
  const float firstPlace = segment.transform().localPosition().x;
  // Running moves the track, not the segment within it, so a changed local x means the segment was
  // laid again.
  ASSERT_TRUE(playUntil([&] { return segment.transform().localPosition().x != firstPlace; }, 600.0));
  for (const char* name : {"segment0/gold0", "segment0/food0", "segment0/magnet0"}) {
    SCOPED_TRACE(name);
    eng::GameObject& o = object(name);
    EXPECT_TRUE(o.activeSelf());
    EXPECT_NEAR(o.transform().localScale().x, 1.0f, 0.01f) << "at its own size (the apple pulsing again)";
  }
  EXPECT_EQ(gold.transform().localPosition(), home) << "where it stood before the magnet moved it";
  // Showing again is not enough; the taken state must be cleared too for the item to count as new.
  EXPECT_FALSE(gold.getComponent<GoldCollision>()->taken());
  EXPECT_FALSE(magnet.getComponent<MagnetCollision>()->taken());
  // And it pays again.
  const int now = coins();
  gold.getComponent<GoldCollision>()->Interact();
  EXPECT_EQ(coins() - now, 1);
}

// The power-up lasts 0.3 s of shrinking and 40 / the speed announced with the
// latest segment laid.
class DurationTest : public PickupTest, public ::testing::WithParamInterface<float> {};

// The expected times are 0.3 + 40 / 2 = 20.3 s, 0.3 + 40 / 4 = 10.3 s and 0.3 + 40 / 8 = 5.3 s,
// each within two frames at 60 a second.
TEST_P(DurationTest, APowerUpLasts40OverTheSpeedAfterItShrinks) {
  const float speed = GetParam();
  openRunner({road({{ItemKind::Magnet, 3.0f, kLaneMiddle}}), road()});
  // Set before the touch, so the whole run and the effect's length use this speed.
  movement().forwardMovementSpeed = speed;
  Recorder<eng::GameObject*, bool> magnet(MagnetCollision::OnMagnetCollision, world());
  touch();
  runUntil([&] { return magnet.size() == 2; }, 60.0);
  EXPECT_TRUE(magnet.value<1>(0));
  EXPECT_FALSE(magnet.value<1>(1));
  EXPECT_EQ(magnet.value<0>(0), &player());
  EXPECT_NEAR(magnet.entries[1].time - magnet.entries[0].time, 0.3 + 40.0 / speed, 2.0 / 60.0);
  EXPECT_FALSE(object("segment0/magnet0").activeSelf()) << "put away when its effect ends";
}

INSTANTIATE_TEST_SUITE_P(Speeds, DurationTest, ::testing::Values(2.0f, 4.0f, 8.0f));

TEST_F(PickupTest, AMagnetPullsGoldWithinFourUnitsAndLeavesTheRest) {
  // Nothing moves before the first touch, so the distances stay as laid out.
  openRunner({road({{ItemKind::Gold, 3.9f, kLaneMiddle}, {ItemKind::Gold, 4.1f, kLaneLeft}}), road()});
  game->frames(10);
  eng::GameObject& near = object("segment0/gold0");
  eng::GameObject& far = object("segment0/gold1");
  // Both straight ahead of the character's feet at the distances of the case.
  const eng::Vec3 feet = player().transform().position();
  // These positions replace the laid ones. At exactly 4.0 the far coin sits on the limit and must
  // stay put, so the reach excludes 4 itself.
  near.transform().setPosition(feet + eng::Vec3{3.9f, 0.0f, 0.0f});
  far.transform().setPosition(feet + eng::Vec3{4.0f, 0.0f, 0.0f});
  MagnetCollision::OnMagnetCollision.raise(&player(), true);
  game->frames(3);
  // Three frames are 0.05 s, which at 10 units a second moves the coin about 0.5; requiring 0.4
  // leaves a little slack.
  EXPECT_LT(near.transform().position().x, feet.x + 3.9f - 0.4f) << "10 units a second";
  EXPECT_FLOAT_EQ(far.transform().position().x, feet.x + 4.0f);
  const int before = coins();
  game->frames(30);
  EXPECT_EQ(coins() - before, 1) << "the near one flew in and was taken";
  // No magnet is on this road to announce the end, so the test switches the effect off itself.
  MagnetCollision::OnMagnetCollision.raise(&player(), false);
}

TEST_F(PickupTest, TheFirstOfTwoMagnetsEndsTheEffectAndTheSecondAnnouncesItsOwnEnd) {
  // The second magnet lies 5 s of running beyond the first, at 3 + 5 * 2.12 = 13.6. The coin at 60
  // is still ahead when the first effect ends near 46, so its flag can be read then.
  openRunner({road({{ItemKind::Magnet, 3.0f, kLaneMiddle},
                    {ItemKind::Magnet, 3.0f + 5.0f * 2.12f, kLaneMiddle},
                    {ItemKind::Gold, 60.0f, kLaneLeft}}),
              road()});
  Recorder<eng::GameObject*, bool> magnet(MagnetCollision::OnMagnetCollision, world());
  touch();
  runUntil([&] { return magnet.size() == 2; });
  EXPECT_NEAR(magnet.entries[1].time - magnet.entries[0].time, 5.0, 0.1) << "the second taken 5 s later";
  eng::GameObject& gold = object("segment0/gold0");
  EXPECT_TRUE(gold.getComponent<GoldCollision>()->isMagnetTrue);
  runUntil([&] { return magnet.size() == 3; });
  EXPECT_FALSE(magnet.value<1>(2));
  // Measured from the first pickup: the second magnet does not extend the effect, which ends after
  // 20.3 s.
  EXPECT_NEAR(magnet.entries[2].time - magnet.entries[0].time, 0.3 + 40.0 / 2.0, 2.0 / 60.0);
  EXPECT_FALSE(gold.getComponent<GoldCollision>()->isMagnetTrue) << "the first one's end turns it off";
  runUntil([&] { return magnet.size() == 4; });
  EXPECT_FALSE(magnet.value<1>(3)) << "the second one's end announces off once more";
}

TEST_F(PickupTest, AShieldLetsTheCharacterThroughObstaclesUntilItEnds) {
  // Shield at 3 (lasts 20.3 s, about 43 units at 2.12), blocks at 10 and 30 pass, the block at 70 ends the run.
  openRunner({road({{ItemKind::Shield, 3.0f, kLaneMiddle},
                    {ItemKind::Block, 10.0f, kLaneMiddle},
                    {ItemKind::Saw, 30.0f, kLaneMiddle},
                    {ItemKind::Block, 70.0f, kLaneMiddle}}),
              road()});
  Recorder<eng::Vec3> hits(ObstacleCollisionBase::OnObstacleCollision, world());
  touch();
  play(16.0);
  // The track slides towards negative x, so its negated x is the distance run. After 16 s that is
  // about 34, past the saw at 30 with the shield still on.
  EXPECT_GT(-track().transform().position().x, 31.0f) << "past the second obstacle";
  EXPECT_EQ(hits.size(), 0u);
  EXPECT_FALSE(movement().isGameEnded);
  // A hit that counts removes this collider, so its presence also shows that the obstacles did
  // nothing.
  EXPECT_NE(player().getComponent<eng::BoxCollider>(), nullptr);
  runUntil([&] { return movement().isGameEnded; });
  ASSERT_EQ(hits.size(), 1u);
  // The run must stop at about 69.69, just short of the block's own position.
  EXPECT_NEAR(-track().transform().position().x, 70.0f - 0.2f - 0.11f, 0.1f) << "the third one ended it";
}

TEST_F(PickupTest, AnObstacleHitStopsTheSwerveAndLeavesOnlyTheFallingModel) {
  openRunner({road({{ItemKind::Magnet, 3.0f, kLaneMiddle}, {ItemKind::Block, 12.0f, kLaneMiddle}}), road()});
  Recorder<eng::Vec3> hits(ObstacleCollisionBase::OnObstacleCollision, world());
  touch();
  // Waiting for a child beyond the model's own makes sure there is an effect to remove; otherwise
  // the later child count would prove nothing.
  runUntil([&] { return player().childCount() > ObstacleCollisionBase::kModelChildren; });  // the magnet's effect
  runUntil([&] { return movement().isGameEnded; });
  ASSERT_EQ(hits.size(), 1u);
  // The position sent with the hit is the reference for both later checks: z must stay the same
  // and x must drop by 0.5.
  const eng::Vec3 at = hits.value(0);
  EXPECT_TRUE(animator().getBool("isDead"));
  EXPECT_TRUE(player().getComponent<control::PlayerSwerveMovement>()->isGameEnded);
  // The collider is checked one frame after the hit, when its removal must have taken effect.
  game->frame();
  EXPECT_EQ(player().getComponent<eng::BoxCollider>(), nullptr) << "no further contacts";
  swerve(1.0f);
  EXPECT_FLOAT_EQ(player().transform().position().z, at.z) << "no more swerving";
  // Longer than the 0.25 s knock-back, so the character has reached its final place.
  play(0.3);
  EXPECT_NEAR(player().transform().position().x, at.x - 0.5f, 1e-4f) << "knocked back";
  EXPECT_EQ(player().childCount(), ObstacleCollisionBase::kModelChildren);
  ASSERT_EQ(player().components().size(), 1u);
  EXPECT_NE(player().getComponent<eng::Animator>(), nullptr);
  EXPECT_TRUE(animator().getBool("isDead")) << "the fall keeps playing";
}

TEST_F(PickupTest, ABarrelRollsOnlyDuringTheRunAndStartsAgainFromItsPlace) {
  openRunner({road({{ItemKind::Barrel, 60.0f, kLaneLeft}}), road(), road(), road(), road(), road()});
  eng::GameObject& barrel = object("segment0/barrel0");
  play(3.0);
  EXPECT_FLOAT_EQ(barrel.transform().localPosition().x, 60.0f) << "it waits for the first touch";
  touch();
  play(10.0);
  EXPECT_NEAR(barrel.transform().localPosition().x, 60.0f - 10.0f, 0.1f) << "1 unit a second on its segment";
  // In 10 s the barrel rolls 10 units and the track moves about 21, which puts it near 29 in the
  // world, well under the limit of 35.
  EXPECT_LT(barrel.transform().position().x, 60.0f - 10.0f - 15.0f) << "and the track's motion besides";
  play(60.0);
  // After 70 s at 1 unit a second an unstopped barrel would stand at 60 - 70 = -10; it must rest
  // at kRestX instead. This also needs the segment not to have been laid again yet.
  EXPECT_NEAR(barrel.transform().localPosition().x, Barel::kRestX, 0.02f) << "never onto the segment before its own";
  // Laid again, it stands at its own place and rolls from there.
  eng::GameObject* segment = barrel.parent();
  const float laidAt = segment->transform().localPosition().x;
  ASSERT_TRUE(playUntil([&] { return segment->transform().localPosition().x != laidAt; }, 600.0));
  // The tolerance allows for the roll that starts at once: one frame at 1 unit a second is about
  // 0.017.
  EXPECT_NEAR(barrel.transform().localPosition().x, 60.0f, 0.05f);
}

}  // namespace
}  // namespace runner::testing
