// What the runner shows and plays: the character's animation flags, the
// camera following it, particles and sounds for each event, the start hint,
// and a picture for every sprite the scene names.
#include "engine/audio/audio.h"
#include "engine/render/virtual_camera.h"
#include "games/runner/runner_particle_manager.h"
#include "tests/games/runner/runner_fixture.h"

namespace runner::testing {
namespace {

// Plays the runner scene headless and checks what a player sees and hears after each event. A test
// either runs the character into items laid on the road and waits until a recorder has caught the
// event, or raises the event's channel by hand. It then reads the animator, camera, particle
// system or audio source the event should have changed. The helpers look up live scene objects, so
// openRunner has to come first.
class PresentationTest : public RunnerTest {
 protected:
  // The name is a child of RunnerSoundManager; object() splits the path at the first slash and
  // searches the rest below it.
  eng::AudioSource& source(const char* name) {
    return *object(std::string("RunnerSoundManager/") + name).getComponent<eng::AudioSource>();
  }
  eng::ParticleSystem& particle(const char* name) { return *object(name).getComponent<eng::ParticleSystem>(); }
};

TEST_F(PresentationTest, TheCharacterStandsUntilTheFirstTouchRunsThenFalls) {
  // At the 2.12 units per second that follow the first touch, 8 units take about 3.8 s, well
  // inside the 10 s allowed below.
  openRunner({road({{ItemKind::Block, 8.0f, kLaneMiddle}}), road()});
  EXPECT_EQ(animator().controllerPath(), "Animator/kv_child_animator_runner");
  EXPECT_FALSE(animator().getBool("isWalking"));
  EXPECT_FALSE(animator().getBool("isDead"));
  touch();
  EXPECT_TRUE(animator().getBool("isWalking"));
  EXPECT_FALSE(animator().getBool("isDead"));
  ASSERT_TRUE(playUntil([&] { return movement().isGameEnded; }, 10.0));
  EXPECT_TRUE(animator().getBool("isDead"));
  EXPECT_FALSE(animator().getBool("isWalking")) << "a child who falls stops running";
}

TEST_F(PresentationTest, ALockedCharacterDoesNotStartRunning) {
  openRunner(roads(2));
  // Set before the touch, because the touch is what would turn isWalking on.
  animator().setBool("isLocked", true);
  touch();
  EXPECT_FALSE(animator().getBool("isWalking"));
}

TEST_F(PresentationTest, TheCameraFollowsTheCharacterFromBehindAsItSwerves) {
  openRunner(roads(2));
  auto& rig = *world().findComponent<eng::VirtualCamera>();
  game->frames(10);  // announced 0.1 s after the start
  EXPECT_EQ(rig.follow.get(), &player());
  touch();
  // One unit of swerve becomes kPixelsPerUnit pixels of finger movement towards smaller x, and the
  // character should end at z = 1.
  swerve(1.0f);
  game->frame();
  const eng::Vec3 p = player().transform().position();
  EXPECT_NEAR(p.z, 1.0f, 1e-3f) << "a finger moving left swerves left";
  const eng::Vec3 cam = world().mainCamera()->transform().position();
  // The offset is added to the swerved position, so a camera that followed only along the track
  // would fail here.
  EXPECT_NEAR(glm::length(cam - (p + rig.followOffset)), 0.0f, 1e-3f);
  // The track slides towards -x under the character, so the road ahead lies at larger x and behind
  // means a smaller x.
  EXPECT_LT(cam.x, p.x) << "behind";
  EXPECT_GT(cam.y, p.y) << "above";
}

TEST_F(PresentationTest, PickupsAndHitsBurstWhereTheyHappenAndPowerUpsShowOnTheCharacter) {
  // The items stand 2 units apart, nearly a second at this speed, so the play count can be checked
  // after one pickup before the next is reached.
  openRunner({road({{ItemKind::Gold, 3.0f, kLaneMiddle},
                    {ItemKind::Food, 5.0f, kLaneMiddle},
                    {ItemKind::Shield, 7.0f, kLaneMiddle},
                    {ItemKind::Magnet, 9.0f, kLaneMiddle},
                    {ItemKind::Speed, 11.0f, kLaneMiddle}}),
              road()});
  // Each recorder keeps the position its event was raised with; the burst is compared with that
  // rather than with a fixed point.
  Recorder<eng::Vec3> gold(GoldCollision::OnGoldCollision, world()), food(FoodCollision::OnFoodCollision, world());
  eng::ParticleSystem& burst = particle("goldCollectParticle");
  touch();
  ASSERT_TRUE(playUntil([&] { return gold.size() == 1; }, 5.0));
  EXPECT_EQ(burst.playCount(), 1);
  EXPECT_NEAR(glm::length(burst.transform().position() - gold.value(0)), 0.0f, 1e-4f);
  ASSERT_TRUE(playUntil([&] { return food.size() == 1; }, 5.0));
  EXPECT_EQ(burst.playCount(), 2) << "food shows the gold burst too";
  EXPECT_NEAR(glm::length(burst.transform().position() - food.value(0)), 0.0f, 1e-4f);

  struct Effect {
    const char* particle;
    eng::Vec3 offset;
  };
  const Effect effects[] = {{"shieldCollectParticle", RunnerParticleManager::kShieldOffset},
                            {"magnetCollectParticle", RunnerParticleManager::kMagnetOffset},
                            {"speedParticle", RunnerParticleManager::kSpeedOffset}};
  // Three effects join the three children the character already has, which makes six.
  ASSERT_TRUE(playUntil([&] { return player().childCount() == 6; }, 10.0));
  for (const Effect& e : effects) {
    SCOPED_TRACE(e.particle);
    eng::ParticleSystem& p = particle(e.particle);
    EXPECT_EQ(p.gameObject().parent(), &player());
    // With six children the effects take indices 3, 4 and 5, behind the character's own.
    EXPECT_GE(p.gameObject().siblingIndex(), 3u) << "the strip and the home button take it away";
    // The offset is local to the character, so it can be compared exactly although the run has
    // moved on.
    EXPECT_EQ(p.transform().localPosition(), e.offset);
    EXPECT_TRUE(p.gameObject().activeInHierarchy());
    EXPECT_EQ(p.playCount(), 1);
  }
  // Raised by hand with false, so the test need not wait for the power-up to run out.
  MagnetCollision::OnMagnetCollision.raise(&player(), false);
  EXPECT_FALSE(particle("magnetCollectParticle").isPlaying());
  EXPECT_FALSE(particle("magnetCollectParticle").gameObject().activeSelf()) << "hidden when off";
}

TEST_F(PresentationTest, AnObstacleHitBurstsAtTheCharacter) {
  openRunner({road({{ItemKind::Saw, 6.0f, kLaneMiddle}}), road()});
  Recorder<eng::Vec3> hits(ObstacleCollisionBase::OnObstacleCollision, world());
  touch();
  ASSERT_TRUE(playUntil([&] { return hits.size() == 1; }, 10.0));
  eng::ParticleSystem& burst = particle("obstacleParticle");
  EXPECT_EQ(burst.playCount(), 1);
  EXPECT_NEAR(glm::length(burst.transform().position() - hits.value(0)), 0.0f, 1e-4f);
  // The character never swerved and only the track moves, so the hit lies at the world origin.
  EXPECT_NEAR(glm::length(hits.value(0) - eng::Vec3{0.0f}), 0.0f, 1e-3f) << "where the character stood";
}

// Which source plays which clip when, after each event.
struct Cue {
  // Also becomes the name of the test case, so it has to be unique and made of letters, digits or
  // underscores.
  const char* event;
  // Gets the character because the power-up events carry it; the other cues ignore it.
  std::function<void(eng::GameObject&)> raise;
  const char* source;
  // An empty list means the source must stay silent for the whole listening time.
  std::vector<std::pair<double, const char*>> clips;  // seconds after the event, clip
};

class SoundTest : public PresentationTest, public ::testing::WithParamInterface<Cue> {};

TEST_P(SoundTest, EachEventPlaysItsClips) {
  const Cue& c = GetParam();
  openRunner(roads(2));
  game->frames(10);
  eng::AudioSource& s = source(c.source);
  const double start = now();
  c.raise(player());
  std::vector<std::pair<double, std::string>> heard;
  // Starts at 0 instead of the source's current count, so a clip played before the event would be
  // heard as an extra entry and fail the test.
  int plays = 0;
  // 90 frames are 1.5 s, well past the latest expected clip at 0.7 s, so an unwanted late clip is
  // caught too. The count is read before each frame is played, which lets a clip started inside
  // the raise itself count as 0 s.
  for (int i = 0; i < 90; ++i) {
    if (s.playCount() != plays) {
      plays = s.playCount();
      heard.emplace_back(now() - start, s.clip);
    }
    game->frame();
  }
  // Stops the test on a mismatch, since the loop below indexes both lists with the same i.
  ASSERT_EQ(heard.size(), c.clips.size());
  for (size_t i = 0; i < heard.size(); ++i) {
    EXPECT_EQ(heard[i].second, c.clips[i].second) << i;
    // One and a half frames, 0.025 s, leave room for a timed clip that starts on the frame after
    // its time: one due at 0.7 s may be heard at about 0.717 s.
    EXPECT_NEAR(heard[i].first, c.clips[i].first, 1.5 / 60.0) << i;
  }
}

// Gold and food sound at once on a source of their own. The other cues share audioSource and start
// a frame later, and power-ups and obstacles add the child's voice after that. A power-up going
// off and a best that is no record expect silence.
INSTANTIATE_TEST_SUITE_P(
    Events, SoundTest,
    ::testing::Values(Cue{"gold",
                          [](eng::GameObject&) {
                            GoldCollision::OnGoldCollision.raise({1, 0, 0});
                          },
                          "audioSourceGold",
                          {{0.0, "runner/gold"}}},
                      Cue{"food",
                          [](eng::GameObject&) {
                            FoodCollision::OnFoodCollision.raise({1, 0, 0});
                          },
                          "audioSourceGold",
                          {{0.0, "runner/food"}}},
                      Cue{"magnetOn",
                          [](eng::GameObject& p) { MagnetCollision::OnMagnetCollision.raise(&p, true); },
                          "audioSource",
                          {{1.0 / 60.0, "runner/powerUp"}, {0.7, "runner/childHappy"}}},
                      Cue{"shieldOff",
                          [](eng::GameObject& p) { ShieldCollision::OnShieldCollision.raise(&p, false); },
                          "audioSource",
                          {}},
                      Cue{"speedOn",
                          [](eng::GameObject& p) { SpeedCollision::OnSpeedCollision.raise(&p, true); },
                          "audioSource",
                          {{1.0 / 60.0, "runner/powerUp"}, {0.7, "runner/childHappy"}}},
                      Cue{"obstacle",
                          [](eng::GameObject&) {
                            ObstacleCollisionBase::OnObstacleCollision.raise({0, 0, 0});
                          },
                          "audioSource",
                          {{1.0 / 60.0, "runner/obstacle"}, {0.5, "runner/childSad"}}},
                      Cue{"record",
                          [](eng::GameObject&) { ScoreManager::OnHighScoreChanged.raise(7, true); },
                          "audioSource",
                          {{1.0 / 60.0, "runner/highscore"}}},
                      Cue{"quietBest",
                          [](eng::GameObject&) { ScoreManager::OnHighScoreChanged.raise(7, false); },
                          "audioSource",
                          {}}),
    [](const auto& test) { return std::string(test.param.event); });

TEST_F(PresentationTest, TheSwipeHintShowsUntilTheFirstTouch) {
  openRunner(roads(2));
  // A second without a touch shows that the hint does not go away by itself.
  play(1.0);
  EXPECT_TRUE(shown("startHint"));
  touch();
  EXPECT_FALSE(shown("startHint"));
}

TEST_F(PresentationTest, EverySpriteOfTheSceneHasAPicture) {
  // Opened without paths, so the game's own segments and the items on them are checked as well.
  openRunner();
  game->frames(2);
  // Compared with an empty list, so that a failure prints the names of the sprites without a
  // picture.
  EXPECT_EQ(shell::testing::unregisteredSprites(world()), std::vector<std::string>{});
}

}  // namespace
}  // namespace runner::testing
