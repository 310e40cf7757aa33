// The runner scene, built in code. Designer values first.
//
// Layout (world units): the character (scale 3, about 0.75 tall) stands at the
// origin facing +x and swerves along z within -1.5 to 1.5; the track object
// sits at the origin and moves towards -x, its segments laid along its +x
// (segments.h). A wide meadow lies still under the moving road, hills and
// clouds far ahead; the camera follows the character from behind and above.
#include "games/runner/runner_scene.h"

#include <array>
#include <string>

#include "control/character_setup.h"
#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/virtual_camera.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "games/runner/flame.h"
#include "games/runner/obstacles.h"
#include "games/runner/path_creator.h"
#include "games/runner/path_movement.h"
#include "games/runner/pictures.h"
#include "games/runner/player_creator.h"
#include "games/runner/runner_animation_manager.h"
#include "games/runner/runner_camera_manager.h"
#include "games/runner/runner_particle_manager.h"
#include "games/runner/runner_player_manager.h"
#include "games/runner/runner_sound_manager.h"
#include "games/runner/runner_start_hint.h"
#include "games/runner/score_manager.h"
#include "games/runner/segments.h"

namespace runner {

namespace {
using eng::Color;
using eng::GameObject;
using eng::Mesh;
using eng::Vec3;

// --- the view ---
const Color kSky = Color::rgb(0x81d4fa);
constexpr Vec3 kLightAngles{50.0f, 60.0f, 0.0f};  // from behind the character's left shoulder
// Behind and above the character, looking a little down the track: the
// character stands in the lower third of the portrait screen, clear of the
// score box at the top and of the record banner in the middle.
constexpr Vec3 kFollowOffset{-4.8f, 2.9f, 0.0f};
constexpr Vec3 kCameraAngles{17.0f, 90.0f, 0.0f};
constexpr float kFieldOfView = 66.0f;

// --- the meadow, still under the moving road ---
const Color kGrass = Color::rgb(0x9ccc65);
constexpr Vec3 kGroundCenter{200.0f, -0.6f, 0.0f};
constexpr Vec3 kGroundSize{700.0f, 1.0f, 400.0f};
struct Hill {
  Vec3 position;
  Vec3 size;
  unsigned color;
};
const std::array<Hill, 6> kHills = {{{{320, -6, 70}, {120, 40, 90}, 0x81c784},
                                     {{360, -8, -20}, {150, 50, 110}, 0x66bb6a},
                                     {{300, -5, -110}, {110, 36, 80}, 0x81c784},
                                     {{420, -10, 120}, {170, 60, 120}, 0xa5d6a7},
                                     {{440, -12, -130}, {180, 66, 130}, 0xa5d6a7},
                                     {{260, -4, 5}, {60, 18, 50}, 0x9ccc65}}};
constexpr float kFarRoadFrom = -20.0f;
constexpr float kFarRoadLength = 700.0f;
const std::array<Vec3, 4> kClouds = {{{300, 55, 60}, {340, 70, -40}, {280, 48, -120}, {380, 80, 140}}};

// --- the track ---
constexpr float kStartSpeed = PathMovement::kDefaultSpeed;

// --- the start hint, over the track ahead of the character ---
constexpr Vec3 kHintPosition{2.6f, 1.0f, 0.0f};
constexpr float kHintSize = 1.1f;

// --- particles ---
const Color kGoldBurst = Color::rgb(0xffd54f);
const Color kMagnetBurst = Color::rgb(0xff5252);
const Color kShieldBurst = Color::rgb(0x40c4ff);
const Color kObstacleBurst = Color::rgb(0xffffff);
const Color kSpeedBurst = Color::rgb(0xffab40);
constexpr float kEffectSeconds = 1.2f;
// What shows on the character while a power-up is on (character units: the model is about 0.25 tall).
const Color kShieldBubble = Color::rgb(0x40c4ff, 0.35f);
const Color kMagnetBadge = Color::rgb(0xe53935);
constexpr Vec3 kJetPlace{0.0f, -0.1f, -0.05f};  // from the effect, on the child's back
constexpr float kJetFlameLength = 0.2f;
const Color kNozzleColor = Color::rgb(0x78909c);
constexpr Vec3 kJetTurn{0.0f, 0.0f, 0.0f};  // licking straight down: the camera behind sees its tongues side on

// --- sounds ---
constexpr const char* kGoldClip = "runner/gold";
constexpr const char* kFoodClip = "runner/food";
constexpr const char* kPowerUpClip = "runner/powerUp";
constexpr const char* kObstacleClip = "runner/obstacle";
constexpr const char* kHighscoreClip = "runner/highscore";
constexpr const char* kChildHappyClip = "runner/childHappy";
constexpr const char* kChildSadClip = "runner/childSad";

// -----------------------------------------------------------------------------

GameObject& shape(eng::World& world, const std::string& name, GameObject* parent, Mesh mesh, Vec3 position, Vec3 size,
                  Color color) {
  GameObject& o = world.createObject(name, parent);
  o.transform().setLocalPosition(position);
  o.transform().setLocalScale(size);
  auto& r = o.addComponent<eng::MeshRenderer>();
  r.mesh = mesh;
  r.setColor(color);
  return o;
}

void buildView(eng::World& world) {
  GameObject& cam = world.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition(kFollowOffset);
  cam.transform().setEulerAngles(kCameraAngles);
  auto& camera = cam.addComponent<eng::Camera>();
  camera.background = kSky;
  camera.fieldOfView = kFieldOfView;
  world.createObject("Directional Light").transform().setEulerAngles(kLightAngles);

  GameObject& rig = world.createObject("runnerCamera");
  rig.transform().setPosition(kFollowOffset);
  rig.transform().setEulerAngles(kCameraAngles);
  rig.addComponent<eng::VirtualCamera>().followOffset = kFollowOffset;
  rig.addComponent<RunnerCameraManager>();
}

void buildMeadow(eng::World& world) {
  GameObject& meadow = world.createObject("meadow");
  shape(world, "ground", &meadow, Mesh::Box, kGroundCenter, kGroundSize, kGrass);
  for (size_t i = 0; i < kHills.size(); ++i)
    shape(world, "hill" + std::to_string(i), &meadow, Mesh::Sphere, kHills[i].position, kHills[i].size,
          Color::rgb(kHills[i].color));
  buildFarRoad(meadow, kFarRoadFrom, kFarRoadLength);
  for (size_t i = 0; i < kClouds.size(); ++i) {
    GameObject& cloud = world.createObject("cloud" + std::to_string(i), &meadow);
    cloud.transform().setPosition(kClouds[i]);
    shape(world, "puff0", &cloud, Mesh::Sphere, Vec3{0.0f}, {14, 8, 24}, Color::rgb(0xffffff));
    shape(world, "puff1", &cloud, Mesh::Sphere, {0, 3, 9}, {12, 9, 14}, Color::rgb(0xffffff));
    shape(world, "puff2", &cloud, Mesh::Sphere, {0, 1, -10}, {10, 7, 12}, Color::rgb(0xffffff));
  }
}

void buildTrack(eng::World& world) {
  GameObject& track = world.createObject("track");
  track.addComponent<PathCreator>().paths = segmentTemplates();
  track.addComponent<PathMovement>().forwardMovementSpeed = kStartSpeed;
  track.addComponent<PlayerCreator>();
  track.addComponent<ScoreManager>();
}

eng::ParticleSystem& particle(eng::World& world, const char* name, GameObject& parent, Color color, int burst) {
  auto& p = world.createObject(name, &parent).addComponent<eng::ParticleSystem>();
  p.color = color;
  p.burstCount = burst;
  return p;
}

// An effect that goes onto the character: hidden until its power-up goes on.
eng::ParticleSystem& effect(eng::World& world, const char* name, GameObject& parent, Color color) {
  eng::ParticleSystem& p = particle(world, name, parent, color, 12);
  p.duration = kEffectSeconds;
  p.gameObject().setActive(false);
  return p;
}

void buildPresentation(eng::World& world) {
  GameObject& effects = world.createObject("RunnerParticleManager");
  auto& particles = effects.addComponent<RunnerParticleManager>();
  particles.goldCollectParticle = &particle(world, "goldCollectParticle", effects, kGoldBurst, 6);
  particles.obstacleParticle = &particle(world, "obstacleParticle", effects, kObstacleBurst, 16);
  eng::ParticleSystem& magnet = effect(world, "magnetCollectParticle", effects, kMagnetBurst);
  // A magnet badge over the head.
  GameObject& badge = world.createObject("magnetBadge", &magnet.gameObject());
  badge.transform().setLocalPosition({0.0f, 0.13f, 0.0f});
  shape(world, "armLeft", &badge, Mesh::Box, {-0.025f, 0, 0}, {0.018f, 0.045f, 0.018f}, kMagnetBadge);
  shape(world, "armRight", &badge, Mesh::Box, {0.025f, 0, 0}, {0.018f, 0.045f, 0.018f}, kMagnetBadge);
  shape(world, "bend", &badge, Mesh::Box, {0, -0.025f, 0}, {0.068f, 0.016f, 0.018f}, kMagnetBadge);
  particles.magnetCollectParticle = &magnet;
  eng::ParticleSystem& shield = effect(world, "shieldCollectParticle", effects, kShieldBurst);
  shape(world, "bubble", &shield.gameObject(), Mesh::Sphere, {0.0f, -0.05f, 0.0f}, Vec3{0.34f}, kShieldBubble);
  particles.shieldCollectParticle = &shield;
  eng::ParticleSystem& speed = effect(world, "speedParticle", effects, kSpeedBurst);
  // A jet's fire out of the child's back, licking down.
  GameObject& jet = world.createObject("jet", &speed.gameObject());
  jet.transform().setLocalPosition(kJetPlace);
  jet.transform().setLocalEulerAngles(kJetTurn);
  buildFlame(jet, "flame", kJetFlameLength);
  // The jet's nozzle on the child's back, where the fire leaves.
  shape(world, "nozzle", &jet, Mesh::Cylinder, {0.0f, 0.015f, 0.0f}, {0.085f, 0.02f, 0.085f}, kNozzleColor);
  particles.speedParticle = &speed;

  GameObject& soundObject = world.createObject("RunnerSoundManager");
  auto& main = world.createObject("audioSource", &soundObject).addComponent<eng::AudioSource>();
  auto& pickups = world.createObject("audioSourceGold", &soundObject).addComponent<eng::AudioSource>();
  auto& sounds = soundObject.addComponent<RunnerSoundManager>();
  sounds.audioSource = &main;
  sounds.audioSourceGold = &pickups;
  sounds.goldClip = kGoldClip;
  sounds.foodClip = kFoodClip;
  sounds.powerUpClip = kPowerUpClip;
  sounds.obstacleClip = kObstacleClip;
  sounds.highscoreClip = kHighscoreClip;
  sounds.childHappyClip = kChildHappyClip;
  sounds.childSadClip = kChildSadClip;

  GameObject& hint = world.createObject("startHint");
  hint.transform().setPosition(kHintPosition);
  hint.transform().setEulerAngles({0.0f, 90.0f, 0.0f});  // faces the camera
  auto& sprite = hint.addComponent<eng::SpriteRenderer>();
  sprite.sprite = kSwipePicture;
  sprite.size = {kHintSize, kHintSize};
  hint.addComponent<RunnerStartHint>();
}

// The character starts each run afresh: a knock-back still under way from
// the run before (its offer answered within 0.25 s of the hit) stops where
// the set-up has just placed it, and effects of that run left on the
// character go.
void freshRun(GameObject& player) {
  player.world().tweens().kill(player);
  for (size_t i = ObstacleCollisionBase::kModelChildren; i < player.childCount(); ++i) player.child(i)->destroy();
}
}  // namespace

void registerRunnerSounds(eng::World& world) {
  eng::AudioClips& clips = eng::AudioClips::of(world);
  clips.add(kGoldClip, eng::Sound::Coin, 0.25f);
  clips.add(kFoodClip, eng::Sound::Pop, 0.3f);
  clips.add(kPowerUpClip, eng::Sound::Chime, 0.8f);
  clips.add(kObstacleClip, eng::Sound::Knock, 0.5f);
  clips.add(kHighscoreClip, eng::Sound::Cheer, 1.5f);
  clips.add(kChildHappyClip, eng::Sound::Cheer, 1.0f);
  clips.add(kChildSadClip, eng::Sound::No, 0.8f);
}

void buildRunnerScene(eng::World& world) {
  buildView(world);
  buildMeadow(world);
  buildTrack(world);
  buildPresentation(world);

  auto& setup = world.createObject("characterSetup").addComponent<control::InitializeRunnerCharacter>();
  setup.managers = {freshRun, control::manager<RunnerPlayerManager>(), control::manager<RunnerAnimationManager>()};
}

}  // namespace runner
