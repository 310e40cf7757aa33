// The park scene, built in code. Designer values first.
//
// Layout (world units; the character is scale 13, about 3.3 tall, and walks
// 10 units a second from (0, 0.15, 0), facing +z): a fenced lawn with sandy
// paths from the start to seven rides. Near the start stand the trampoline
// (free, so that a child with no keys can always earn some) and the swing;
// beyond them the slide, the horse and the train's circle; far north-west the
// pool and far north-east the basketball hoop, both laid out around the fixed
// places of their rides (ride_machines.h). Every enter area (where a child is
// put after paying and walks back to after a ride) lies outside every
// trigger volume, and no walk back crosses another machine.
//
// Objects other code reaches by name: "Cam" (the camera rig), the machines
// "trampolineMachine", "swingMachine", "slideMachine", "horseMachine",
// "trainMachine", "poolMachine", "basketballMachine" (each also its saved
// key; child 0 "lock" with the price label "machineKeyText"), "ball" and
// "basketballToy", "soundManager", "particleManager", "characterSetup".
#include "games/park/park_scene.h"

#include <cmath>
#include <iterator>
#include <set>
#include <string>

#include "control/character_setup.h"
#include "engine/audio/audio.h"
#include "engine/core/assert.h"
#include "engine/physics/physics.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/ui.h"
#include "games/park/park_animation_manager.h"
#include "games/park/park_guide.h"
#include "games/park/park_particle_manager.h"
#include "games/park/park_player_manager.h"
#include "games/park/park_rewarded_ad_manager.h"
#include "games/park/park_sound_manager.h"
#include "games/park/ride_machines.h"

namespace park {

namespace {
using eng::Color;
using eng::GameObject;
using eng::Mesh;
using eng::Vec3;

// --- the lawn ---
const Color kSky = Color::rgb(0x9fe3ff);
const Color kGrass = Color::rgb(0x9ccc65);
const Color kPath = Color::rgb(0xffe0b2);
const Color kFence = Color::rgb(0xffcc80);
constexpr Vec3 kGroundCenter{0.0f, -0.5f, 48.0f};
constexpr Vec3 kGroundSize{170.0f, 1.0f, 150.0f};
constexpr float kFenceHalfX = 76.0f;
constexpr float kFenceSouth = -14.0f;
constexpr float kFenceNorth = 108.0f;
constexpr float kFenceHeight = 2.5f;
constexpr float kPathWidth = 3.0f;

// --- the camera ---
constexpr float kFieldOfView = 60.0f;
constexpr Vec3 kStartView{0.0f, 13.0f, -8.0f};  // the follow offset outside rides (each machine's exitPosition)

// --- the machines ---
enum class Kind { Basketball, Horse, Pool, Slide, Swing, Train, Trampoline };
struct MachineDesign {
  Kind kind;
  const char* name;                 // object name and saved key
  Vec3 position;                    // the machine object
  Vec3 triggerCenter, triggerSize;  // machine-local
  Vec3 enterPosition, enterRotation, exitPosition, enterArea;
  Vec3 cameraOffset;  // follow offset during the ride
  int price;          // keys
  // Machine-local: the posts of the closed gate across the way in (from the
  // enter area), the price board standing beyond the right one.
  Vec3 gateLeft, gateRight;
  const char* hiddenWhileLocked;  // a ride part that would make it look open, or nullptr
};
const MachineDesign kMachines[] = {
    {.kind = Kind::Trampoline,
     .name = "trampolineMachine",
     .position = {12, 0, 14},
     .triggerCenter = {0, 3, 0},
     .triggerSize = {9, 6, 9},
     .enterPosition = {12, 0.9f, 14},  // on the bed
     .enterRotation = {0, 180, 0},
     .exitPosition = {12, 0.15f, 6},
     .enterArea = {12, 0.15f, 6},
     .cameraOffset = {0, 8, -12},
     .price = 0,  // free: a child with no keys can always earn some
     .gateLeft = {-1.8f, 0, -4.6f},
     .gateRight = {1.8f, 0, -4.6f},
     .hiddenWhileLocked = nullptr},
    {.kind = Kind::Swing,
     .name = "swingMachine",
     .position = {-8, 0, 16},
     .triggerCenter = {0, 4, 0},
     .triggerSize = {11, 8, 7},
     .enterPosition = {-8, 2.1f, 16},  // on the seat
     .enterRotation = {0, 180, 0},
     .exitPosition = {-8, 0.15f, 8.5f},
     .enterArea = {-8, 0.15f, 8.5f},
     .cameraOffset = {11, 8, -10},  // from the side, to see the swing's arc
     .price = 3,
     .gateLeft = {-1.8f, 0, -3.6f},
     .gateRight = {1.8f, 0, -3.6f},
     .hiddenWhileLocked = nullptr},
    {.kind = Kind::Slide,
     .name = "slideMachine",
     .position = {-21.3f, 0, 22},
     .triggerCenter = {0, 3, 4.5f},  // round the ladder
     .triggerSize = {8, 6, 7},
     .enterPosition = {-21.3f, 0.15f, 26},  // the ladder's foot
     .enterRotation = {0, 180, 0},
     .exitPosition = {-21.3f, 0.15f, 12.5f},  // the chute's end
     .enterArea = {-14, 0.15f, 27},
     .cameraOffset = {9, 11, -12},
     .price = 5,
     .gateLeft = {4.1f, 0, 6.3f},
     .gateRight = {4.1f, 0, 2.7f},
     .hiddenWhileLocked = nullptr},
    {.kind = Kind::Horse,
     .name = "horseMachine",
     .position = {22, 0, 34},
     .triggerCenter = {0, 3, 0},
     .triggerSize = {9, 6, 9},
     .enterPosition = {22, 3.15f, 34},  // in the saddle
     .enterRotation = {0, 90, 0},
     .exitPosition = {22, 0.15f, 26},
     .enterArea = {22, 0.15f, 26},
     .cameraOffset = {-6, 9, -13},
     .price = 8,
     .gateLeft = {-1.8f, 0, -4.6f},
     .gateRight = {1.8f, 0, -4.6f},
     .hiddenWhileLocked = "horse"},
    {.kind = Kind::Train,
     .name = "trainMachine",
     .position = {0, 0, 52},  // the centre of its circle
     .triggerCenter = {0, 3, 0},
     .triggerSize = {20, 6, 20},
     .enterPosition = {0, 1.0f, 43.5f},  // in the carriage, on the circle
     .enterRotation = {0, 270, 0},       // along the way the train goes
     .exitPosition = {0, 0.15f, 38},
     .enterArea = {0, 0.15f, 38},
     .cameraOffset = {0, 16, -18},
     .price = 10,
     .gateLeft = {-1.8f, 0, -10.1f},
     .gateRight = {1.8f, 0, -10.1f},
     .hiddenWhileLocked = "train"},
    {.kind = Kind::Pool,
     .name = "poolMachine",
     .position = {-60, 0, 92},
     .triggerCenter = {4, 3, 0},
     .triggerSize = {18, 6, 12},
     .enterPosition = {-49.5f, 0.15f, 91},  // the foot of the steps to the board
     .enterRotation = {0, -90, 0},
     .exitPosition = {-50, 0.15f, 81},
     .enterArea = {-50, 0.15f, 81},
     .cameraOffset = {12, 12, -14},
     .price = 12,
     .gateLeft = {8.2f, 0, -6.1f},
     .gateRight = {11.8f, 0, -6.1f},
     .hiddenWhileLocked = nullptr},
    {.kind = Kind::Basketball,
     .name = "basketballMachine",
     .position = {55, 0, 84},
     .triggerCenter = {0, 3, 0},
     .triggerSize = {12, 6, 12},
     .enterPosition = {55, 0.15f, 81},  // facing the hoop
     .enterRotation = {0, 0, 0},
     .exitPosition = {55, 0.15f, 73},
     .enterArea = {55, 0.15f, 73},
     .cameraOffset = {6, 6, -16},  // from behind the right hand, the hoop and the throw in view
     .price = 15,
     .gateLeft = {-1.8f, 0, -6.1f},
     .gateRight = {1.8f, 0, -6.1f},
     .hiddenWhileLocked = nullptr},
};

// --- paths from the start (each a straight strip) ---
struct PathDesign {
  Vec3 from, to;
};
const PathDesign kPaths[] = {
    {{0, 0, 0}, {12, 0, 6}},    {{0, 0, 0}, {-8, 0, 8.5f}},      {{-8, 0, 8.5f}, {-14, 0, 27}},
    {{0, 0, 0}, {0, 0, 38}},    {{12, 0, 6}, {22, 0, 26}},       {{0, 0, 38}, {-50, 0, 81}},
    {{22, 0, 26}, {55, 0, 73}}, {{-50, 0, 81}, {-49.5f, 0, 91}}, {{55, 0, 73}, {55, 0, 81}},
};

// --- trees and flowers, away from paths and triggers ---
const Vec3 kTrees[] = {{-30, 0, -6}, {30, 0, -6},   {-45, 0, 20},  {45, 0, 15},  {-65, 0, 50}, {65, 0, 45},
                       {-35, 0, 60}, {35, 0, 62},   {-20, 0, 100}, {20, 0, 100}, {0, 0, 90},   {-70, 0, 5},
                       {70, 0, 5},   {-70, 0, 100}, {70, 0, 100},  {40, 0, 95}};
const Vec3 kFlowerBeds[] = {{-6, 0, -6}, {6, 0, -6}, {30, 0, 52}, {-30, 0, 40}, {-20, 0, 70}, {15, 0, 78}};

// --- looks ---
const Color kTrunk = Color::rgb(0x795548);
const Color kLeaves = Color::rgb(0x43a047);
const Color kLockGold = Color::rgb(0xffc107);
const Color kLockGrey = Color::rgb(0x90a4ae);
const Color kWhite = Color::rgb(0xffffff);
const Color kRed = Color::rgb(0xe53935);
const Color kBlue = Color::rgb(0x42a5f5);
const Color kYellow = Color::rgb(0xffeb3b);
const Color kOrange = Color::rgb(0xff9800);
const Color kPink = Color::rgb(0xf06292);
const Color kPurple = Color::rgb(0xab47bc);
const Color kGreen = Color::rgb(0x66bb6a);
const Color kDark = Color::rgb(0x37474f);
constexpr float kLabelFontSize = 1.6f;
// The closed gate of a locked machine and its price board.
constexpr float kGatePostHeight = 2.4f, kGatePostWidth = 0.22f;
constexpr float kGateBarHeight = 2.0f, kGateBarWidth = 0.28f;
constexpr int kGateStripes = 5;
constexpr float kPadlockDrop = 0.75f;  // below the bar
constexpr Vec3 kPadlockBody{1.1f, 0.9f, 0.4f};
constexpr float kBoardAside = 2.6f;  // beyond the right post
constexpr float kBoardHeight = 2.6f;
constexpr float kBoardTilt = 30.0f;  // leaning back, towards the camera above
constexpr eng::Vec2 kBoardSize{4.4f, 1.8f};

// --- the guide to the free ride (until a first ride) ---
const Color kGuideColor = Color::rgb(0xffb300);
constexpr Vec3 kGuideHead{2.6f, 2.0f, 0.3f};  // a flat arrowhead lying on the ground
constexpr Vec3 kGuideShaft{1.0f, 0.3f, 2.0f};
constexpr Vec3 kGuideMarkerHead{1.6f, 1.6f, 1.6f};  // pointing down at the ride
constexpr Vec3 kGuideMarkerShaft{0.6f, 0.6f, 0.6f};

// --- sounds and particles ---
struct ClipDesign {
  const char* name;
  eng::Sound sound;
  float seconds;
};
constexpr ClipDesign kGoldClip{"park_gold", eng::Sound::Coin, 0.6f};
constexpr ClipDesign kHorseClip{"park_horse", eng::Sound::Knock, 1.0f};
constexpr ClipDesign kSlideClip{"park_slide", eng::Sound::Whoosh, 1.0f};
constexpr ClipDesign kSwingClip{"park_swing", eng::Sound::Whoosh, 1.2f};
constexpr ClipDesign kJumpClip{"park_jump", eng::Sound::Boing, 0.6f};
constexpr ClipDesign kTrainClip{"park_train", eng::Sound::Tune, 2.0f};
constexpr ClipDesign kUpCountingClip{"park_count", eng::Sound::Click, 0.1f};
constexpr ClipDesign kUnlockClip{"park_unlock", eng::Sound::Chime, 1.0f};
constexpr ClipDesign kCorrectClip{"park_correct", eng::Sound::Cheer, 1.0f};
constexpr ClipDesign kWrongClip{"park_wrong", eng::Sound::No, 0.5f};
const ClipDesign kClips[] = {kGoldClip,  kHorseClip,      kSlideClip,  kSwingClip,   kJumpClip,
                             kTrainClip, kUpCountingClip, kUnlockClip, kCorrectClip, kWrongClip};
const Color kSplash = Color::rgb(0x81d4fa);
constexpr int kSplashCount = 40;
constexpr const char* kHorseController = "Animator/park_horse";

// --- helpers ---
// A primitive under `parent` at a local place.
GameObject& part(eng::World& world, const std::string& name, GameObject* parent, Vec3 localPosition, Vec3 scale,
                 Color color, Mesh mesh = Mesh::Box, Vec3 localEuler = Vec3{0.0f}) {
  GameObject& o = world.createObject(name, parent);
  o.transform().setLocalPosition(localPosition);
  o.transform().setLocalEulerAngles(localEuler);
  o.transform().setLocalScale(scale);
  auto& r = o.addComponent<eng::MeshRenderer>();
  r.mesh = mesh;
  r.setColor(color);
  return o;
}

// A primitive under `parent` placed and turned in world space (parents that
// are turned, like the swing's axle, keep their parts upright).
GameObject& partAt(eng::World& world, const std::string& name, GameObject& parent, Vec3 worldPosition, Vec3 scale,
                   Color color, Mesh mesh = Mesh::Box, Vec3 worldEuler = Vec3{0.0f}) {
  GameObject& o = part(world, name, &parent, Vec3{0.0f}, scale, color, mesh);
  o.transform().setPosition(worldPosition);
  o.transform().setEulerAngles(worldEuler);
  return o;
}

GameObject& group(eng::World& world, const std::string& name, GameObject* parent, Vec3 localPosition = Vec3{0.0f}) {
  GameObject& o = world.createObject(name, parent);
  o.transform().setLocalPosition(localPosition);
  return o;
}

// A cylinder from `a` to `b` (local points) of diameter `width`.
GameObject& rod(eng::World& world, const std::string& name, GameObject* parent, Vec3 a, Vec3 b, float width,
                Color color) {
  const Vec3 d = b - a;
  const float length = glm::length(d);
  GameObject& o = part(world, name, parent, (a + b) * 0.5f, {width, length * 0.5f, width}, color, Mesh::Cylinder);
  o.transform().setLocalRotation(eng::Quat(eng::kUp, d / length));
  return o;
}

void staticBox(GameObject& o) { o.addComponent<eng::BoxCollider>(); }

void buildLawn(eng::World& world) {
  GameObject& cam = world.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition(kStartView);
  auto& camera = cam.addComponent<eng::Camera>();
  camera.background = kSky;
  camera.fieldOfView = kFieldOfView;
  world.createObject("Directional Light").transform().setEulerAngles({50, -30, 0});

  GameObject& ground = part(world, "ground", nullptr, kGroundCenter, kGroundSize, kGrass);
  staticBox(ground);

  GameObject& paths = world.createObject("paths");
  part(world, "startSquare", &paths, {0, 0.02f, 0}, {10, 0.02f, 10}, kPath, Mesh::Cylinder);
  int n = 0;
  for (const PathDesign& p : kPaths) {
    const Vec3 d = p.to - p.from;
    const float length = glm::length(d);
    const float heading = glm::degrees(std::atan2(d.x, d.z));
    part(world, "path" + std::to_string(n++), &paths, (p.from + p.to) * 0.5f + Vec3{0, 0.02f, 0},
         {kPathWidth, 0.04f, length + kPathWidth}, kPath, Mesh::Box, {0, heading, 0});
  }

  // A low fence all round, so nobody walks off the park.
  const float midZ = (kFenceSouth + kFenceNorth) * 0.5f, lengthZ = kFenceNorth - kFenceSouth;
  const float y = kFenceHeight * 0.5f;
  struct Side {
    const char* name;
    Vec3 position, size;
  };
  const Side sides[] = {
      {"fenceNorth", {0, y, kFenceNorth}, {kFenceHalfX * 2, kFenceHeight, 1}},
      {"fenceSouth", {0, y, kFenceSouth}, {kFenceHalfX * 2, kFenceHeight, 1}},
      {"fenceEast", {kFenceHalfX, y, midZ}, {1, kFenceHeight, lengthZ}},
      {"fenceWest", {-kFenceHalfX, y, midZ}, {1, kFenceHeight, lengthZ}},
  };
  for (const Side& s : sides) staticBox(part(world, s.name, nullptr, s.position, s.size, kFence));

  for (size_t i = 0; i < std::size(kTrees); ++i) {
    GameObject& tree = world.createObject("tree" + std::to_string(i));
    tree.transform().setPosition(kTrees[i]);
    staticBox(part(world, "trunk", &tree, {0, 2, 0}, {1.2f, 2, 1.2f}, kTrunk, Mesh::Cylinder));
    part(world, "crown", &tree, {0, 6, 0}, {6, 6, 6}, i % 3 == 0 ? Color::rgb(0x66bb6a) : kLeaves, Mesh::Sphere);
  }
  const Color flowerColors[] = {kPink, kYellow, kPurple, kRed, kWhite};
  for (size_t i = 0; i < std::size(kFlowerBeds); ++i) {
    GameObject& bed = world.createObject("flowerBed" + std::to_string(i));
    bed.transform().setPosition(kFlowerBeds[i]);
    part(world, "soil", &bed, {0, 0.15f, 0}, {4, 0.3f, 2}, Color::rgb(0x8d6e63));
    for (int f = 0; f < 4; ++f)
      part(world, "flower" + std::to_string(f), &bed, {-1.5f + static_cast<float>(f), 0.7f, 0}, Vec3{0.7f},
           flowerColors[(i + static_cast<size_t>(f)) % std::size(flowerColors)], Mesh::Sphere);
  }
  // Balloons at the start, to say hello.
  const Color balloonColors[] = {kRed, kYellow, kBlue, kPink};
  for (int b = 0; b < 4; ++b) {
    const Vec3 at{-7.0f + static_cast<float>(b) * 0.9f, 0, -3.0f + static_cast<float>(b % 2) * 0.6f};
    GameObject& balloon = group(world, "balloon" + std::to_string(b), nullptr, at);
    rod(world, "string", &balloon, {0, 0, 0}, {0, 4.2f, 0}, 0.05f, kWhite);
    part(world, "ball", &balloon, {0, 4.8f, 0}, {1.1f, 1.3f, 1.1f}, balloonColors[b], Mesh::Sphere);
  }
}

void buildCameraRig(eng::World& world) {
  GameObject& rig = world.createObject(MachineBase::kCameraName);
  rig.transform().setPosition(kStartView);
  rig.addComponent<eng::VirtualCamera>().followOffset = kStartView;
}

// Child 0, what shows the machine locked: a closed gate across the way in
// (two posts and a striped bar, a padlock hanging from its middle) and,
// beyond its right post, the price board (a key and "paid/total") facing the
// camera. It stands where the child comes from, low, so the lock and the
// price show from the enter area and from the first steps inside the
// trigger, below the HUD's counters.
void buildLock(eng::World& world, GameObject& machine, const MachineDesign& d, MachineBase& base) {
  GameObject& lock = group(world, "lock", &machine);
  const Vec3 along = glm::normalize(d.gateRight - d.gateLeft);
  for (const Vec3& post : {d.gateLeft, d.gateRight})
    rod(world, "gatePost", &lock, post, post + Vec3{0, kGatePostHeight, 0}, kGatePostWidth, kLockGrey);
  const float length = glm::length(d.gateRight - d.gateLeft);
  for (int i = 0; i < kGateStripes; ++i) {
    const float t0 = static_cast<float>(i) / kGateStripes, t1 = static_cast<float>(i + 1) / kGateStripes;
    const Vec3 y{0, kGateBarHeight, 0};
    rod(world, "gateBar" + std::to_string(i), &lock, d.gateLeft + along * (length * t0) + y,
        d.gateLeft + along * (length * t1) + y, kGateBarWidth, i % 2 ? kWhite : kRed);
  }
  GameObject& padlock =
      group(world, "padlock", &lock, (d.gateLeft + d.gateRight) * 0.5f + Vec3{0, kGateBarHeight - kPadlockDrop, 0});
  part(world, "lockBody", &padlock, {0, 0, 0}, kPadlockBody, kLockGold);
  rod(world, "shackleLeft", &padlock, {-0.35f, 0.4f, 0}, {-0.35f, 0.85f, 0}, 0.16f, kLockGrey);
  rod(world, "shackleRight", &padlock, {0.35f, 0.4f, 0}, {0.35f, 0.85f, 0}, 0.16f, kLockGrey);
  part(world, "shackleTop", &padlock, {0, 0.9f, 0}, {0.86f, 0.16f, 0.16f}, kLockGrey);
  part(world, "keyhole", &padlock, {0, 0.05f, -0.22f}, {0.22f, 0.22f, 0.05f}, kDark, Mesh::Sphere);

  const Vec3 boardFoot = d.gateRight + along * kBoardAside;
  rod(world, "boardPost", &lock, boardFoot, boardFoot + Vec3{0, kBoardHeight, 0}, kGatePostWidth, kLockGrey);
  GameObject& board = group(world, "priceBoard", &lock, boardFoot + Vec3{0, kBoardHeight, 0});
  board.transform().setLocalEulerAngles({kBoardTilt, 0, 0});
  auto& plate = board.addComponent<eng::SpriteRenderer>();
  plate.color = Color::rgb(0xffffff, 0.92f);
  plate.size = kBoardSize;
  GameObject& icon = group(world, "keyIcon", &board, {-1.3f, 0, -0.05f});
  auto& key = icon.addComponent<eng::SpriteRenderer>();
  key.sprite = "icon/key";
  key.color = Color::rgb(0x90caf9);
  key.size = {1.5f, 1.5f};
  GameObject& label = group(world, "machineKeyText", &board, {0.7f, 0, -0.05f});
  auto& text = label.addComponent<eng::TextLabel>();
  text.text = MachineBase::keyText(0, d.price);
  text.fontSize = kLabelFontSize;
  text.color = Color::rgb(0x4e342e);
  base.machineKeyText = &label;
}

// --- the working parts of each kind (children from 1) ---

void buildTrampoline(eng::World& world, GameObject& m) {
  GameObject& frame = group(world, "frame", &m);
  part(world, "rim", &frame, {0, 0.7f, 0}, {7.4f, 0.15f, 7.4f}, kRed, Mesh::Cylinder);
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * 60.0f;
    const Vec3 at{3.4f * std::sin(glm::radians(a)), 0, 3.4f * std::cos(glm::radians(a))};
    rod(world, "leg" + std::to_string(i), &frame, at, at + Vec3{0, 0.7f, 0}, 0.25f, kDark);
    rod(world, "post" + std::to_string(i), &frame, at + Vec3{0, 0.7f, 0}, at + Vec3{0, 3.2f, 0}, 0.2f, kYellow);
    part(world, "knob" + std::to_string(i), &frame, at + Vec3{0, 3.3f, 0}, Vec3{0.45f}, kBlue, Mesh::Sphere);
  }
  part(world, "bed", &m, {0, 0.84f, 0}, {6.4f, 0.03f, 6.4f}, kBlue, Mesh::Cylinder);
  part(world, "star", &m, {0, 0.88f, 0}, {2.0f, 0.02f, 2.0f}, kYellow, Mesh::Cylinder);
}

void buildSwing(eng::World& world, GameObject& m, const MachineDesign& d) {
  // Two A-frames, the top bar and the axle (child 4) with its seat.
  for (int side : {-1, 1}) {
    const float x = 4.0f * static_cast<float>(side);
    GameObject& post = group(world, side < 0 ? "leftPost" : "rightPost", &m);
    rod(world, "front", &post, {x, 0, -2.2f}, {x, 7, 0}, 0.4f, kRed);
    rod(world, "back", &post, {x, 0, 2.2f}, {x, 7, 0}, 0.4f, kRed);
  }
  rod(world, "topBar", &m, {-4.3f, 7, 0}, {4.3f, 7, 0}, 0.45f, kYellow);
  // The axle's local y is the world x axis, so the seat's turns about its
  // own y swing it towards and away from the camera.
  GameObject& axle = group(world, "swingFrame", &m, {0, 7, 0});
  axle.transform().setLocalEulerAngles({0, 0, -90});
  GameObject& seat = world.createObject("seat", &axle);
  const Vec3 top = m.transform().position() + Vec3{0, 7, 0};
  const float seatY = d.enterPosition.y - 0.15f;
  const float ropeLength = top.y - seatY;
  for (int side : {-1, 1}) {
    const Vec3 at = top + Vec3{0.9f * static_cast<float>(side), -ropeLength * 0.5f, 0};
    partAt(world, side < 0 ? "ropeLeft" : "ropeRight", seat, at, {0.1f, ropeLength * 0.5f, 0.1f}, kWhite,
           Mesh::Cylinder);
  }
  partAt(world, "seatBoard", seat, {top.x, seatY, top.z}, {2.0f, 0.25f, 1.1f}, kBlue);
}

void buildSlide(eng::World& world, GameObject& m) {
  const Vec3 origin = m.transform().position();
  const auto local = [origin](Vec3 w) { return w - origin; };
  const float x = SlideMachine::kClimbTop.x;
  // 1: the ladder from its foot (the enter place) up to the platform.
  GameObject& ladder = group(world, "ladder", &m);
  const Vec3 foot = local({x, 0, 26.3f}), top = local({x, 5.0f, 23.0f});
  for (int side : {-1, 1}) {
    const Vec3 dx{0.9f * static_cast<float>(side), 0, 0};
    rod(world, side < 0 ? "railLeft" : "railRight", &ladder, foot + dx, top + dx + Vec3{0, 1.2f, 0}, 0.22f, kRed);
  }
  for (int r = 1; r <= 5; ++r) {
    const float t = static_cast<float>(r) / 6.0f;
    part(world, "rung" + std::to_string(r), &ladder, foot + (top - foot) * t, {1.8f, 0.15f, 0.2f}, kYellow);
  }
  // 2: the platform on four legs, its top at the climb's height.
  GameObject& platform = group(world, "platform", &m);
  const Vec3 deck = local({x, 4.85f, 22.15f});
  part(world, "deck", &platform, deck, {2.6f, 0.3f, 2.3f}, kBlue);
  for (int i = 0; i < 4; ++i) {
    const Vec3 corner = deck + Vec3{i % 2 ? 1.1f : -1.1f, 0, i / 2 ? 1.0f : -1.0f};
    rod(world, "leg" + std::to_string(i), &platform, {corner.x, 0, corner.z}, corner, 0.25f, kRed);
  }
  // 3: the chute down to the slide's end.
  const Vec3 chuteTop = local(SlideMachine::kSlideStart), chuteEnd = local({x, 0.15f, 12.5f});
  const Vec3 along = chuteTop - chuteEnd;
  GameObject& chute = group(world, "chute", &m, (chuteTop + chuteEnd) * 0.5f);
  chute.transform().setLocalRotation(eng::Quat(eng::kForward, glm::normalize(along)));
  const float length = glm::length(along);
  part(world, "bed", &chute, {0, -0.1f, 0}, {1.8f, 0.2f, length}, kYellow);
  part(world, "sideLeft", &chute, {-1.0f, 0.15f, 0}, {0.2f, 0.6f, length}, kOrange);
  part(world, "sideRight", &chute, {1.0f, 0.15f, 0}, {0.2f, 0.6f, length}, kOrange);
  // 4: the roof high over the platform (a child stands up there), on four poles.
  GameObject& roof = group(world, "roof", &m);
  part(world, "top", &roof, deck + Vec3{0, 5.4f, 0}, {3.8f, 1.8f, 3.8f}, kRed, Mesh::Cone);
  for (int i = 0; i < 4; ++i) {
    const Vec3 corner = deck + Vec3{i % 2 ? 1.2f : -1.2f, 0, i / 2 ? 1.05f : -1.05f};
    rod(world, "pole" + std::to_string(i), &roof, corner, corner + Vec3{0, 4.5f, 0}, 0.15f, kWhite);
  }
}

void buildHorse(eng::World& world, GameObject& m, const MachineDesign& d) {
  // 1: the spring and its base; 2: the horse (its own animator) with the saddle at child 0.
  GameObject& spring = group(world, "spring", &m);
  part(world, "base", &spring, {0, 0.1f, 0}, {3.0f, 0.1f, 3.0f}, kGreen, Mesh::Cylinder);
  part(world, "coil", &spring, {0, 0.7f, 0}, {0.6f, 0.55f, 0.6f}, kLockGrey, Mesh::Cylinder);
  constexpr float kHorseHeight = 1.2f, kHorseScale = 1.5f;
  GameObject& horse = group(world, "horse", &m, {0, kHorseHeight, 0});
  horse.transform().setLocalEulerAngles(d.enterRotation);  // the horse looks where its rider does
  horse.transform().setLocalScale(Vec3{kHorseScale});
  horse.addComponent<eng::Animator>().setController(kHorseController);
  group(world, "saddle", &horse, {0, (d.enterPosition.y - kHorseHeight) / kHorseScale, 0});
  const Color coat = Color::rgb(0xffb74d), mane = Color::rgb(0x6d4c41);
  part(world, "body", &horse, {0, 0.65f, 0}, {1.3f, 1.1f, 1.2f}, coat, Mesh::Capsule, {90, 0, 0});
  part(world, "saddleSeat", &horse, {0, 1.2f, -0.1f}, {1.35f, 0.2f, 1.0f}, kRed);
  rod(world, "neck", &horse, {0, 0.9f, 0.8f}, {0, 2.0f, 1.5f}, 0.7f, coat);
  part(world, "head", &horse, {0, 2.2f, 1.85f}, {0.7f, 0.7f, 1.2f}, coat, Mesh::Box);
  part(world, "nose", &horse, {0, 2.05f, 2.45f}, {0.6f, 0.5f, 0.2f}, Color::rgb(0xffe0b2));
  part(world, "eyeLeft", &horse, {-0.36f, 2.4f, 1.95f}, Vec3{0.15f}, kDark, Mesh::Sphere);
  part(world, "eyeRight", &horse, {0.36f, 2.4f, 1.95f}, Vec3{0.15f}, kDark, Mesh::Sphere);
  part(world, "earLeft", &horse, {-0.2f, 2.75f, 1.6f}, {0.2f, 0.4f, 0.2f}, coat, Mesh::Cone);
  part(world, "earRight", &horse, {0.2f, 2.75f, 1.6f}, {0.2f, 0.4f, 0.2f}, coat, Mesh::Cone);
  part(world, "mane", &horse, {0, 2.1f, 1.2f}, {0.2f, 0.9f, 0.9f}, mane, Mesh::Box, {-30, 0, 0});
  rod(world, "tail", &horse, {0, 0.9f, -1.3f}, {0, 0.2f, -1.9f}, 0.3f, mane);
  for (int i = 0; i < 4; ++i)
    rod(world, "leg" + std::to_string(i), &horse, {i % 2 ? 0.4f : -0.4f, 0.4f, i / 2 ? 0.8f : -0.8f},
        {i % 2 ? 0.4f : -0.4f, -0.6f, i / 2 ? 0.9f : -0.9f}, 0.3f, coat);
}

void buildTrain(eng::World& world, GameObject& m, const MachineDesign& d) {
  const float radius = m.transform().position().z - d.enterPosition.z;
  // 1: the track, a dark ring on the grass; 2: the station; 3: the tent in the middle.
  GameObject& track = group(world, "track", &m);
  part(world, "rails", &track, {0, 0.03f, 0}, {radius * 2 + 2.0f, 0.03f, radius * 2 + 2.0f}, kDark, Mesh::Cylinder);
  part(world, "lawn", &track, {0, 0.05f, 0}, {radius * 2 - 2.0f, 0.04f, radius * 2 - 2.0f}, kGreen, Mesh::Cylinder);
  GameObject& station = group(world, "station", &m, {4.5f, 0, -radius - 2.5f});
  part(world, "deck", &station, {0, 0.25f, 0}, {4, 0.5f, 1.6f}, Color::rgb(0xbcaaa4));
  rod(world, "pole", &station, {1.6f, 0.5f, 0}, {1.6f, 3.5f, 0}, 0.15f, kWhite);
  part(world, "sign", &station, {1.6f, 3.6f, 0}, {1.4f, 0.9f, 0.15f}, kRed);
  GameObject& tent = group(world, "tent", &m);
  part(world, "tentWall", &tent, {0, 1.5f, 0}, {5, 1.5f, 5}, kYellow, Mesh::Cylinder);
  part(world, "tentRoof", &tent, {0, 4.0f, 0}, {6, 3.0f, 6}, kRed, Mesh::Cone);
  // 4: the turntable: the carriage (where the rider stands) and the engine ahead of it.
  GameObject& train = group(world, "train", &m);
  const auto carAt = [&](const std::string& name, float degreesAhead) -> GameObject& {
    const float a = glm::radians(degreesAhead);
    GameObject& car = group(world, name, &train, {-radius * std::sin(a), 0, -radius * std::cos(a)});
    car.transform().setLocalEulerAngles({0, glm::degrees(std::atan2(-std::cos(a), std::sin(a))), 0});
    for (int w = 0; w < 4; ++w)
      part(world, "wheel" + std::to_string(w), &car, {w % 2 ? 0.8f : -0.8f, 0.4f, w / 2 ? 0.7f : -0.7f},
           {0.7f, 0.1f, 0.7f}, kDark, Mesh::Cylinder, {0, 0, 90});
    return car;
  };
  GameObject& carriage = carAt("carriage", 0.0f);
  const float floorTop = d.enterPosition.y;
  part(world, "floor", &carriage, {0, floorTop - 0.15f, 0}, {2.0f, 0.3f, 2.4f}, kBlue);
  part(world, "wallFront", &carriage, {0, floorTop + 0.3f, 1.15f}, {2.0f, 0.6f, 0.15f}, kYellow);
  part(world, "wallBack", &carriage, {0, floorTop + 0.3f, -1.15f}, {2.0f, 0.6f, 0.15f}, kYellow);
  GameObject& engine = carAt("engine", 19.0f);
  part(world, "boiler", &engine, {0, 1.3f, 0.3f}, {1.4f, 1.1f, 1.4f}, kRed, Mesh::Cylinder, {90, 0, 0});
  part(world, "cabin", &engine, {0, 1.6f, -0.9f}, {1.8f, 1.8f, 1.2f}, kRed);
  part(world, "cabinRoof", &engine, {0, 2.6f, -0.9f}, {2.1f, 0.2f, 1.5f}, kDark);
  part(world, "chimney", &engine, {0, 2.4f, 0.9f}, {0.5f, 0.5f, 0.5f}, kDark, Mesh::Cylinder);
  part(world, "lamp", &engine, {0, 1.3f, 1.45f}, Vec3{0.4f}, kYellow, Mesh::Sphere);
}

void buildPool(eng::World& world, GameObject& m) {
  const Vec3 origin = m.transform().position();
  const auto local = [origin](Vec3 w) { return w - origin; };
  // 1: the basin's walls, rim at 1.5 (the swim-out place stands on the south one).
  GameObject& basin = group(world, "basin", &m);
  const Color tiles = Color::rgb(0xe1f5fe);
  part(world, "wallSouth", &basin, local({-59.75f, 0.5f, 88.9f}), {9.5f, 2.0f, 0.6f}, tiles);
  part(world, "wallNorth", &basin, local({-59.75f, 0.5f, 95.7f}), {9.5f, 2.0f, 0.6f}, tiles);
  part(world, "wallWest", &basin, local({-64.2f, 0.5f, 92.3f}), {0.6f, 2.0f, 7.4f}, tiles);
  part(world, "wallEast", &basin, local({-55.3f, 0.5f, 92.3f}), {0.6f, 2.0f, 7.4f}, tiles);
  // 2: the water, its top at 1.2: the character lands up to its waist in it.
  part(world, "water", &m, local({-59.75f, 0.35f, 92.3f}), {8.3f, 1.7f, 6.2f}, Color::rgb(0x29b6f6));
  // 3: the board over the east wall, on a post.
  GameObject& board = group(world, "board", &m);
  part(world, "plank", &board, local({-53.6f, 1.9f, 91}), {4.2f, 0.2f, 1.2f}, kWhite);
  part(world, "stripe", &board, local({-53.6f, 2.0f, 91}), {4.2f, 0.02f, 0.3f}, kRed);
  rod(world, "post", &board, local({-51.8f, 0, 91}), local({-51.8f, 1.8f, 91}), 0.35f, kLockGrey);
  // 4: the steps up from the enter place to the board.
  GameObject& steps = group(world, "steps", &m);
  for (int s = 0; s < 3; ++s) {
    const float h = 0.6f * static_cast<float>(s + 1);
    part(world, "step" + std::to_string(s), &steps, local({-50.1f - 0.6f * static_cast<float>(s), h * 0.5f, 91}),
         {0.6f, h, 1.4f}, kOrange);
  }
  // 5: a float ring and a duck on the water.
  part(world, "floatRing", &m, local({-61.5f, 1.25f, 94}), {1.8f, 0.15f, 1.8f}, kPink, Mesh::Cylinder);
  part(world, "duck", &m, local({-62, 1.45f, 90.5f}), Vec3{0.6f}, kYellow, Mesh::Sphere);
}

void buildBasketball(eng::World& world, GameObject& m, BasketballMachine& machine) {
  // 1: the toy: a base, a pole, the backboard and the ring over the ball's
  // resting place (the toy's local (-2.5, 0.6, -6)).
  GameObject& toy = world.createObject("basketballToy", &m);
  toy.transform().setPosition(BasketballMachine::kGoodTarget - BasketballMachine::kBallOnToy);
  const Vec3 ring{BasketballMachine::kBallOnToy.x, 5.4f, BasketballMachine::kBallOnToy.z};
  part(world, "base", &toy, {ring.x, 0.25f, -3.2f}, {2.6f, 0.5f, 2.6f}, kBlue);
  rod(world, "pole", &toy, {ring.x, 0.5f, -3.2f}, {ring.x, 6.0f, -3.2f}, 0.35f, kLockGrey);
  rod(world, "arm", &toy, {ring.x, 6.0f, -3.2f}, {ring.x, 6.0f, -4.9f}, 0.3f, kLockGrey);
  part(world, "backboard", &toy, {ring.x, 6.2f, -5.0f}, {3.0f, 2.0f, 0.15f}, kWhite);
  part(world, "square", &toy, {ring.x, 5.9f, -5.1f}, {1.1f, 0.8f, 0.05f}, kRed);
  for (int i = 0; i < 10; ++i) {
    const float a = glm::radians(36.0f * static_cast<float>(i));
    part(world, "ring" + std::to_string(i), &toy, ring + Vec3{0.65f * std::sin(a), 0, 0.65f * std::cos(a)}, Vec3{0.22f},
         kOrange, Mesh::Sphere);
  }
  part(world, "net", &toy, ring - Vec3{0, 0.5f, 0}, {1.2f, 0.9f, 1.2f}, kWhite, Mesh::Cone, {180, 0, 0});
  GameObject& ball = part(world, "ball", &toy, BasketballMachine::kBallOnToy, Vec3{0.8f}, kOrange, Mesh::Sphere);
  part(world, "seam", &ball, {0, 0, 0}, {1.02f, 0.08f, 1.02f}, kDark, Mesh::Cylinder);
  machine.ball = &ball;
  machine.basketballToy = &toy;
  // 2: a court under it.
  part(world, "court", &m, {0, 0.03f, 1.0f}, {10, 0.04f, 14}, Color::rgb(0xff8a65));
}

MachineBase& addMachine(GameObject& m, Kind kind) {
  switch (kind) {
    case Kind::Basketball:
      return m.addComponent<BasketballMachine>();
    case Kind::Horse:
      return m.addComponent<HorseMachine>();
    case Kind::Pool:
      return m.addComponent<PoolMachine>();
    case Kind::Slide:
      return m.addComponent<SlideMachine>();
    case Kind::Swing:
      return m.addComponent<SwingMachine>();
    case Kind::Train:
      return m.addComponent<TrainMachine>();
    case Kind::Trampoline:
      break;
  }
  return m.addComponent<TrampolineMachine>();
}

void buildMachine(eng::World& world, const MachineDesign& d) {
  KV_ASSERT(d.price >= 0, "a machine's price is a number of keys, 0 or more");
  GameObject& m = world.createObject(d.name);
  m.transform().setPosition(d.position);
  auto& trigger = m.addComponent<eng::BoxCollider>();
  trigger.center = d.triggerCenter;
  trigger.size = d.triggerSize;
  trigger.isTrigger = true;

  MachineBase& base = addMachine(m, d.kind);
  base.machineName = d.name;
  base.machineKeyTotal = d.price;
  base.exitPosition = kStartView;
  base.enterCameraPosition = d.cameraOffset;
  base.machineEnterPosition = d.enterPosition;
  base.machineEnterRotation = d.enterRotation;
  base.machineExitPosition = d.exitPosition;
  base.enterAreaPosition = d.enterArea;
  base.tapTiming = world.findAnywhere(MachineBase::kTapTimingName);

  buildLock(world, m, d, base);
  switch (d.kind) {
    case Kind::Basketball:
      buildBasketball(world, m, static_cast<BasketballMachine&>(base));
      break;
    case Kind::Horse:
      buildHorse(world, m, d);
      break;
    case Kind::Pool:
      buildPool(world, m);
      break;
    case Kind::Slide:
      buildSlide(world, m);
      break;
    case Kind::Swing:
      buildSwing(world, m, d);
      break;
    case Kind::Train:
      buildTrain(world, m, d);
      break;
    case Kind::Trampoline:
      buildTrampoline(world, m);
      break;
  }
  // While locked the scene shows the machine closed; paying shows it all.
  if (d.hiddenWhileLocked && d.price > 0)
    if (GameObject* ride = m.findChild(d.hiddenWhileLocked)) ride->setActive(false);
}

// The guide of a child who has never had a ride: an arrow on the ground
// beside the character towards the free machine, and one bobbing over it.
void buildGuide(eng::World& world) {
  const MachineDesign* free = nullptr;
  for (const MachineDesign& d : kMachines)
    if (d.price == 0 && !free) free = &d;
  if (!free) return;
  GameObject& guideObject = world.createObject("parkGuide");
  auto& guide = guideObject.addComponent<ParkGuide>();
  guide.target = world.find(free->name);
  guide.walker = world.findAnywhere(control::kPlayerName);

  GameObject& arrow = group(world, "guideArrow", &guideObject);
  part(world, "head", &arrow, {0, 0, kGuideHead.y * 0.5f}, kGuideHead, kGuideColor, Mesh::Cone, {90, 0, 0});
  part(world, "shaft", &arrow, {0, 0, -kGuideShaft.z * 0.5f}, kGuideShaft, kGuideColor);
  guide.arrow = &arrow;

  GameObject& marker = group(world, "guideMarker", &guideObject);
  part(world, "head", &marker, {0, 0, 0}, kGuideMarkerHead, kGuideColor, Mesh::Cone, {180, 0, 0});
  part(world, "shaft", &marker, {0, 1.4f, 0}, kGuideMarkerShaft, kGuideColor, Mesh::Cylinder);
  guide.marker = &marker;
}

void buildPresentation(eng::World& world) {
  GameObject& sounds = world.createObject("soundManager");
  auto& main = world.createObject("audioSource", &sounds).addComponent<eng::AudioSource>();
  auto& timing = world.createObject("audioSourceTiming", &sounds).addComponent<eng::AudioSource>();
  auto& sound = sounds.addComponent<ParkSoundManager>();
  sound.audioSource = &main;
  sound.audioSourceTiming = &timing;
  sound.goldClip = kGoldClip.name;
  sound.horseClip = kHorseClip.name;
  sound.slideClip = kSlideClip.name;
  sound.swingClip = kSwingClip.name;
  sound.jumpClip = kJumpClip.name;
  sound.trainClip = kTrainClip.name;
  sound.upCountingClip = kUpCountingClip.name;
  sound.unlockClip = kUnlockClip.name;
  sound.correctClip = kCorrectClip.name;
  sound.wrongClip = kWrongClip.name;

  GameObject& effects = world.createObject("particleManager");
  GameObject& splash = world.createObject("poolParticle", &effects);
  splash.transform().setPosition(PoolMachine::kLanding + Vec3{0, 1.8f, 0});
  auto& splashBurst = splash.addComponent<eng::ParticleSystem>();
  splashBurst.color = kSplash;
  splashBurst.burstCount = kSplashCount;
  auto& manager = effects.addComponent<ParkParticleManager>();
  manager.poolParticle = &splashBurst;
}

// The character's managers; one that a set-up finds already there (the
// park entered again without the menu) starts the visit afresh.
template <class T>
control::ManagerInstaller freshManager() {
  return [](GameObject& player) {
    if (T* existing = player.getComponent<T>())
      existing->reset();
    else
      player.addComponent<T>();
  };
}
}  // namespace

void registerParkSounds(eng::World& world) {
  eng::AudioClips& clips = eng::AudioClips::of(world);
  for (const ClipDesign& c : kClips) clips.add(c.name, c.sound, c.seconds);
}

void registerParkControllers(eng::World& world) {
  std::vector<std::string> states{"idle", "walk"};
  eng::AnimatorControllers::of(world).add(
      {kParkController, "idle", std::move(states), ParkAnimationManager::parameters()});
  eng::AnimatorControllers::of(world).add({kHorseController, "idle", {"idle", HorseMachine::kHorseState}, {}});
}

void buildParkScene(eng::World& world) {
  buildLawn(world);
  buildCameraRig(world);
  std::set<std::string> names;
  for (const MachineDesign& d : kMachines) {
    KV_ASSERT(names.insert(d.name).second, "each machine needs a name of its own: it is the machine's saved key");
    buildMachine(world, d);
  }
  buildPresentation(world);
  buildGuide(world);

  auto& setup = world.createObject("characterSetup").addComponent<control::InitializeParkCharacter>();
  setup.managers = {freshManager<ParkPlayerManager>(), freshManager<ParkRewardedAdManager>()};
  setup.lateManagers = {control::manager<ParkAnimationManager>()};
}

}  // namespace park
