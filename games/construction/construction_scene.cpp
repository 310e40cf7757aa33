// The construction scene, built in code. Designer values first.
//
// Layout (world units; the character is scale 13 and walks 13 units a second
// from (-62, 0.3, -14), facing +z): heaps stand in two rows (z = -2 and
// z = 10), the building sites in a row behind them (z = 38). Straight north
// of the start lie a wood heap, a stone heap and the site that needs no iron,
// so the first building can be made by walking forward only.
//
// Objects other code reaches by name: "CM vcam1" (VirtualCamera, CamManager),
// "buildingSite0".."buildingSite2" (BuildingManager; children building,
// constructFieldObjects, roofObject, environment, texts), the heaps
// "woodHeap0", "stoneHeap0", ... (CollectibleWood, ...), "characterSetup".
#include "games/construction/construction_scene.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "control/character_setup.h"
#include "engine/audio/audio.h"
#include "engine/core/assert.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/ui.h"
#include "games/construction/building_manager.h"
#include "games/construction/cam_manager.h"
#include "games/construction/collectible.h"
#include "games/construction/construct_animation_manager.h"
#include "games/construction/construct_particle_manager.h"
#include "games/construction/construct_player_manager.h"
#include "games/construction/construct_rewarded_ad_manager.h"
#include "games/construction/construct_sound_manager.h"
#include "games/construction/finished_look.h"
#include "games/construction/food_stock.h"

namespace construction {

namespace {
using eng::Color;
using eng::GameObject;
using eng::Mesh;
using eng::Vec3;

// --- the meadow ---
const Color kSky = Color::rgb(0x9fe3ff);
const Color kGrass = Color::rgb(0x9ccc65);
const Color kFence = Color::rgb(0xffcc80);
constexpr Vec3 kGroundCenter{0.0f, -0.5f, 5.0f};
constexpr Vec3 kGroundSize{200.0f, 1.0f, 150.0f};
constexpr float kFenceHeight = 3.0f;
constexpr float kFenceThickness = 1.0f;

// --- the camera rig ---
constexpr Vec3 kFollowOffset{0.0f, 26.0f, -30.0f};
constexpr float kFieldOfView = 60.0f;

// --- building sites ---
struct SiteDesign {
  Vec3 position;
  BuildingModel model;
  Vec3 bodySize;  // the building body (its y scale is the fill's full height)
  Color bodyColor;
  Color roofColor;
  int props;  // environment props that pop in when finished
};
const SiteDesign kSites[] = {
    // index 0: a house that needs every material
    {{-22.0f, 0.0f, 38.0f},
     {10, 6, 4, 0, 50, 1.0f},
     {14.0f, 18.0f, 12.0f},
     Color::rgb(0xffab91),
     Color::rgb(0xe53935),
     5},
    // index 1: a shop without iron, straight north of the start
    {{-62.0f, 0.0f, 38.0f},
     {8, 8, 0, 1, 30, 1.0f},
     {12.0f, 14.0f, 12.0f},
     Color::rgb(0xfff59d),
     Color::rgb(0x43a047),
     4},
    // index 2: the big tower
    {{22.0f, 0.0f, 38.0f},
     {20, 14, 10, 2, 120, 1.0f},
     {16.0f, 26.0f, 14.0f},
     Color::rgb(0x90caf9),
     Color::rgb(0x3949ab),
     6},
};
constexpr Vec3 kSiteTriggerSize{24.0f, 12.0f, 24.0f};
constexpr Vec3 kSiteTriggerCenter{0.0f, 6.0f, 0.0f};
// The counters' board stands low in front of the building, just above the
// child's head: the camera looks down on the child from above and behind,
// so anything higher shows at the top of the portrait screen, under the
// HUD's material bar, when the child walks up to the site.
constexpr float kCounterHeight = 5.5f;    // the board's middle over the ground
constexpr float kCounterForward = -9.0f;  // towards the camera
constexpr float kCounterFontSize = 2.0f;
constexpr float kCounterIconSize = 2.0f;
constexpr float kCounterLabelGap = 0.5f;  // from a picture to its number
constexpr float kCounterGap = 0.4f;       // between the rows of counters
constexpr float kCounterBoardMargin = 0.5f;

// --- the finished house ---
constexpr float kRoofOverhang = 1.0f;
constexpr float kFacadeDepth = 0.4f;  // door and windows stand out of the front this much
constexpr eng::Vec2 kDoorSize{3.0f, 5.0f};
constexpr float kWindowSize = 2.4f;
constexpr float kWindowPitch = 4.5f;  // between window rows and columns
const Color kDoorColor = Color::rgb(0x8d6e63);
const Color kWindowFrame = Color::rgb(0xffffff);
const Color kWindowGlass = Color::rgb(0x81d4fa);

// --- heaps ---
enum class HeapKind { Wood, Stone, Iron, Food };
struct HeapDesign {
  HeapKind kind;
  Vec3 position;
  int items;  // at most 10
};
const HeapDesign kHeaps[] = {
    {HeapKind::Wood, {-62.0f, 0.0f, -2.0f}, 10}, {HeapKind::Stone, {-62.0f, 0.0f, 10.0f}, 10},
    {HeapKind::Iron, {-44.0f, 0.0f, -2.0f}, 8},  {HeapKind::Food, {-44.0f, 0.0f, 10.0f}, 6},
    {HeapKind::Wood, {-26.0f, 0.0f, -2.0f}, 10}, {HeapKind::Stone, {-26.0f, 0.0f, 10.0f}, 8},
    {HeapKind::Iron, {-8.0f, 0.0f, -2.0f}, 10},  {HeapKind::Food, {-8.0f, 0.0f, 10.0f}, 10},
    {HeapKind::Wood, {10.0f, 0.0f, -2.0f}, 5},   {HeapKind::Stone, {10.0f, 0.0f, 10.0f}, 10},
    {HeapKind::Iron, {28.0f, 0.0f, -2.0f}, 6},   {HeapKind::Food, {28.0f, 0.0f, 10.0f}, 5},
};
// Authored scales that the regrowth restores.
constexpr float kHeapScale = CollectibleBase::kRegrownHeapScale;
constexpr float kItemScale = CollectibleBase::kRegrownItemScale;
// Heap-local trigger box (halved by the heap scale): 7 x 4 x 7 in the world.
constexpr Vec3 kHeapTriggerSize{14.0f, 8.0f, 14.0f};
constexpr Vec3 kHeapTriggerCenter{0.0f, 4.0f, 0.0f};
// Heap-local places of up to 10 items: a ring of six, three on top, one crown.
const Vec3 kItemPlaces[] = {{3.0f, 1.0f, 0.0f},   {1.5f, 1.0f, 2.6f},  {-1.5f, 1.0f, 2.6f}, {-3.0f, 1.0f, 0.0f},
                            {-1.5f, 1.0f, -2.6f}, {1.5f, 1.0f, -2.6f}, {1.2f, 3.4f, 0.7f},  {-1.2f, 3.4f, 0.7f},
                            {0.0f, 3.4f, -1.4f},  {0.0f, 5.6f, 0.0f}};

// --- materials' looks ---
const Color kWoodColor = Color::rgb(0x8d6e63);
const Color kStoneColor = Color::rgb(0x9e9e9e);
const Color kIronColor = Color::rgb(0x607d8b);
const Color kFoodColor = Color::rgb(0xe53935);
const Color kLeafColor = Color::rgb(0x66bb6a);

// --- sounds and particles ---
constexpr const char* kBuildingHitClip = "construct_hammer";
constexpr const char* kBuildingCompletedClip = "construct_complete";
constexpr const char* kUpgradeClip = "construct_upgrade";
constexpr const char* kCollectClip = "construct_pop";
constexpr float kBuildingHitSeconds = 1.2f;
constexpr float kBuildingCompletedSeconds = 2.5f;
constexpr float kUpgradeSeconds = 1.0f;
constexpr float kCollectSeconds = 0.2f;

// --- helpers ---
GameObject& box(eng::World& world, const std::string& name, GameObject* parent, Vec3 localPosition, Vec3 scale,
                Color color, Mesh mesh = Mesh::Box) {
  GameObject& o = world.createObject(name, parent);
  o.transform().setLocalPosition(localPosition);
  o.transform().setLocalScale(scale);
  auto& r = o.addComponent<eng::MeshRenderer>();
  r.mesh = mesh;
  r.setColor(color);
  return o;
}

void staticCollider(GameObject& o) { o.addComponent<eng::BoxCollider>(); }

void buildMeadow(eng::World& world) {
  GameObject& cam = world.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({-62.0f, 26.0f, -44.0f});
  auto& camera = cam.addComponent<eng::Camera>();
  camera.background = kSky;
  camera.fieldOfView = kFieldOfView;
  world.createObject("Directional Light").transform().setEulerAngles({50, -30, 0});

  GameObject& ground = box(world, "ground", nullptr, kGroundCenter, kGroundSize, kGrass);
  staticCollider(ground);

  // A low fence all round, so nobody walks off the meadow.
  const float halfX = kGroundSize.x * 0.5f, halfZ = kGroundSize.z * 0.5f;
  const float y = kFenceHeight * 0.5f;
  struct Side {
    const char* name;
    Vec3 position, size;
  };
  const Side sides[] = {
      {"fenceNorth", {kGroundCenter.x, y, kGroundCenter.z + halfZ}, {kGroundSize.x, kFenceHeight, kFenceThickness}},
      {"fenceSouth", {kGroundCenter.x, y, kGroundCenter.z - halfZ}, {kGroundSize.x, kFenceHeight, kFenceThickness}},
      {"fenceEast", {kGroundCenter.x + halfX, y, kGroundCenter.z}, {kFenceThickness, kFenceHeight, kGroundSize.z}},
      {"fenceWest", {kGroundCenter.x - halfX, y, kGroundCenter.z}, {kFenceThickness, kFenceHeight, kGroundSize.z}},
  };
  for (const Side& s : sides) staticCollider(box(world, s.name, nullptr, s.position, s.size, kFence));

  const Vec3 trees[] = {{-85, 0, 70}, {-70, 0, 72}, {-40, 0, 71}, {0, 0, 72},
                        {40, 0, 70},  {70, 0, 72},  {88, 0, 40},  {88, 0, 0}};
  for (size_t i = 0; i < std::size(trees); ++i) {
    GameObject& tree = world.createObject("meadowTree" + std::to_string(i));
    tree.transform().setPosition(trees[i]);
    box(world, "trunk", &tree, {0, 2, 0}, {1.2f, 4, 1.2f}, Color::rgb(0x795548), Mesh::Cylinder);
    box(world, "crown", &tree, {0, 7, 0}, {6, 8, 6}, Color::rgb(0x43a047), Mesh::Cone);
  }
}

void buildCameraRig(eng::World& world) {
  GameObject& rig = world.createObject(BuildingManager::kCameraName);
  rig.transform().setPosition({-62.0f, 26.0f, -44.0f});
  auto& vcam = rig.addComponent<eng::VirtualCamera>();
  vcam.followOffset = kFollowOffset;
  rig.addComponent<CamManager>();
}

// One environment prop; its own scale is what the pop-in returns to.
GameObject& prop(eng::World& world, GameObject& env, int i, Vec3 place) {
  GameObject& p = world.createObject("prop" + std::to_string(i), &env);
  p.transform().setLocalPosition(place);
  switch (i % 3) {
    case 0:  // a round tree
      box(world, "trunk", &p, {0, 1.5f, 0}, {0.8f, 3, 0.8f}, Color::rgb(0x795548), Mesh::Cylinder);
      box(world, "crown", &p, {0, 4.5f, 0}, {4, 4, 4}, Color::rgb(0x66bb6a), Mesh::Sphere);
      break;
    case 1:  // a flower bed
      box(world, "bed", &p, {0, 0.3f, 0}, {4, 0.6f, 2}, Color::rgb(0x8d6e63));
      for (int f = 0; f < 3; ++f)
        box(world, "flower" + std::to_string(f), &p, {-1.2f + 1.2f * static_cast<float>(f), 1.0f, 0},
            {0.8f, 0.8f, 0.8f}, f == 1 ? Color::rgb(0xffeb3b) : Color::rgb(0xf06292), Mesh::Sphere);
      break;
    default:  // a bench
      box(world, "seat", &p, {0, 0.9f, 0}, {4, 0.3f, 1.2f}, Color::rgb(0x6d4c41));
      box(world, "back", &p, {0, 1.6f, 0.5f}, {4, 1.2f, 0.2f}, Color::rgb(0x6d4c41));
      break;
  }
  p.setActive(false);
  return p;
}

// The finished house: a gable roof over the body (a turned box half sunk
// into its top), a door at the foot of its front and rows of windows above.
GameObject& buildFinishedLook(eng::World& world, GameObject& site, const SiteDesign& d) {
  GameObject& look = world.createObject("finishedLook", &site);
  const Vec3 b = d.bodySize;
  const float front = -b.z * 0.5f - kFacadeDepth * 0.5f;
  const float roofSide = (b.z + kRoofOverhang * 2.0f) / std::sqrt(2.0f);
  box(world, "roof", &look, {0, b.y, 0}, {b.x + kRoofOverhang * 2.0f, roofSide, roofSide}, d.roofColor)
      .transform()
      .setLocalEulerAngles({45.0f, 0.0f, 0.0f});
  box(world, "door", &look, {0, kDoorSize.y * 0.5f, front}, {kDoorSize.x, kDoorSize.y, kFacadeDepth}, kDoorColor);
  box(world, "doorKnob", &look, {kDoorSize.x * 0.3f, kDoorSize.y * 0.45f, front - kFacadeDepth}, Vec3{0.4f},
      kWindowFrame, Mesh::Sphere);
  const int columns = std::max(2, static_cast<int>(b.x / kWindowPitch));
  const int rows = std::max(1, static_cast<int>((b.y - kDoorSize.y - kWindowPitch * 0.5f) / kWindowPitch) + 1);
  int n = 0;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const float x = (static_cast<float>(c) - (static_cast<float>(columns) - 1.0f) * 0.5f) * (b.x / columns);
      const float y = kDoorSize.y + kWindowPitch * (static_cast<float>(r) + 0.5f);
      if (y + kWindowSize * 0.5f > b.y - 0.5f) continue;
      const std::string name = "window" + std::to_string(n++);
      box(world, name + "Frame", &look, {x, y, front}, {kWindowSize + 0.5f, kWindowSize + 0.5f, kFacadeDepth},
          kWindowFrame);
      box(world, name, &look, {x, y, front - kFacadeDepth * 0.6f}, {kWindowSize, kWindowSize, kFacadeDepth * 0.3f},
          kWindowGlass);
    }
  look.setActive(false);
  return look;
}

// The widest text a counter shows ("need/need") at the counters' font size.
float counterLabelWidth(int need) {
  eng::TextLabel probe;
  probe.text = std::to_string(need) + "/" + std::to_string(need);
  probe.fontSize = kCounterFontSize;
  return probe.preferredWidth();
}

// One counter, a row centred on its place: the picture, then the number
// beside it with a gap, so the widest number never reaches the picture.
void counter(eng::World& world, GameObject& texts, const std::string& name, float y, float labelWidth, Color color,
             const char* icon, int need) {
  GameObject& c = world.createObject(name, &texts);
  c.transform().setLocalPosition({0, y, 0});
  const float left = -(kCounterIconSize + kCounterLabelGap + labelWidth) * 0.5f;
  GameObject& pic = world.createObject(name + "Icon", &c);
  pic.transform().setLocalPosition({left + kCounterIconSize * 0.5f, 0, 0});
  auto& sprite = pic.addComponent<eng::SpriteRenderer>();
  sprite.sprite = icon;
  sprite.color = color;
  sprite.size = {kCounterIconSize, kCounterIconSize};
  GameObject& label = world.createObject(name + "Label", &c);
  label.transform().setLocalPosition({left + kCounterIconSize + kCounterLabelGap + labelWidth * 0.5f, 0, 0});
  auto& text = label.addComponent<eng::TextLabel>();
  text.text = "0/" + std::to_string(need);
  text.fontSize = kCounterFontSize;
  text.color = Color::rgb(0x4e342e);
}

void buildSite(eng::World& world, int i, const SiteDesign& d) {
  GameObject& site = world.createObject("buildingSite" + std::to_string(i));
  site.transform().setPosition(d.position);
  auto& trigger = site.addComponent<eng::BoxCollider>();
  trigger.size = kSiteTriggerSize;
  trigger.center = kSiteTriggerCenter;
  trigger.isTrigger = true;

  // 0: the building body, standing on the ground; its own material carries the fill.
  GameObject& body = box(world, "building", &site, {0, d.bodySize.y * 0.5f, 0}, d.bodySize, d.bodyColor);
  auto& renderer = *body.getComponent<eng::MeshRenderer>();
  renderer.materials = {std::make_shared<eng::Material>("building" + std::to_string(i), d.bodyColor)};
  renderer.material()->setFloat(BuildingManager::kManualFill, 0.0f);
  staticCollider(body);

  // 1: the construction site: scaffold poles, cones and crates.
  GameObject& field = world.createObject("constructFieldObjects", &site);
  const float hx = d.bodySize.x * 0.5f + 1.0f, hz = d.bodySize.z * 0.5f + 1.0f;
  const Vec3 poles[] = {{-hx, 0, -hz}, {hx, 0, -hz}, {-hx, 0, hz}, {hx, 0, hz}};
  for (size_t p = 0; p < std::size(poles); ++p)
    box(world, "scaffold" + std::to_string(p), &field, poles[p] + Vec3{0, d.bodySize.y * 0.5f, 0},
        {0.6f, d.bodySize.y, 0.6f}, Color::rgb(0xffa000), Mesh::Cylinder);
  box(world, "cone0", &field, {-hx - 2, 1, -hz - 2}, {1.5f, 2, 1.5f}, Color::rgb(0xff7043), Mesh::Cone);
  box(world, "cone1", &field, {hx + 2, 1, -hz - 2}, {1.5f, 2, 1.5f}, Color::rgb(0xff7043), Mesh::Cone);
  box(world, "crate", &field, {hx + 2, 1, 0}, {2, 2, 2}, Color::rgb(0xbcaaa4));

  // 2: the roof marker, shown during visits at the height of the fill.
  GameObject& roof = box(world, "roofObject", &site, {0, 0, 0}, {d.bodySize.x + 2, 1, d.bodySize.z + 2}, d.roofColor);
  box(world, "roofFlag", &roof, {0, 2, 0}, {0.1f, 3, 0.1f}, Color::rgb(0xffffff), Mesh::Cylinder);
  roof.setActive(false);

  // 3: the surroundings of the finished building.
  GameObject& env = world.createObject("environment", &site);
  const float ring = d.bodySize.x * 0.5f + 4.0f;
  for (int p = 0; p < d.props; ++p) {
    const float side = (p % 2 == 0) ? -1.0f : 1.0f;
    const int pair = p / 2;  // the props stand in pairs, one on each side
    prop(world, env, p, {side * ring, 0, -d.bodySize.z * 0.5f + 4.0f * static_cast<float>(pair)});
  }

  // 4: the counters: a board, then wood, iron and stone (pictures and numbers).
  GameObject& texts = world.createObject("texts", &site);
  texts.transform().setLocalPosition({0, kCounterHeight, kCounterForward});
  const float labelWidth = std::max(
      {counterLabelWidth(d.model.woodNeed), counterLabelWidth(d.model.stoneNeed), counterLabelWidth(d.model.ironNeed)});
  // Three rows (wood, stone, iron from the top), narrow enough to stay on a
  // portrait screen during a visit.
  const float counterWidth = kCounterIconSize + kCounterLabelGap + labelWidth;
  const float rowGap = kCounterIconSize + kCounterGap;
  GameObject& board = world.createObject("counterBoard", &texts);
  auto& boardSprite = board.addComponent<eng::SpriteRenderer>();
  boardSprite.color = Color::rgb(0xffffff, 0.8f);
  boardSprite.size = {counterWidth + kCounterBoardMargin * 2, rowGap * 2 + kCounterIconSize + kCounterBoardMargin * 2};
  counter(world, texts, "woodCounter", rowGap, labelWidth, kWoodColor, "icon/wood", d.model.woodNeed);
  counter(world, texts, "ironCounter", -rowGap, labelWidth, kIronColor, "icon/iron", d.model.ironNeed);
  counter(world, texts, "stoneCounter", 0, labelWidth, kStoneColor, "icon/stone", d.model.stoneNeed);

  // 5: what the finished building shows besides its filled body.
  GameObject& look = buildFinishedLook(world, site, d);
  auto& finished = site.addComponent<FinishedLook>();
  finished.site = &site;
  finished.parts = &look;

  auto& manager = site.addComponent<BuildingManager>();
  manager.buildingModel = d.model;
}

GameObject& item(eng::World& world, GameObject& heap, HeapKind kind, int i) {
  const std::string name = "item" + std::to_string(i);
  GameObject& o = world.createObject(name, &heap);
  o.transform().setLocalPosition(kItemPlaces[i]);
  o.transform().setLocalScale(Vec3{kItemScale});
  switch (kind) {
    case HeapKind::Wood:  // a log
      box(world, "log", &o, {0, 0, 0}, {0.35f, 0.6f, 0.35f}, kWoodColor, Mesh::Cylinder)
          .transform()
          .setLocalEulerAngles({0, static_cast<float>(i) * 36.0f, 90});
      break;
    case HeapKind::Stone:
      box(world, "rock", &o, {0, 0, 0}, {0.7f, 0.55f, 0.6f}, kStoneColor, Mesh::Sphere);
      break;
    case HeapKind::Iron:  // an ingot
      box(world, "ingot", &o, {0, 0, 0}, {0.8f, 0.35f, 0.4f}, kIronColor);
      break;
    case HeapKind::Food:  // an apple with a leaf
      box(world, "apple", &o, {0, 0, 0}, {0.6f, 0.6f, 0.6f}, kFoodColor, Mesh::Sphere);
      box(world, "leaf", &o, {0.1f, 0.35f, 0}, {0.25f, 0.1f, 0.15f}, kLeafColor);
      break;
  }
  return o;
}

void buildHeap(eng::World& world, const HeapDesign& d, int number) {
  static const char* names[] = {"woodHeap", "stoneHeap", "ironHeap", "foodHeap"};
  KV_ASSERT(d.items >= 0 && d.items <= static_cast<int>(CollectibleBase::kMaxItems),
            "a heap holds at most 10 items: add another heap instead");
  GameObject& heap = world.createObject(names[static_cast<int>(d.kind)] + std::to_string(number));
  heap.transform().setPosition(d.position);
  heap.transform().setLocalScale(Vec3{kHeapScale});
  auto& trigger = heap.addComponent<eng::BoxCollider>();
  trigger.size = kHeapTriggerSize;
  trigger.center = kHeapTriggerCenter;
  trigger.isTrigger = true;
  for (int i = 0; i < d.items; ++i) item(world, heap, d.kind, i);
  switch (d.kind) {
    case HeapKind::Wood:
      heap.addComponent<CollectibleWood>();
      break;
    case HeapKind::Stone:
      heap.addComponent<CollectibleStone>();
      break;
    case HeapKind::Iron:
      heap.addComponent<CollectibleIron>();
      break;
    case HeapKind::Food:
      heap.addComponent<CollectibleFood>();
      break;
  }
}

eng::ParticleSystem& particles(eng::World& world, const std::string& name, GameObject* parent, Color color, int burst) {
  GameObject& o = world.createObject(name, parent);
  auto& p = o.addComponent<eng::ParticleSystem>();
  p.color = color;
  p.burstCount = burst;
  return p;
}

}  // namespace

void registerConstructionSounds(eng::World& world) {
  eng::AudioClips& clips = eng::AudioClips::of(world);
  clips.add(kBuildingHitClip, eng::Sound::Knock, kBuildingHitSeconds);
  clips.add(kBuildingCompletedClip, eng::Sound::Cheer, kBuildingCompletedSeconds);
  clips.add(kUpgradeClip, eng::Sound::Chime, kUpgradeSeconds);
  clips.add(kCollectClip, eng::Sound::Pop, kCollectSeconds);
}

namespace {

void buildPresentation(eng::World& world) {
  GameObject& sounds = world.createObject("soundManager");
  auto& main = world.createObject("audioSource", &sounds).addComponent<eng::AudioSource>();
  auto& collect = world.createObject("audioSourceCollectible", &sounds).addComponent<eng::AudioSource>();
  collect.clip = kCollectClip;
  auto& sound = sounds.addComponent<ConstructSoundManager>();
  sound.audioSource = &main;
  sound.audioSourceCollectible = &collect;
  sound.buildingHitClip = kBuildingHitClip;
  sound.buildingCompletedClip = kBuildingCompletedClip;
  sound.upgradeClip = kUpgradeClip;

  GameObject& effects = world.createObject("particleManager");
  GameObject& hits = world.createObject("hitParticleParent", &effects);
  particles(world, "woodHit", &hits, kWoodColor, 12);
  particles(world, "stoneHit", &hits, kStoneColor, 12);
  particles(world, "ironHit", &hits, kIronColor, 12);
  auto& manager = effects.addComponent<ConstructParticleManager>();
  manager.hitParticleParent = &hits;
  manager.collectParticle = &particles(world, "collectParticle", &effects, Color::rgb(0xfff176), 8);
  manager.buildingCompleteParticle = &particles(world, "buildingCompleteParticle", &effects, Color::rgb(0xff4081), 80);
  manager.capacityUpgradeParticle = &particles(world, "capacityUpgradeParticle", &effects, Color::rgb(0x69f0ae), 40);
}
}  // namespace

void buildConstructionScene(eng::World& world) {
  buildMeadow(world);
  buildCameraRig(world);
  int site = 0;
  for (const SiteDesign& d : kSites) buildSite(world, site++, d);
  int counts[4] = {0, 0, 0, 0};
  for (const HeapDesign& d : kHeaps) buildHeap(world, d, counts[static_cast<int>(d.kind)]++);

  world.createObject("foodStockManager").addComponent<FoodStockManager>();
  world.createObject("capacityPopup").addComponent<CapacityPopup>();
  world.createObject("rewardedAdManager").addComponent<ConstructRewardedAdManager>();
  buildPresentation(world);

  auto& setup = world.createObject("characterSetup").addComponent<control::InitializeConstructionCharacter>();
  setup.managers = {control::manager<ConstructPlayerManager>()};
  setup.lateManagers = {control::manager<ConstructAnimationManager>()};
}

}  // namespace construction
