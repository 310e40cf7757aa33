/*
 * Refits the one player object for the scene it is in: where it stands, its body and box, its
 * input and movement, its animator controller and the scene's own managers. Each setUp() looks the
 * player up, returns false before changing it when it is missing or destroyed, and otherwise
 * applies the constants below through the shared helpers. The helpers reuse components already on
 * the object, so values left by an earlier scene are overwritten and not doubled. Installers run
 * in two rounds, one before and one after the animator controller is set; the puzzle has no
 * controller and runs both in a row.
 */
#include "control/character_setup.h"

#include <optional>

#include "control/joystick_input.h"
#include "control/player_joystick_movement.h"
#include "control/player_swerve_movement.h"
#include "control/swerve_input.h"
#include "engine/physics/physics.h"
#include "engine/render/animator.h"
#include "engine/scene/world.h"

namespace control {

namespace {
using eng::Vec3;

// What one scene makes of the character; the values a designer tunes.
struct BodyForm {
  bool kinematic = false;
  bool freezeRotation = true;
};
struct BoxForm {
  Vec3 size{0.1f, 0.25f, 0.075f};
  Vec3 center{0.0f, 0.13f, 0.0f};
  bool trigger = false;
};
struct JoystickSpeeds {
  float moveSpeed = 0.0f;
  float turnSpeed = 0.0f;
};

constexpr Vec3 kConstructionPosition{-62.0f, 0.3f, -14.0f};
// Zero is still written to the transform: it undoes a turn brought from elsewhere, such as the
// runner's 90 degrees.
constexpr Vec3 kConstructionRotation{0.0f, 0.0f, 0.0f};
constexpr float kConstructionScale = 13.0f;
constexpr BoxForm kConstructionBox{};
constexpr const char* kConstructionController = "Animator/kv_child_animator_construct";
constexpr JoystickSpeeds kConstructionSpeeds{13.0f, 20.0f};

constexpr Vec3 kPaintPosition{-3.0f, 0.04f, 1.2f};
constexpr Vec3 kPaintRotation{0.0f, 0.0f, 0.0f};
constexpr float kPaintScale = 13.0f;
// Centre 0.13 and height 0.27 span -0.005 to 0.265 before scaling; the default box, 0.25 high,
// spans 0.005 to 0.255.
constexpr BoxForm kPaintBox{{0.1f, 0.27f, 0.075f}, {0.0f, 0.13f, 0.0f}, false};
constexpr const char* kPaintController = "Animator/kv_child_animator_paint";
constexpr JoystickSpeeds kPaintSpeeds{3.0f, 5.0f};

constexpr Vec3 kParkPosition{0.0f, 0.15f, 0.0f};
constexpr Vec3 kParkRotation{0.0f, 0.0f, 0.0f};
constexpr float kParkScale = 13.0f;
constexpr BoxForm kParkBox{};
constexpr const char* kParkController = "Animator/kv_child_animator_park";
constexpr JoystickSpeeds kParkSpeeds{10.0f, 20.0f};

constexpr Vec3 kRunnerPosition{0.0f, 0.0f, 0.0f};
constexpr Vec3 kRunnerRotation{0.0f, 90.0f, 0.0f};  // faces +x, along the track
constexpr float kRunnerScale = 3.0f;
constexpr BodyForm kRunnerBody{true, false};  // moved only by code
constexpr BoxForm kRunnerBox{{0.1f, 0.25f, 0.075f}, {0.0f, 0.13f, 0.0f}, true};
constexpr const char* kRunnerController = "Animator/kv_child_animator_runner";

constexpr Vec3 kPuzzlePosition{-12.0f, 0.0f, 0.0f};
constexpr float kPuzzleScale = 3.0f;

// With no rotation given, the player keeps the one it arrived with. The single scale fills all
// three axes.
void place(eng::GameObject& p, const Vec3& position, std::optional<Vec3> rotation, float scale) {
  p.transform().setPosition(position);
  if (rotation) p.transform().setEulerAngles(*rotation);
  p.transform().setLocalScale(Vec3{scale});
}

// Every field is written each time, so a body left kinematic by the runner turns dynamic again in
// a joystick scene. The one freezeRotation flag is spread over all three axes.
void giveBody(eng::GameObject& p, const BodyForm& form) {
  auto& body = p.getOrAddComponent<eng::RigidBody>();
  body.useGravity = true;
  body.isKinematic = form.kinematic;
  body.freezeRotation = glm::bvec3{form.freezeRotation};
}

void giveBox(eng::GameObject& p, const BoxForm& form) {
  auto& box = p.getOrAddComponent<eng::BoxCollider>();
  box.size = form.size;
  box.center = form.center;
  box.isTrigger = form.trigger;
}

// A character that reached this scene without the menu stripping it (a scene
// loaded straight from another) may carry the other kind of input; its
// movement would otherwise take the wrong one.
template <class Input, class Movement>
void dropOther(eng::GameObject& p) {
  // The type arguments name the pair to remove, not the one to keep: giveJoystickInput passes the
  // swerve pair, the runner the joystick pair.
  for (auto* c : p.getComponents<Movement>()) c->destroy();
  for (auto* c : p.getComponents<Input>()) c->destroy();
}

JoystickInput& giveJoystickInput(eng::GameObject& p) {
  dropOther<SwerveInput, PlayerSwerveMovement>(p);
  if (auto* input = p.getComponent<JoystickInput>()) {
    // A reused input is reset so that a drag from the scene before does not carry into this one.
    input->resetState();
    return *input;
  }
  return p.addComponent<JoystickInput>();
}

PlayerJoystickMovement& giveJoystickMovement(eng::GameObject& p) {
  return p.getOrAddComponent<PlayerJoystickMovement>();
}

void giveController(eng::GameObject& p, const char* path) { p.getOrAddComponent<eng::Animator>().setController(path); }

void setSpeeds(PlayerJoystickMovement& movement, const JoystickSpeeds& speeds) {
  movement.moveSpeed = speeds.moveSpeed;
  movement.turnSpeed = speeds.turnSpeed;
}
}  // namespace

eng::GameObject* CharacterSetup::findPlayer() {
  eng::GameObject* p = world().find(kPlayerName);
  if (!p) p = world().findAnywhere(kPlayerName);
  // Stored even when null, so the field never keeps a player from an earlier lookup.
  player = p;
  return p;
}

void CharacterSetup::install(const std::vector<ManagerInstaller>& list, eng::GameObject& p) {
  // Empty installers are skipped, and the player is checked before each call because an installer
  // may destroy it. An installer must not add to or remove from this list, which would invalidate
  // the loop.
  for (const ManagerInstaller& installer : list)
    if (installer && !p.isDestroyed()) installer(p);
}

bool InitializeConstructionCharacter::setUp() {
  eng::GameObject* p = findPlayer();
  if (!p || p->isDestroyed()) return false;
  place(*p, kConstructionPosition, kConstructionRotation, kConstructionScale);
  giveBody(*p, BodyForm{});
  giveBox(*p, kConstructionBox);
  giveJoystickInput(*p);
  // These managers run before the movement is given, so on a player without one they cannot find
  // it; paint and park give it first.
  install(managers, *p);
  PlayerJoystickMovement& movement = giveJoystickMovement(*p);
  giveController(*p, kConstructionController);
  install(lateManagers, *p);
  // Set last, so these speeds win over any an installer wrote. The reference is held across
  // lateManagers, which must therefore leave the movement component in place.
  setSpeeds(movement, kConstructionSpeeds);
  return true;
}

bool InitializePaintCharacter::setUp() {
  eng::GameObject* p = findPlayer();
  if (!p || p->isDestroyed()) return false;
  place(*p, kPaintPosition, kPaintRotation, kPaintScale);
  giveBody(*p, BodyForm{});
  giveBox(*p, kPaintBox);
  giveJoystickInput(*p);
  PlayerJoystickMovement& movement = giveJoystickMovement(*p);
  install(managers, *p);
  // The layer changes between the two rounds: managers still see the old one, lateManagers the
  // paint layer.
  p->setLayer(kPaintLayer);
  giveController(*p, kPaintController);
  install(lateManagers, *p);
  setSpeeds(movement, kPaintSpeeds);
  return true;
}

bool InitializeParkCharacter::setUp() {
  eng::GameObject* p = findPlayer();
  if (!p || p->isDestroyed()) return false;
  place(*p, kParkPosition, kParkRotation, kParkScale);
  giveBody(*p, BodyForm{});
  giveBox(*p, kParkBox);
  giveJoystickInput(*p);
  PlayerJoystickMovement& movement = giveJoystickMovement(*p);
  install(managers, *p);
  giveController(*p, kParkController);
  install(lateManagers, *p);
  setSpeeds(movement, kParkSpeeds);
  return true;
}

bool InitializeRunnerCharacter::setUp() {
  eng::GameObject* p = findPlayer();
  if (!p || p->isDestroyed()) return false;
  place(*p, kRunnerPosition, kRunnerRotation, kRunnerScale);
  giveBody(*p, kRunnerBody);
  giveBox(*p, kRunnerBox);
  dropOther<JoystickInput, PlayerJoystickMovement>(*p);
  // A kept input only has its vector zeroed, so the run does not start with a leftover swerve.
  if (auto* input = p->getComponent<SwerveInput>())
    input->movementVector = Vec3{0.0f};
  else
    p->addComponent<SwerveInput>();
  if (auto* movement = p->getComponent<PlayerSwerveMovement>())
    movement->resetForRun();
  else
    p->addComponent<PlayerSwerveMovement>();
  install(managers, *p);
  giveController(*p, kRunnerController);
  install(lateManagers, *p);
  return true;
}

bool InitializePuzzleCharacter::setUp() {
  eng::GameObject* p = findPlayer();
  if (!p || p->isDestroyed()) return false;
  // Only place and scale change here: body, box, input and movement stay as the player brought
  // them.
  place(*p, kPuzzlePosition, std::nullopt, kPuzzleScale);
  install(managers, *p);
  install(lateManagers, *p);
  return true;
}

}  // namespace control
