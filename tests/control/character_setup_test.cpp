// The set-up of the shared character in each mini-game scene, and the rule
// that a scene loading itself again leaves one of each component it adds.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "control/joystick_input.h"
#include "control/player_joystick_movement.h"
#include "control/player_swerve_movement.h"
#include "control/swerve_input.h"
#include "control_fixture.h"
#include "engine/physics/physics.h"
#include "engine/render/animator.h"
#include "shell/scene_index.h"
#include "shell/ui_manager.h"

namespace control::testing {
namespace {

// Stand-ins for a game's managers; they note the order they were added in.
std::vector<std::string> added;
// The name is noted in onCreate, so `added` counts components created, not scenes loaded. The
// reload test depends on that difference.
struct EarlyManager : eng::Component {
  void onCreate() override { added.push_back("early"); }
};
struct OfferManager : eng::Component {
  void onCreate() override { added.push_back("offer"); }
};
struct AnimationManager : eng::Component {
  void onCreate() override { added.push_back("animation"); }
};

// What the character's components are, in order, without the model's.
std::vector<std::string> componentKinds(const eng::GameObject& p) {
  std::vector<std::string> out;
  for (const auto& c : p.components()) {
    const eng::Component* k = c.get();
    // A destroyed component may still be listed, so it is skipped; otherwise a replaced component
    // would count twice.
    if (k->isDestroyed()) continue;
    // The first matching cast names the component. A kind not listed here becomes "other" instead
    // of being dropped, so an unexpected addition breaks the order comparison.
    if (dynamic_cast<const eng::Animator*>(k))
      out.push_back("Animator");
    else if (dynamic_cast<const eng::RigidBody*>(k))
      out.push_back("RigidBody");
    else if (dynamic_cast<const eng::BoxCollider*>(k))
      out.push_back("BoxCollider");
    else if (dynamic_cast<const JoystickInput*>(k))
      out.push_back("JoystickInput");
    else if (dynamic_cast<const SwerveInput*>(k))
      out.push_back("SwerveInput");
    else if (dynamic_cast<const PlayerJoystickMovement*>(k))
      out.push_back("PlayerJoystickMovement");
    else if (dynamic_cast<const PlayerSwerveMovement*>(k))
      out.push_back("PlayerSwerveMovement");
    else if (dynamic_cast<const EarlyManager*>(k))
      out.push_back("early");
    else if (dynamic_cast<const OfferManager*>(k))
      out.push_back("offer");
    else if (dynamic_cast<const AnimationManager*>(k))
      out.push_back("animation");
    else
      out.push_back("other");
  }
  return out;
}

// Runs inside the scene's builder, so the lists are filled again on each load. The split into
// managers and lateManagers shows only in construction, where the movement lands between "offer"
// and "animation"; in the other scenes the three names stand together at the end.
void fillManagers(CharacterSetup& s) {
  s.managers = {manager<EarlyManager>(), manager<OfferManager>()};
  s.lateManagers = {manager<AnimationManager>()};
}

// The use functions only register a scene; loadAndPlay is what enters it. They are public because
// the tables take their addresses inside the classes that TEST_F derives, where a pointer to a
// protected member of this base could not be formed.
class CharacterSetupTest : public ControlTest {
 public:
  void useConstruction() { useTestScene<InitializeConstructionCharacter>(shell::scene::construction, fillManagers); }
  void usePaint() { useTestScene<InitializePaintCharacter>(shell::scene::paint, fillManagers); }
  void usePark() { useTestScene<InitializeParkCharacter>(shell::scene::park, fillManagers); }
  void useRunner() { useTestScene<InitializeRunnerCharacter>(shell::scene::runner, fillManagers); }
  void usePuzzle() { useTestScene<InitializePuzzleCharacter>(shell::scene::puzzle, fillManagers); }

 protected:
  void SetUp() override {
    ControlTest::SetUp();
    // `added` is a global that outlives each fixture, so entries from an earlier test would
    // otherwise be counted in this one.
    added.clear();
  }
  // The assertion returns from this helper only, not from the test that calls it. The two frames
  // match loadAndPlay: one for the scene change, one played in the menu.
  void home() {
    ASSERT_NE(shell::UIManager::Instance, nullptr);
    shell::UIManager::Instance->GoMainMenu();
    game->frames(2);
  }
};

// One row of expected values. With body false, the test skips kinematic, frozen, boxSize and
// trigger, and the two speeds are compared only when the character has a PlayerJoystickMovement.
// The values given for those fields in the puzzle row, and the zero speeds of the runner row, are
// therefore just fillers.
struct Form {
  const char* scene;
  int index;
  // A pointer to member, called as (this->*f.use)(), lets a row pick its set-up type without a
  // switch.
  void (CharacterSetupTest::*use)();
  eng::Vec3 position;
  float headingY;
  float scale;
  bool body, kinematic, frozen;
  eng::Vec3 boxSize;
  bool trigger;
  int layer;
  const char* controller;
  float moveSpeed, turnSpeed;
  std::vector<std::string> order;  // the character's components after the set-up, in order
};

// The collider size used by each row but paint, whose box is 0.27 high instead of 0.25.
const eng::Vec3 kBox{0.1f, 0.25f, 0.075f};
const std::vector<std::string> kJoystickOrder = {
    "Animator", "RigidBody", "BoxCollider", "JoystickInput", "PlayerJoystickMovement", "early", "offer", "animation"};

// Each scene's form of the character, from the menu form (and back home in
// between, as a player goes).
TEST_F(CharacterSetupTest, EachSceneGivesItsForm) {
  const Form forms[] = {
      {.scene = "construction",
       .index = shell::scene::construction,
       .use = &CharacterSetupTest::useConstruction,
       .position = {-62, 0.3f, -14},
       .headingY = 0,
       .scale = 13,
       .body = true,
       .kinematic = false,
       .frozen = true,
       .boxSize = kBox,
       .trigger = false,
       .layer = 0,
       .controller = "Animator/kv_child_animator_construct",
       .moveSpeed = 13,
       .turnSpeed = 20,
       .order = {"Animator", "RigidBody", "BoxCollider", "JoystickInput", "early", "offer", "PlayerJoystickMovement",
                 "animation"}},
      {.scene = "paint",
       .index = shell::scene::paint,
       .use = &CharacterSetupTest::usePaint,
       .position = {-3, 0.04f, 1.2f},
       .headingY = 0,
       .scale = 13,
       .body = true,
       .kinematic = false,
       .frozen = true,
       .boxSize = {0.1f, 0.27f, 0.075f},
       .trigger = false,
       .layer = 6,
       .controller = "Animator/kv_child_animator_paint",
       .moveSpeed = 3,
       .turnSpeed = 5,
       .order = kJoystickOrder},
      {.scene = "park",
       .index = shell::scene::park,
       .use = &CharacterSetupTest::usePark,
       .position = {0, 0.15f, 0},
       .headingY = 0,
       .scale = 13,
       .body = true,
       .kinematic = false,
       .frozen = true,
       .boxSize = kBox,
       .trigger = false,
       .layer = 0,
       .controller = "Animator/kv_child_animator_park",
       .moveSpeed = 10,
       .turnSpeed = 20,
       .order = kJoystickOrder},
      {.scene = "runner",
       .index = shell::scene::runner,
       .use = &CharacterSetupTest::useRunner,
       .position = {0, 0, 0},
       .headingY = 90,
       .scale = 3,
       .body = true,
       .kinematic = true,
       .frozen = false,
       .boxSize = kBox,
       .trigger = true,
       .layer = 0,
       .controller = "Animator/kv_child_animator_runner",
       .moveSpeed = 0,
       .turnSpeed = 0,
       .order = {"Animator", "RigidBody", "BoxCollider", "SwerveInput", "PlayerSwerveMovement", "early", "offer",
                 "animation"}},
      {.scene = "puzzle",
       .index = shell::scene::puzzle,
       .use = &CharacterSetupTest::usePuzzle,
       .position = {-12, 0, 0},
       .headingY = 180,
       .scale = 3,
       .body = false,
       .kinematic = false,
       .frozen = false,
       .boxSize = kBox,
       .trigger = false,
       .layer = 0,
       .controller = "Animator/kv_child_animator_main",
       .moveSpeed = 0,
       .turnSpeed = 0,
       .order = {"Animator", "early", "offer", "animation"}},
  };
  for (const Form& f : forms) {
    SCOPED_TRACE(f.scene);
    (this->*f.use)();
    // Paint expects layer 6 and the row after it, park, expects 0. Starting each row from 0 keeps
    // a layer left by the previous row from deciding the result.
    player().setLayer(0);
    // The list grows across rows; without this the second row would find six names instead of
    // three.
    added.clear();
    // The load happens at the end of the first frame and the second frame is played, so the body
    // has already felt a little gravity when the position is compared.
    loadAndPlay(f.index);
    eng::GameObject& p = player();
    EXPECT_EQ(componentKinds(p), f.order);
    EXPECT_EQ(added, (std::vector<std::string>{"early", "offer", "animation"}));
    // Construction's managers come before the movement, the others' after.
    EXPECT_NEAR(glm::length(p.transform().position() - f.position), 0.0f, 0.02f);  // before gravity moves it much
    EXPECT_NEAR(p.transform().eulerAngles().y, f.headingY, 0.01f);
    EXPECT_FLOAT_EQ(p.transform().localScale().x, f.scale);
    EXPECT_EQ(p.layer(), f.layer);
    EXPECT_EQ(p.getComponent<eng::Animator>()->controllerPath(), f.controller);
    auto* body = p.getComponent<eng::RigidBody>();
    // Compares presence both ways: the puzzle must have no body, the others must have one.
    ASSERT_EQ(body != nullptr, f.body);
    if (body) {
      EXPECT_TRUE(body->useGravity);
      EXPECT_EQ(body->isKinematic, f.kinematic);
      // The single bool fills all three axes, so rotation must be frozen on x, y and z together or
      // on none.
      EXPECT_EQ(body->freezeRotation, glm::bvec3{f.frozen});
      auto* box = p.getComponent<eng::BoxCollider>();
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->size, f.boxSize);
      EXPECT_EQ(box->center, (eng::Vec3{0, 0.13f, 0}));
      EXPECT_EQ(box->isTrigger, f.trigger);
    }
    if (auto* m = p.getComponent<PlayerJoystickMovement>()) {
      EXPECT_FLOAT_EQ(m->moveSpeed, f.moveSpeed);
      EXPECT_FLOAT_EQ(m->turnSpeed, f.turnSpeed);
      // The movement must listen to the input on this same character. Construction adds the two
      // with managers in between, so the link is checked there as well.
      EXPECT_EQ(m->movementInput.get(), p.getComponent<JoystickInput>());
    }
    if (auto* m = p.getComponent<PlayerSwerveMovement>()) {
      EXPECT_EQ(m->movementInput.get(), p.getComponent<SwerveInput>());
    }
    home();
    // The menu strips the character back to its Animator. This also guarantees that the next row
    // starts from the menu form, so its order list cannot contain leftovers.
    EXPECT_EQ(componentKinds(player()), std::vector<std::string>{"Animator"});
  }
}

// The puzzle after every level and the runner after its offer load
// themselves again: three reloads leave one of each component, with the
// scene's values, and the runner's movement starts each run afresh.
TEST_F(CharacterSetupTest, ScenesLoadedAgainKeepOneOfEach) {
  // Only what a reload could duplicate or leave stale is listed here; the full form is covered by
  // the test above.
  struct Case {
    const char* scene;
    int index;
    void (CharacterSetupTest::*use)();
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {.scene = "puzzle",
       .index = shell::scene::puzzle,
       .use = &CharacterSetupTest::usePuzzle,
       .order = {"Animator", "early", "offer", "animation"}},
      {.scene = "runner",
       .index = shell::scene::runner,
       .use = &CharacterSetupTest::useRunner,
       .order = {"Animator", "RigidBody", "BoxCollider", "SwerveInput", "PlayerSwerveMovement", "early", "offer",
                 "animation"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    (this->*c.use)();
    loadAndPlay(c.index);
    // With the first load above, each scene is loaded four times per visit.
    for (int run = 0; run < 3; ++run) {
      SCOPED_TRACE(run);
      // The reference is taken before the reload and used after it, so the test relies on the
      // character outliving the scene.
      eng::GameObject& p = player();
      // The run changes what it may: the character moves and the swerve starts and ends.
      p.transform().setPosition({40, 2, 1});
      // Both flags are set to true in one assignment. The puzzle has no swerve movement, so there
      // the step does nothing.
      if (auto* m = p.getComponent<PlayerSwerveMovement>()) m->isGameStarted = m->isGameEnded = true;
      loadAndPlay(c.index);
      EXPECT_EQ(componentKinds(p), c.order);
      // Counting by the interface catches a leftover input of either kind: the runner has exactly
      // one, the puzzle none.
      EXPECT_EQ(p.getComponents<IMovementInput>().size(), c.index == shell::scene::runner ? 1u : 0u);
      if (auto* m = p.getComponent<PlayerSwerveMovement>()) {
        EXPECT_FALSE(m->isGameStarted);
        EXPECT_FALSE(m->isGameEnded);
        EXPECT_FLOAT_EQ(m->sideMovementSpeed, PlayerSwerveMovement::kDefaultSideMovementSpeed);
        EXPECT_EQ(m->movementInput.get(), p.getComponent<SwerveInput>());
      }
      // The run left x at 40, far from both expected values, so reaching 0 or -12 shows that the
      // reload placed the character again.
      EXPECT_NEAR(p.transform().position().x, c.index == shell::scene::runner ? 0.0f : -12.0f, 0.01f);
    }
    // Going home ends the visit and strips the managers, so the next scene creates its own.
    // `added` is not cleared between the scenes: two visits give 2 x 3 = 6 names, whereas creating
    // managers on each of the four loads would give 24.
    home();
  }
  // Each manager was made once per visit, not once per load.
  EXPECT_EQ(added, (std::vector<std::string>{"early", "offer", "animation", "early", "offer", "animation"}));
}

// A scene loaded straight from another (no menu in between to strip the
// character) swaps the input kind, so the movement hears its own input.
TEST_F(CharacterSetupTest, SceneStraightAfterAnotherSwapsTheInputKind) {
  // Both scenes are registered before either is loaded, and home() is deliberately not called, so
  // the joystick components are still on the character when the runner arrives.
  usePark();
  useRunner();
  loadAndPlay(shell::scene::park);
  loadAndPlay(shell::scene::runner);
  eng::GameObject& p = player();
  // Both the old input and the old movement must be gone; a movement left behind would keep its
  // link to the joystick.
  EXPECT_EQ(p.getComponent<JoystickInput>(), nullptr);
  EXPECT_EQ(p.getComponent<PlayerJoystickMovement>(), nullptr);
  auto* swerve = p.getComponent<PlayerSwerveMovement>();
  ASSERT_NE(swerve, nullptr);
  EXPECT_EQ(swerve->movementInput.get(), p.getComponent<SwerveInput>());
  EXPECT_EQ(p.getComponents<IMovementInput>().size(), 1u);
}

// The runner sets the character up when the set-up is created, so the run's
// own components find the swerve ready when they are created.
TEST_F(CharacterSetupTest, RunnerIsReadyBeforeTheScenesComponentsStart) {
  // Records what is on the character at the moment of its own onCreate; looking after loadAndPlay
  // would also accept a set-up that finished a frame later. The flag starts false, so not finding
  // the character fails the test too.
  struct Probe : eng::Component {
    bool sawMovement = false;
    void onCreate() override {
      if (eng::GameObject* p = world().find(kPlayerName))
        sawMovement = p->getComponent<PlayerSwerveMovement>() != nullptr;
    }
  };
  // The set-up object is created before the probe, and that order matters: with the two swapped,
  // the probe could look before the character has its movement.
  world().registerScene(shell::scene::runner, [](eng::World& w) {
    w.createObject("characterSetup").addComponent<InitializeRunnerCharacter>();
    w.createObject("probe").addComponent<Probe>();
  });
  loadAndPlay(shell::scene::runner);
  auto* probe = world().findComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_TRUE(probe->sawMovement);
}

}  // namespace
}  // namespace control::testing
