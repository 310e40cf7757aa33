#include "games/puzzle/puzzle_scene.h"

#include <cmath>
#include <string>

#include "control/character_setup.h"
#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "games/puzzle/item_kinds.h"
#include "games/puzzle/puzzle_correct_checker.h"
#include "games/puzzle/puzzle_input_manager.h"
#include "games/puzzle/puzzle_movement_manager.h"
#include "games/puzzle/puzzle_particle_manager.h"
#include "games/puzzle/puzzle_rewarded_ad_manager.h"
#include "games/puzzle/puzzle_sound_manager.h"
#include "games/puzzle/puzzle_target_creator.h"
#include "games/puzzle/puzzle_templates.h"
#include "games/puzzle/puzzle_view.h"
#include "games/puzzle/wall_manager.h"

namespace puzzle {

namespace {
using eng::Color;
using eng::GameObject;
using eng::Vec3;

// --- designer values ---------------------------------------------------------

// The camera looks down on the play strip, pitched so that a drag follows the
// finger: at the view centre one pixel of screen is 0.002 world units across
// (the drag's 0.02 per unit of "Mouse X", which is 0.1 per pixel) and, with
// the ground foreshortened by sin(pitch) = 2/3, 0.003 units in depth (the
// drag's 0.03 per unit of "Mouse Y"). Portrait screen, 60 degree view; a
// wider screen is framed by PuzzleView.
constexpr Vec3 kViewCentre{0.0f, 0.0f, 0.55f};
constexpr float kCameraPitch = 41.81f;     // degrees below the horizon
constexpr float kCameraDistance = 2.217f;  // from the view centre
constexpr float kFieldOfView = 60.0f;
// On a wide screen (a desktop window the puzzle fills) the camera looks less
// steeply through a narrower field of view, as near as the play area allows.
constexpr float kWidePitch = 33.0f;
constexpr float kWideFieldOfView = 30.0f;
const Color kSky = Color::rgb(0xb3e5fc);
// What a wider screen keeps in view besides the pen: the front box (half its
// width, rims included), the top of its sign's picture and half its width,
// and the top of a held piece at the far end of the strip (lifted 0.3).
constexpr float kSeenBoxHalf = kTrayHalfWidth + 0.04f;
constexpr float kSignSeenTop = kSignHeight + kPieceSize * kShownModelScale * (kSignPictureGrowth - 0.5f);
constexpr float kSignSeenHalf = kPieceSize * kShownModelScale * kSignPictureGrowth * 0.6f;
constexpr float kHeldPieceTop = 0.4f;

constexpr Vec3 kLightAngles{50.0f, -30.0f, 0.0f};

// The ground: a thick slab whose top is y = 0 (thick, so nothing falls through).
constexpr Vec3 kGroundSize{6.0f, 1.0f, 6.0f};
const Color kGroundColor = Color::rgb(0xc5e1a5);

// A fence around the heap keeps every piece on screen and within reach. Its
// rims are low; at the two sides stand invisible walls as high as the heap's
// lid, which also close the ends of the heap while it forms. A ray from the
// camera (straight in front of the heap) to a piece inside never crosses them.
constexpr float kFenceMinX = -0.5f, kFenceMaxX = 0.5f;
constexpr float kFenceMinZ = -0.3f, kFenceMaxZ = 0.72f;
constexpr float kFenceHeight = 0.1f;
constexpr float kFenceThickness = 0.05f;
constexpr float kGuardHeight = 0.8f;
constexpr float kGuardThickness = 0.2f;  // thick, so that nothing pushed hard tunnels through
const Color kFenceColor = Color::rgb(0xfff59d);

// The walls of the heap (gone after 1 s): front and back close the spawn
// band z in [0.2, 0.3] (pieces are 0.09 wide), the up wall is its lid.
constexpr float kWallLength = 1.0f;
constexpr float kWallThickness = 0.2f;
constexpr float kWallHeight = 0.8f;
constexpr float kHeapFrontZ = 0.15f, kHeapBackZ = 0.35f;
constexpr float kLidBottom = 0.58f;
const Color kWallColor = Color::rgb(0xffffff, 0.35f);

// The row of boxes: the front box at kFrontBoxPosition; turned so that its
// local z runs along world -x (the next boxes wait to the right).
constexpr Vec3 kBoxParentAngles{0.0f, -90.0f, 0.0f};

// Particles.
constexpr Vec3 kBoxParticleOffset{0.0f, 0.3f, 0.0f};
constexpr Vec3 kLevelParticlePosition{0.0f, 0.6f, 0.6f};
constexpr Vec3 kConfettiSpread{0.35f, 0.0f, 0.0f};
const Color kBoxParticleColor = Color::rgb(0xffd54f);
const Color kConfettiColors[] = {Color::rgb(0xff80ab), Color::rgb(0x80d8ff)};
constexpr float kLevelParticleSeconds = 2.0f;

// Sounds.
constexpr const char* kTouchClip = "puzzle/touch";
constexpr const char* kCorrectClip = "puzzle/correct";
constexpr const char* kWrongClip = "puzzle/wrong";
constexpr const char* kBoxFullClip = "puzzle/boxFull";
constexpr const char* kLevelCompleteClip = "puzzle/levelComplete";
constexpr const char* kChildHappyClip = "puzzle/childHappy";
constexpr const char* kPraiseClip = "puzzle/aferin";

// -----------------------------------------------------------------------------

// A static block: a mesh and a collider of the same size, centred at `centre`.
GameObject& block(eng::World& world, const char* name, Vec3 centre, Vec3 size, Color color,
                  GameObject* parent = nullptr) {
  GameObject& o = world.createObject(name, parent);
  o.transform().setPosition(centre);
  o.transform().setLocalScale(size);
  o.addComponent<eng::MeshRenderer>().setColor(color);
  o.addComponent<eng::BoxCollider>();
  return o;
}

void buildView(eng::World& world) {
  GameObject& cam = world.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<eng::Camera>().background = kSky;
  auto& view = cam.addComponent<PuzzleView>();
  view.viewCentre = kViewCentre;
  view.pitch = kCameraPitch;
  view.distance = kCameraDistance;
  view.fieldOfView = kFieldOfView;
  view.widePitch = kWidePitch;
  view.wideFieldOfView = kWideFieldOfView;
  // A wider screen shows the pen with its fence, the front box with its
  // sign, and the strip a held piece is carried along.
  for (float x : {kFenceMinX - kFenceThickness, kFenceMaxX + kFenceThickness}) {
    view.mustSee.push_back({x, 0.0f, kFenceMinZ});  // the near floor, inside the fence
    for (float z : {kFenceMinZ - kFenceThickness, kFenceMaxZ + kFenceThickness})
      view.mustSee.push_back({x, kFenceHeight, z});
  }
  for (float x : {-kSeenBoxHalf, kSeenBoxHalf})
    for (float z : {-kSeenBoxHalf, kSeenBoxHalf}) view.mustSee.push_back(kFrontBoxPosition + Vec3{x, 0.0f, z});
  for (float x : {-kSignSeenHalf, kSignSeenHalf})
    view.mustSee.push_back(kFrontBoxPosition + Vec3{x, kSignSeenTop, kSignBack});
  for (float x : {PuzzleMovementManager::kMinX, PuzzleMovementManager::kMaxX})
    view.mustSee.push_back({x, kHeldPieceTop, PuzzleMovementManager::kMaxZ});
  view.frame(world.screen().width, world.screen().height);
  world.createObject("Directional Light").transform().setEulerAngles(kLightAngles);
}

void buildGround(eng::World& world) {
  block(world, "ground", {0.0f, -kGroundSize.y * 0.5f, kViewCentre.z}, kGroundSize, kGroundColor);
  GameObject& fence = world.createObject("fence");
  const float t = kFenceThickness * 0.5f;
  const float midX = (kFenceMinX + kFenceMaxX) * 0.5f, midZ = (kFenceMinZ + kFenceMaxZ) * 0.5f;
  const float lenX = kFenceMaxX - kFenceMinX + kFenceThickness * 2, lenZ = kFenceMaxZ - kFenceMinZ;
  block(world, "fenceNear", {midX, kFenceHeight * 0.5f, kFenceMinZ - t}, {lenX, kFenceHeight, kFenceThickness},
        kFenceColor, &fence);
  block(world, "fenceFar", {midX, kFenceHeight * 0.5f, kFenceMaxZ + t}, {lenX, kFenceHeight, kFenceThickness},
        kFenceColor, &fence);
  for (float side : {-1.0f, 1.0f}) {
    const float edge = side < 0 ? kFenceMinX : kFenceMaxX;
    block(world, side < 0 ? "fenceLeft" : "fenceRight", {edge + side * t, kFenceHeight * 0.5f, midZ},
          {kFenceThickness, kFenceHeight, lenZ}, kFenceColor, &fence);
    GameObject& guard = world.createObject(side < 0 ? "fenceLeftGuard" : "fenceRightGuard", &fence);
    guard.transform().setPosition({edge + side * kGuardThickness * 0.5f, kGuardHeight * 0.5f, midZ});
    guard.transform().setLocalScale({kGuardThickness, kGuardHeight, lenZ + 2 * kFenceThickness});
    guard.addComponent<eng::BoxCollider>();
  }
}

void buildWalls(eng::World& world) {
  const float t = kWallThickness * 0.5f;
  GameObject& front = block(world, "frontWall", {0.0f, kWallHeight * 0.5f, kHeapFrontZ - t},
                            {kWallLength, kWallHeight, kWallThickness}, kWallColor);
  GameObject& back = block(world, "backWall", {0.0f, kWallHeight * 0.5f, kHeapBackZ + t},
                           {kWallLength, kWallHeight, kWallThickness}, kWallColor);
  GameObject& up = block(world, "upWall", {0.0f, kLidBottom + t, (kHeapFrontZ + kHeapBackZ) * 0.5f},
                         {kWallLength, kWallThickness, kHeapBackZ - kHeapFrontZ}, kWallColor);
  auto& walls = world.createObject("WallManager").addComponent<WallManager>();
  walls.upWall = &up;
  walls.frontWall = &front;
  walls.backWall = &back;
}

void buildPresentation(eng::World& world) {
  GameObject& boxBurst = world.createObject("boxCompleteParticle");
  boxBurst.transform().setPosition(kFrontBoxPosition + kBoxParticleOffset);
  auto& boxParticles = boxBurst.addComponent<eng::ParticleSystem>();
  boxParticles.color = kBoxParticleColor;

  GameObject& levelBurst = world.createObject("levelCompleteParticle");
  levelBurst.transform().setPosition(kLevelParticlePosition);
  for (int side = 0; side < 2; ++side) {
    GameObject& c = world.createObject(side == 0 ? "confettiLeft" : "confettiRight", &levelBurst);
    c.transform().setPosition(kLevelParticlePosition + kConfettiSpread * (side == 0 ? -1.0f : 1.0f));
    auto& p = c.addComponent<eng::ParticleSystem>();
    p.color = kConfettiColors[side];
    p.duration = kLevelParticleSeconds;
  }
  auto& particles = world.createObject("PuzzleParticleManager").addComponent<PuzzleParticleManager>();
  particles.levelCompleteParticle = &levelBurst;
  particles.boxCompleteParticle = &boxParticles;

  GameObject& soundObject = world.createObject("PuzzleSoundManager");
  auto& source = world.createObject("audioSource", &soundObject).addComponent<eng::AudioSource>();
  auto& sounds = soundObject.addComponent<PuzzleSoundManager>();
  sounds.audioSource = &source;
  sounds.touchClip = kTouchClip;
  sounds.correctClip = kCorrectClip;
  sounds.wrongClip = kWrongClip;
  sounds.boxFullClip = kBoxFullClip;
  sounds.levelCompleteClip = kLevelCompleteClip;
  sounds.childHappyClip = kChildHappyClip;
  sounds.aferinClip = kPraiseClip;
}
}  // namespace

void registerPuzzleSounds(eng::World& world) {
  eng::AudioClips& clips = eng::AudioClips::of(world);
  clips.add(kTouchClip, eng::Sound::Pop);
  clips.add(kCorrectClip, eng::Sound::Chime);
  clips.add(kWrongClip, eng::Sound::Boing);
  clips.add(kBoxFullClip, eng::Sound::Chime);
  clips.add(kLevelCompleteClip, eng::Sound::Cheer);
  clips.add(kChildHappyClip, eng::Sound::Cheer);
  clips.add(kPraiseClip, eng::Sound::Cheer);
}

void buildPuzzleScene(eng::World& world) {
  buildView(world);
  buildGround(world);

  GameObject& row = world.createObject("boxParent");
  row.transform().setPosition(kFrontBoxPosition);
  row.transform().setEulerAngles(kBoxParentAngles);
  GameObject& checker = world.createObject("PuzzleCorrectChecker");
  checker.transform().setPosition({0.0f, kFrontBoxPosition.y, 0.0f});
  auto& judge = checker.addComponent<PuzzleCorrectChecker>();
  judge.floorMin = {kFenceMinX, kFenceMinZ};
  judge.floorMax = {kFenceMaxX, kFenceMaxZ};

  buildWalls(world);
  // Careful: made before the target creator so the sounds join the checker's
  // channel first; the last piece of a box then plays "correct" and at once
  // "box full" over it, not the other way round.
  buildPresentation(world);

  auto& creator = world.createObject("PuzzleTargetCreator").addComponent<PuzzleTargetCreator>();
  creator.boxParent = &row;
  creator.boxTemplate = boxTemplate();
  creator.foodTemplate = pieceTemplate();

  world.createObject("PuzzleInputManager").addComponent<PuzzleInputManager>();
  world.createObject("PuzzleMovementManager").addComponent<PuzzleMovementManager>();

  auto& setup = world.createObject("characterSetup").addComponent<control::InitializePuzzleCharacter>();
  setup.managers.push_back(control::manager<PuzzleRewardedAdManager>());
}

}  // namespace puzzle
