/*
 * Builds the stretches of road that the runner's track is made of, from a table of hand-placed
 * pickups and obstacles. segmentTemplates turns the table into named templates, which the scene
 * hands to the track; running a template lays the road, then the roadside, then the items onto an
 * empty segment object. Each item is a root that carries the trigger box and its collision
 * component, with coloured shapes below it as the picture. Within a segment x runs along the track
 * from its start, y is up with the road's top at 0, and z goes across, left being positive.
 * buildFarRoad stands apart: it lays one plain strip that is no segment and has no items.
 */
#include "games/runner/segments.h"

#include <array>
#include <string>

#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "games/runner/flame.h"
#include "games/runner/obstacles.h"
#include "games/runner/path_creator.h"
#include "games/runner/pickups.h"

namespace runner {

namespace {
using eng::Color;
using eng::GameObject;
using eng::Mesh;
using eng::Vec3;

// Lane names and item kinds are shortened so that a row of the design table stays readable: kind,
// distance from the segment's start, lane and, for gold, how many coins in a row. A lane is simply
// the z of its middle, used directly as a position.
constexpr float L = kLaneLeft;
constexpr float M = kLaneMiddle;
constexpr float R = kLaneRight;
constexpr ItemKind Gold = ItemKind::Gold;
constexpr ItemKind Food = ItemKind::Food;
constexpr ItemKind Magnet = ItemKind::Magnet;
constexpr ItemKind Shield = ItemKind::Shield;
constexpr ItemKind Speed = ItemKind::Speed;
constexpr ItemKind Barrel = ItemKind::Barrel;
constexpr ItemKind Saw = ItemKind::Saw;
constexpr ItemKind Block = ItemKind::Block;

// --- the road ---
constexpr float kLength = PathCreator::kSegmentLength;
// Lanes, cross bars and kerbs fit together through this width: three lanes make a road 3 wide, so
// its edges lie at z 1.5 and -1.5.
constexpr float kLaneWidth = 1.0f;
// Across its lane everything on it is met alike, pickups and obstacles: a
// child at the road's edge (the swerve reaches 0.5 past the outer lanes'
// middles) takes the coins of the outer lane as its obstacles hit.
constexpr float kLaneReach = 0.95f;
// The lanes are sunk by half of this, which puts their top at exactly y 0; item heights count from
// there.
constexpr float kRoadThickness = 0.1f;
constexpr float kStripeEvery = 8.0f;  // bars across the road, so the run is seen to move
// The middle of a kerb 0.24 wide, so its inner face is at 1.62 - 0.12 = 1.5, flush with the road's
// edge. Change it together with the lane width.
constexpr float kKerbZ = 1.62f;
const Color kSideLaneColor = Color::rgb(0xce93d8);
const Color kMiddleLaneColor = Color::rgb(0xe1bee7);
const Color kStripeColor = Color::rgb(0xf8f0fb);
const Color kKerbColor = Color::rgb(0xf48fb1);

// --- the roadside ---
constexpr float kDecorEvery = 12.0f;
const Color kTrunk = Color::rgb(0x8d6e63);
const std::array<Color, 3> kCrowns = {Color::rgb(0x66bb6a), Color::rgb(0x43a047), Color::rgb(0x9ccc65)};
const std::array<Color, 3> kBlooms = {Color::rgb(0xff80ab), Color::rgb(0xffeb3b), Color::rgb(0x80d8ff)};
const Color kMushroomCap = Color::rgb(0xff5252);
const Color kWhite = Color::rgb(0xffffff);

// --- pickups ---
constexpr float kGoldHeight = 0.4f;
// Eight steps make 180 degrees, after which a coin looks the same again, so the phase may repeat
// from the ninth coin on.
constexpr float kGoldPhaseStep = 22.5f;  // degrees between neighbouring coins
const Color kGoldColor = Color::rgb(0xffc107);
const Color kGoldFaceColor = Color::rgb(0xfff176);
constexpr float kFoodHeight = 0.32f;
const Color kAppleColor = Color::rgb(0xef5350);
const Color kLeafColor = Color::rgb(0x43a047);
constexpr float kPowerUpHeight = 0.45f;
constexpr float kPowerUpSpinSeconds = 2.0f;
constexpr float kPowerUpModelScale = 1.5f;  // a power-up is worth seeing from afar
const Color kMagnetColor = Color::rgb(0xe53935);
const Color kMagnetTipColor = Color::rgb(0xeceff1);
const Color kShieldColor = Color::rgb(0x42a5f5);
const Color kRocketColor = Color::rgb(0xff9800);
const Color kRocketNoseColor = Color::rgb(0xe53935);
// Drawn at 0.26 * 1.5 = 0.39, because the model is scaled up. The exhaust ends up 0.45 + 0.25 -
// 0.16 * 1.5 = 0.46 above the road, so a flame of this length fits beneath it.
constexpr float kRocketFlameLength = 0.26f;  // the rocket's fire, in the model's units
constexpr float kRocketLift = 0.25f;         // over the power-up's middle

// --- obstacles ---
const Color kBlockColor = Color::rgb(0xe53935);
const Color kLegColor = Color::rgb(0x455a64);
const Color kSawBaseColor = Color::rgb(0xffb300);
const Color kBladeColor = Color::rgb(0xcfd8dc);
const Color kHubColor = Color::rgb(0xd32f2f);
constexpr float kBladeTurnSeconds = 0.8f;
const Color kBarrelColor = Color::rgb(0xff7043);
const Color kHoopColor = Color::rgb(0x5d4037);

// The gentle start comes first: gold straight ahead, the first obstacle after 26 units.
const std::vector<SegmentDesign> kDesigns = {
    {"start",
     {{Gold, 10, M, 5},
      {Block, 26, M},
      {Gold, 30, L, 4},
      {Gold, 36, R, 4},
      {Saw, 46, L},
      {Food, 52, M},
      {Block, 58, R},
      {Gold, 64, R, 4},
      {Magnet, 72, L},
      {Gold, 76, L, 6},
      {Gold, 80, M, 5},
      {Block, 96, L},
      {Block, 96, R},
      {Gold, 100, M, 5},
      {Shield, 114, R},
      {Saw, 120, M},
      {Gold, 124, L, 4},
      {Block, 132, R}}},
    {"zigzag",
     {{Gold, 8, L, 5},
      {Block, 20, L},
      {Gold, 22, M, 5},
      {Block, 34, M},
      {Gold, 36, R, 5},
      {Block, 48, R},
      {Food, 50, L},
      {Gold, 56, L, 4},
      {Saw, 64, L},
      {Gold, 66, M, 4},
      {Speed, 78, M},
      {Gold, 84, R, 6},
      {Block, 90, M},
      {Saw, 104, R},
      {Block, 104, L},
      {Gold, 108, M, 6},
      {Block, 124, M},
      {Gold, 124, L, 4},
      {Food, 132, R}}},
    {"barrelRoad",
     {{Gold, 10, M, 6},
      {Saw, 24, M},
      {Gold, 26, L, 5},
      {Block, 40, L},
      {Gold, 42, M, 5},
      {Food, 56, L},
      {Block, 62, M},
      {Gold, 66, L, 5},
      {Shield, 78, M},
      {Block, 88, L},
      {Gold, 92, M, 6},
      {Saw, 106, M},
      {Gold, 110, L, 5},
      {Barrel, 120, R},
      {Block, 130, L},
      {Gold, 130, M, 4}}},
    {"gates",
     {{Gold, 8, M, 5}, {Block, 20, L},   {Block, 20, R},   {Gold, 24, M, 4}, {Saw, 34, M},    {Gold, 34, L, 4},
      {Magnet, 44, R}, {Gold, 48, R, 6}, {Gold, 48, M, 6}, {Block, 64, M},   {Saw, 64, L},    {Gold, 66, R, 5},
      {Food, 78, R},   {Block, 84, R},   {Gold, 86, M, 5}, {Block, 100, L},  {Block, 100, M}, {Gold, 102, R, 5},
      {Speed, 114, R}, {Saw, 124, R},    {Gold, 126, L, 5}}},
    {"rolling",
     {{Gold, 10, M, 5},
      {Block, 22, M},
      {Gold, 24, R, 5},
      {Saw, 38, R},
      {Gold, 40, M, 5},
      {Food, 54, M},
      {Block, 60, R},
      {Gold, 62, M, 5},
      {Shield, 74, R},
      {Block, 84, M},
      {Gold, 86, R, 6},
      {Saw, 100, R},
      {Gold, 100, M, 5},
      {Barrel, 110, L},
      {Block, 124, M},
      {Gold, 124, R, 4},
      {Food, 134, L}}},
    {"treasure",
     {{Gold, 8, L, 6},   {Gold, 8, R, 6}, {Block, 24, M},    {Gold, 26, M, 6}, {Saw, 40, L},     {Food, 42, R},
      {Gold, 48, R, 5},  {Magnet, 58, M}, {Gold, 62, L, 6},  {Gold, 62, M, 6}, {Gold, 62, R, 6}, {Block, 80, L},
      {Saw, 80, R},      {Food, 86, M},   {Gold, 90, M, 5},  {Shield, 102, L}, {Block, 110, M},  {Gold, 110, L, 5},
      {Gold, 110, R, 5}, {Saw, 124, L},   {Gold, 126, M, 5}, {Speed, 134, R}}},
};

// Adds one coloured shape without a collider: what it shows has no say in what is hit. Position,
// angles and scale are relative to the parent, so a part hung on another part is multiplied by
// that part's scale, as the coin's face and the saw's hub are.
GameObject& part(GameObject& parent, const std::string& name, Mesh mesh, Vec3 position, Vec3 scale, Color color,
                 Vec3 angles = Vec3{0.0f}) {
  GameObject& o = parent.world().createObject(name, &parent);
  o.transform().setLocalPosition(position);
  o.transform().setLocalEulerAngles(angles);
  o.transform().setLocalScale(scale);
  auto& r = o.addComponent<eng::MeshRenderer>();
  r.mesh = mesh;
  r.setColor(color);
  return o;
}

// Makes the root of a pickup or obstacle. The root keeps scale 1, so the box is given in the
// segment's units; centre shifts the box for roots that stand on the road rather than at the
// item's middle. The caller must add the collision component to this same object.
GameObject& item(GameObject& segment, const std::string& name, Vec3 position, Vec3 box, Vec3 centre = Vec3{0.0f}) {
  GameObject& o = segment.world().createObject(name, &segment);
  o.transform().setLocalPosition(position);
  auto& collider = o.addComponent<eng::BoxCollider>();
  collider.size = box;
  collider.center = centre;
  // A trigger reports the contact without blocking the character; the character's contact
  // component answers it.
  collider.isTrigger = true;
  return o;
}

// An authored endless turn of a model part (not a rule of the game).
void spin(GameObject& o, Vec3 turn, float seconds) {
  // A full turn ends where it began, so Restart shows no jump; a turn that is not a multiple of
  // 360 would snap back on every loop. Linear keeps the speed even across the joint.
  eng::tween::rotateBy(o, turn, seconds).ease(eng::Ease::Linear).loops(-1, eng::LoopType::Restart);
}

void buildRoad(GameObject& segment) {
  const float lanes[] = {L, M, R};
  for (int i = 0; i < 3; ++i)
    part(segment, "lane" + std::to_string(i), Mesh::Box, {kLength * 0.5f, -kRoadThickness * 0.5f, lanes[i]},
         {kLength, kRoadThickness, kLaneWidth}, lanes[i] == M ? kMiddleLaneColor : kSideLaneColor);
  int n = 0;
  // Starting half a step in puts bars at 4, 12, 20 and so on, which keeps the spacing even across
  // the joint of two segments as long as the length is a multiple of 8. The bars rise to y 0.01,
  // just clear of the lanes, so the two surfaces don't flicker.
  for (float x = kStripeEvery * 0.5f; x < kLength; x += kStripeEvery)
    part(segment, "stripe" + std::to_string(n++), Mesh::Box, {x, 0.005f, 0.0f}, {0.3f, 0.01f, 3.0f * kLaneWidth},
         kStripeColor);
  part(segment, "kerbLeft", Mesh::Box, {kLength * 0.5f, 0.02f, kKerbZ}, {kLength, 0.16f, 0.24f}, kKerbColor);
  part(segment, "kerbRight", Mesh::Box, {kLength * 0.5f, 0.02f, -kKerbZ}, {kLength, 0.16f, 0.24f}, kKerbColor);
}

// Places decoration on alternating sides, starting on the left. The design's index shifts the
// sequence, so neighbouring designs don't open with the same plant. For design 1 the first place
// is a bush at x 6, z 3.0, the next a mushroom at x 18, z -3.4, then a tree at x 30, z 2.6.
void buildRoadside(GameObject& segment, size_t designIndex) {
  int n = 0;
  for (float x = kDecorEvery * 0.5f; x < kLength; x += kDecorEvery, ++n) {
    const size_t k = designIndex + static_cast<size_t>(n);
    const float side = (n % 2 == 0) ? 1.0f : -1.0f;
    // The distance goes with the kind: trees 2.6, bushes 3.0, mushrooms 3.4 from the road's
    // middle. Even the nearest is beyond the kerb's outer face at 1.74.
    const float z = side * (2.6f + 0.4f * static_cast<float>(k % 3));
    GameObject& decor = segment.world().createObject("roadside" + std::to_string(n), &segment);
    decor.transform().setLocalPosition({x, 0.0f, z});
    switch (k % 3) {
      case 0:  // a round tree
        part(decor, "trunk", Mesh::Cylinder, {0, 0.4f, 0}, {0.22f, 0.4f, 0.22f}, kTrunk);
        part(decor, "crown", Mesh::Sphere, {0, 1.15f, 0}, {1.1f, 1.0f, 1.1f}, kCrowns[k % kCrowns.size()]);
        break;
      case 1:  // a flowering bush
        part(decor, "bush", Mesh::Sphere, {0, 0.22f, 0}, {0.8f, 0.5f, 0.8f}, kCrowns[(k + 1) % kCrowns.size()]);
        part(decor, "bloom0", Mesh::Sphere, {0.1f, 0.45f, 0.15f}, Vec3{0.22f}, kBlooms[k % kBlooms.size()]);
        part(decor, "bloom1", Mesh::Sphere, {-0.15f, 0.42f, -0.1f}, Vec3{0.2f}, kBlooms[(k + 1) % kBlooms.size()]);
        break;
      default:  // a mushroom
        part(decor, "stem", Mesh::Cylinder, {0, 0.18f, 0}, {0.18f, 0.18f, 0.18f}, kWhite);
        part(decor, "cap", Mesh::Sphere, {0, 0.38f, 0}, {0.55f, 0.3f, 0.55f}, kMushroomCap);
        break;
    }
  }
}

void buildGold(GameObject& segment, int n, Vec3 at) {
  // Square round its up axis: the gold turns, and its reach across the lane must not turn with it.
  GameObject& gold =
      item(segment, "gold" + std::to_string(n), {at.x, kGoldHeight, at.z}, {kLaneReach, 0.7f, kLaneReach});
  gold.addComponent<GoldCollision>();
  // Coins turning in step would all show their edge at once: each starts a little further round.
  gold.transform().setLocalEulerAngles({0.0f, kGoldPhaseStep * static_cast<float>(n % 8), 0.0f});
  // The coin stands facing the runner and turns about the gold's up axis.
  GameObject& coin = part(gold, "coin", Mesh::Cylinder, Vec3{0.0f}, {0.46f, 0.035f, 0.46f}, kGoldColor, {0, 0, 90});
  // Scaled by the coin: 0.46 * 0.68 = 0.31 across, but 1.35 times as thick. Being narrower and
  // thicker, the one disc shows as a lighter middle on both sides of the coin.
  part(coin, "face", Mesh::Cylinder, Vec3{0.0f}, {0.68f, 1.35f, 0.68f}, kGoldFaceColor);
}

void buildFood(GameObject& segment, int n, Vec3 at) {
  GameObject& food = item(segment, "food" + std::to_string(n), {at.x, kFoodHeight, at.z}, {0.5f, 0.6f, kLaneReach});
  food.addComponent<FoodCollision>();
  part(food, "apple", Mesh::Sphere, Vec3{0.0f}, Vec3{0.38f}, kAppleColor);
  part(food, "stalk", Mesh::Cylinder, {0, 0.2f, 0}, {0.03f, 0.05f, 0.03f}, kTrunk);
  part(food, "leaf", Mesh::Sphere, {0.05f, 0.22f, 0.06f}, {0.14f, 0.05f, 0.09f}, kLeafColor, {0, 30, 20});
}

// A power-up floats over a pad of its colour and turns slowly.
GameObject& powerUp(GameObject& segment, const std::string& name, Vec3 at, Color color) {
  // Only the model below this root spins and is enlarged. The trigger box and the pad stay as
  // placed, so the reach across the lane doesn't change while the model turns.
  GameObject& root = item(segment, name, {at.x, kPowerUpHeight, at.z}, {0.6f, 0.8f, kLaneReach});
  // Taking the root's height off again brings the pad down to 0.02 above the road, over the cross
  // bars.
  part(root, "pad", Mesh::Cylinder, {0, -kPowerUpHeight + 0.02f, 0}, {0.8f, 0.01f, 0.8f}, color);
  GameObject& model = root.world().createObject("model", &root);
  model.transform().setLocalScale(Vec3{kPowerUpModelScale});
  spin(model, {0, 360, 0}, kPowerUpSpinSeconds);
  // Returns the model, not the root, so that callers can hang their shapes on what spins. They
  // reach the root through parent() to add the collision component beside the collider.
  return model;
}

void buildMagnet(GameObject& segment, int n, Vec3 at) {
  GameObject& model = powerUp(segment, "magnet" + std::to_string(n), at, kMagnetColor);
  model.parent()->addComponent<MagnetCollision>();
  for (float side : {-1.0f, 1.0f}) {
    part(model, side < 0 ? "armRight" : "armLeft", Mesh::Box, {0, 0.02f, side * 0.13f}, {0.12f, 0.3f, 0.1f},
         kMagnetColor);
    // Slightly larger than the arm in every direction across it, so the tip wraps the arm's end
    // instead of sharing faces with it.
    part(model, side < 0 ? "tipRight" : "tipLeft", Mesh::Box, {0, 0.2f, side * 0.13f}, {0.13f, 0.09f, 0.11f},
         kMagnetTipColor);
  }
  part(model, "bend", Mesh::Box, {0, -0.14f, 0}, {0.12f, 0.1f, 0.36f}, kMagnetColor);
}

void buildShield(GameObject& segment, int n, Vec3 at) {
  GameObject& model = powerUp(segment, "shield" + std::to_string(n), at, kShieldColor);
  model.parent()->addComponent<ShieldCollision>();
  part(model, "plate", Mesh::Sphere, Vec3{0.0f}, {0.14f, 0.5f, 0.44f}, kShieldColor);
  // The cross reaches x 0.08, just past the plate's bulge at 0.07. It sits on one side only and
  // comes round as the model turns.
  part(model, "crossUp", Mesh::Box, {0.06f, 0, 0}, {0.04f, 0.3f, 0.07f}, kWhite);
  part(model, "crossSide", Mesh::Box, {0.06f, 0.03f, 0}, {0.04f, 0.07f, 0.24f}, kWhite);
}

void buildSpeed(GameObject& segment, int n, Vec3 at) {
  GameObject& model = powerUp(segment, "speed" + std::to_string(n), at, kRocketColor);
  model.parent()->addComponent<SpeedCollision>();
  // Lifts the picture alone: the trigger box stays around the root, from 0.05 to 0.85 above the
  // road.
  model.transform().setLocalPosition({0, kRocketLift, 0});  // flying: its fire shows over the pad
  part(model, "body", Mesh::Cylinder, Vec3{0.0f}, {0.18f, 0.16f, 0.18f}, kRocketColor);
  part(model, "nose", Mesh::Cone, {0, 0.24f, 0}, {0.18f, 0.16f, 0.18f}, kRocketNoseColor);
  GameObject& exhaust = segment.world().createObject("exhaust", &model);  // under the body
  exhaust.transform().setLocalPosition({0, -0.16f, 0});
  buildFlame(exhaust, "flame", kRocketFlameLength);
  part(model, "finLeft", Mesh::Box, {0, -0.12f, 0.12f}, {0.03f, 0.12f, 0.1f}, kRocketNoseColor);
  part(model, "finRight", Mesh::Box, {0, -0.12f, -0.12f}, {0.03f, 0.12f, 0.1f}, kRocketNoseColor);
}

// Stands on the road: the root is at y 0 and the box, 0.75 high, is raised by half its height to
// span 0 to 0.75. The legs end at 0.26, where the board begins, and the stripes are 0.01 larger
// than the board on a side so that they show on its faces.
void buildBlock(GameObject& segment, int n, Vec3 at) {
  GameObject& block =
      item(segment, "block" + std::to_string(n), {at.x, 0.0f, at.z}, {0.4f, 0.75f, kLaneReach}, {0.0f, 0.375f, 0.0f});
  block.addComponent<StaticObstacle>();
  part(block, "board", Mesh::Box, {0, 0.46f, 0}, {0.2f, 0.4f, 0.95f}, kBlockColor);
  part(block, "stripeLow", Mesh::Box, {0, 0.38f, 0}, {0.22f, 0.08f, 0.96f}, kWhite);
  part(block, "stripeHigh", Mesh::Box, {0, 0.54f, 0}, {0.22f, 0.08f, 0.96f}, kWhite);
  part(block, "legLeft", Mesh::Box, {0, 0.13f, 0.36f}, {0.1f, 0.26f, 0.1f}, kLegColor);
  part(block, "legRight", Mesh::Box, {0, 0.13f, -0.36f}, {0.1f, 0.26f, 0.1f}, kLegColor);
}

void buildSaw(GameObject& segment, int n, Vec3 at) {
  GameObject& saw =
      item(segment, "saw" + std::to_string(n), {at.x, 0.0f, at.z}, {0.45f, 0.95f, kLaneReach}, {0.0f, 0.475f, 0.0f});
  saw.addComponent<Chainsaw>();
  part(saw, "base", Mesh::Box, {0, 0.14f, 0}, {0.3f, 0.28f, 0.8f}, kSawBaseColor);
  // The quarter turn lays the disc's axis along the track, so the blade shows its flat side to the
  // runner and spins about x.
  GameObject& blade = part(saw, "blade", Mesh::Cylinder, {0, 0.58f, 0}, {0.8f, 0.03f, 0.8f}, kBladeColor, {0, 0, 90});
  part(blade, "hub", Mesh::Cylinder, Vec3{0.0f}, {0.3f, 1.6f, 0.3f}, kHubColor);
  // Each bar runs right through the hub and sticks out at both ends, 0.8 * 1.12 = 0.9 long on a
  // disc of 0.8, so four bars 45 degrees apart make eight teeth.
  for (int t = 0; t < 4; ++t)
    part(blade, "tooth" + std::to_string(t), Mesh::Box, Vec3{0.0f}, {1.12f, 0.9f, 0.12f}, kBladeColor,
         {0, 45.0f * static_cast<float>(t), 0});
  spin(blade, {360, 0, 0}, kBladeTurnSeconds);
}

// Unlike the block and the saw, the root sits at the barrel's middle, 0.3 up, which is half the
// height of its box. Turning the root about z therefore rolls the drum round its own axle, which
// the quarter turns about x lay across the lane.
void buildBarrel(GameObject& segment, int n, Vec3 at) {
  GameObject& barrel = item(segment, "barrel" + std::to_string(n), {at.x, 0.3f, at.z}, {0.6f, 0.6f, kLaneReach});
  barrel.addComponent<Barel>();
  part(barrel, "body", Mesh::Cylinder, Vec3{0.0f}, {0.56f, 0.42f, 0.56f}, kBarrelColor, {90, 0, 0});
  part(barrel, "hoopLeft", Mesh::Cylinder, {0, 0, 0.26f}, {0.59f, 0.03f, 0.59f}, kHoopColor, {90, 0, 0});
  part(barrel, "hoopRight", Mesh::Cylinder, {0, 0, -0.26f}, {0.59f, 0.03f, 0.59f}, kHoopColor, {90, 0, 0});
  part(barrel, "band", Mesh::Box, {0, 0.27f, 0}, {0.09f, 0.04f, 0.8f}, kWhite);  // shows it rolling
}

// Numbers items per kind, not per row of the design, which keeps names unique within a segment. In
// the first design the opening row of five coins gives gold0 to gold4, and the row of four after
// it goes on with gold5 to gold8.
void buildItems(GameObject& segment, const SegmentDesign& design) {
  // Indexed by the kind's value, one slot for each of the eight kinds. A new kind needs a slot
  // here as well as a case below.
  std::array<int, 8> counts{};
  for (const ItemPlace& p : design.items) {
    int& n = counts[static_cast<size_t>(p.kind)];
    const Vec3 at{p.x, 0.0f, p.lane};
    switch (p.kind) {
      case ItemKind::Gold:
        // Gold is the only kind whose count is read: the coins follow one another along the track
        // from the row's x, all in the same lane. Other kinds place a single item per row.
        for (int i = 0; i < p.count; ++i)
          buildGold(segment, n++, at + Vec3{kGoldSpacing * static_cast<float>(i), 0, 0});
        break;
      case ItemKind::Food:
        buildFood(segment, n++, at);
        break;
      case ItemKind::Magnet:
        buildMagnet(segment, n++, at);
        break;
      case ItemKind::Shield:
        buildShield(segment, n++, at);
        break;
      case ItemKind::Speed:
        buildSpeed(segment, n++, at);
        break;
      case ItemKind::Barrel:
        buildBarrel(segment, n++, at);
        break;
      case ItemKind::Saw:
        buildSaw(segment, n++, at);
        break;
      case ItemKind::Block:
        buildBlock(segment, n++, at);
        break;
    }
  }
}
}  // namespace

// The table is filled during static initialisation, so another file's static initialiser must not
// rely on it.
const std::vector<SegmentDesign>& segmentDesigns() { return kDesigns; }

// Wraps a design in a builder that fills an empty segment when run. The items come from the design
// passed in; the table is searched by name only to vary the roadside. A design whose name isn't in
// the table is still built, with the roadside of index 0.
eng::ObjectTemplate segmentTemplate(const SegmentDesign& design) {
  size_t index = 0;
  for (size_t i = 0; i < kDesigns.size(); ++i)
    if (kDesigns[i].name == design.name) index = i;
  // The design is captured by value, so the template stays usable after the caller's design is
  // gone.
  return {"segment", [design, index](GameObject& segment) {
            buildRoad(segment);
            buildRoadside(segment, index);
            buildItems(segment, design);
          }};
}

// Lays a plain strip of road from fromX over the given length, in the parent's units: -20 and 700
// give a strip from -20 to 680, centred at 330. It has no cross bars, since under a parent that
// stands still they would not move with the track. Its lanes and kerbs lie lower than those of the
// segments, whose road covers it wherever the two overlap.
void buildFarRoad(GameObject& parent, float fromX, float length) {
  constexpr float kBelow = 0.02f;  // under the laid road's top, never through it
  const float lanes[] = {L, M, R};
  const float x = fromX + length * 0.5f;
  for (int i = 0; i < 3; ++i)
    part(parent, "farLane" + std::to_string(i), Mesh::Box, {x, -kRoadThickness * 0.5f - kBelow, lanes[i]},
         {length, kRoadThickness, kLaneWidth}, lanes[i] == M ? kMiddleLaneColor : kSideLaneColor);
  for (float side : {1.0f, -1.0f})
    part(parent, side > 0 ? "farKerbLeft" : "farKerbRight", Mesh::Box, {x, 0.0f, side * kKerbZ}, {length, 0.14f, 0.22f},
         kKerbColor);
}

// Gives the templates in table order, so the first is the gentle start. Names are replaced by
// "segment0", "segment1" and so on, which the scene's layout promises to other code; reordering
// the table changes which design a name stands for.
std::vector<eng::ObjectTemplate> segmentTemplates() {
  std::vector<eng::ObjectTemplate> out;
  for (size_t i = 0; i < kDesigns.size(); ++i) {
    eng::ObjectTemplate t = segmentTemplate(kDesigns[i]);
    t.name = "segment" + std::to_string(i);
    out.push_back(std::move(t));
  }
  return out;
}

}  // namespace runner
