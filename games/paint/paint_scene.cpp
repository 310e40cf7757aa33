// The craft room (build index 2), built in code. Designer values first.
//
// Layout (world units; the character is scale 13, about 3.5 tall, walks 3
// units a second from (-3, 0.04, 1.2) facing +z). The room camera looks
// along +z from (-2.76, 3.41, -2.7). The three activity tables stand in a
// row along the back wall, their fronts at z = 9.4: paint (x -7.8..-2.6),
// stickers (x -0.6..4.4), spray (x 5.3..9.5). Each trigger volume is a slab
// 0.9 deep in front of its table, so the set-back (+2 x, -1 z) always takes
// the character out of it and into none of the others. The easel stands at
// the left wall, its paper a plane of constant x facing +x, with its
// trigger volume in front of it; walking straight on from the start reaches
// the paint table, turning left from there reaches the easel.
//
// The trigger volumes sit on the layer rays ignore, so a tap reaches the
// pot behind a volume; the character walks on layer 6.
//
// Objects other code reaches by name: "Main Camera" (CameraManager),
// "handObject" (HandController; child 0 the hand model), "paintTable" (its
// children are the pots "0".."7"), "sprayTable" (cans "0".."7", child 8
// "sprayAreaLock" with the label "sprayKeyText"), "stickerTable" with
// "stickers" (items "0".."11"), "paper" (tagged "Box"), "paperTable" (the
// paper's three kinds), "photoEffect" (child 0 "photoFlash"),
// "soundManager", "particleManager", "characterSetup".
#include "games/paint/paint_scene.h"

#include <string>

#include "control/character_setup.h"
#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object_template.h"
#include "engine/ui/builder.h"
#include "engine/ui/ui.h"
#include "games/paint/carried_pick.h"
#include "games/paint/close_up_view.h"
#include "games/paint/hand_controller.h"
#include "games/paint/paint_animation_manager.h"
#include "games/paint/paint_particle_manager.h"
#include "games/paint/paint_rewarded_ad_manager.h"
#include "games/paint/paint_sound_manager.h"
#include "games/paint/paint_table.h"
#include "games/paint/paper_picture.h"
#include "games/paint/paper_table.h"
#include "games/paint/pictures.h"
#include "games/paint/spray_table.h"
#include "games/paint/sticker_table.h"
#include "shell/camera_manager.h"
#include "shell/palette.h"

namespace paint {

namespace {
using eng::Color;
using eng::GameObject;
using eng::Mesh;
using eng::Vec2;
using eng::Vec3;

// --- the room ---
const Color kWallBack = Color::rgb(0xb3e5fc);
const Color kWallSide = Color::rgb(0xc8e6c9);
const Color kFloor = Color::rgb(0xffcc80);
const Color kRug = Color::rgb(0xf48fb1);
const Color kSkirting = Color::rgb(0xffffff);
constexpr float kRoomLeft = -12.0f, kRoomRight = 13.5f, kRoomBack = 12.5f, kRoomFront = -0.4f;
constexpr float kWallHeight = 7.0f;
constexpr float kWallThickness = 0.5f;

// --- the camera: the room view is every table's exit view ---
constexpr Vec3 kRoomViewPosition = ItemTable::kExitPosition;
constexpr Vec3 kRoomViewAngles = ItemTable::kExitRotation;
constexpr float kFieldOfView = 60.0f;
constexpr float kCameraMoveTime = 1.0f;
constexpr Vec3 kLightAngles{50.0f, -60.0f, 0.0f};

// --- the activity tables ---
constexpr float kDeskHeight = 1.5f;
constexpr float kBlockerHeight = 5.0f;  // what keeps the character off a desk
constexpr float kDeskFront = 9.4f;
constexpr float kDeskDepth = 2.2f;
constexpr float kTriggerDepth = 0.9f;
constexpr float kTriggerHeight = 2.0f;
const Color kDeskTop = Color::rgb(0xffe082);
const Color kDeskLegs = Color::rgb(0xa1887f);
struct TableDesign {
  float centerX;
  float width;
  Vec3 viewPosition;
  Vec3 viewAngles;
};
// The views look steeply down from above the table's front edge, so the
// character, set back in front of the table, stays out of the picture.
const TableDesign kPaintDesk{-5.2f, 5.2f, {-5.2f, 6.6f, 8.0f}, {58.0f, 0.0f, 0.0f}};
const TableDesign kStickerDesk{1.9f, 5.0f, {1.9f, 6.2f, 8.3f}, {60.0f, 0.0f, 0.0f}};
const TableDesign kSprayDesk{7.4f, 4.2f, {7.4f, 6.6f, 8.0f}, {58.0f, 0.0f, 0.0f}};
// Two rows of items on each desk, in item order: the front row first.
constexpr float kFrontRowZ = -0.55f, kBackRowZ = 0.45f;  // from the desk's centre

// --- paint pots: the first four are free at the first start ---
const Color kPotColors[8] = {Color::rgb(0xe53935), Color::rgb(0xfdd835), Color::rgb(0x1e88e5), Color::rgb(0x43a047),
                             Color::rgb(0xfb8c00), Color::rgb(0x8e24aa), Color::rgb(0xf48fb1), Color::rgb(0x00acc1)};
constexpr Vec3 kPotScale{0.7f, 0.3f, 0.7f};  // a cylinder 0.7 wide, 0.6 tall
constexpr float kPotSpacing = 1.15f;

// --- spray cans: 2, 3, 6 and 7 are free at the first start ---
const Color kCanColors[8] = {Color::rgb(0xf48fb1), Color::rgb(0x26a69a), Color::rgb(0x29b6f6), Color::rgb(0xff9800),
                             Color::rgb(0xfdd835), Color::rgb(0x7e57c2), Color::rgb(0x43a047), Color::rgb(0xe53935)};
const Color kCanMetal = Color::rgb(0xeceff1);
constexpr Vec3 kCanScale{0.42f, 0.45f, 0.42f};  // 0.9 tall
constexpr float kCanSpacing = 0.95f;
constexpr int32_t kSprayPrice = 10;  // candies that open the spray area
const Color kGlass = Color::rgb(0xb3e5fc, 0.35f);
const Color kBars = Color::rgb(0xffb300);

// --- stickers: 0 to 6 are free at the first start ---
constexpr int kStickers = 12;
constexpr float kStickerSpacing = 0.78f;
constexpr float kStickerTilt = 50.0f;  // the cards lean back towards the table view
constexpr float kStickerCard = 0.62f;
const Color kCardColor = Color::rgb(0xffffff);

// --- the easel and its paper (a plane of constant x facing +x) ---
constexpr float kPaperX = -9.4f;                // the paper's surface
constexpr float kPaperFaceX = kPaperX + 0.08f;  // where taps land (the "Box" volume's face)
constexpr float kMarkX = kPaperX + 0.015f;      // the marks' templates stand here
// Far enough back and low enough that the room view shows the whole paper
// below and beside the HUD's top-left buttons.
constexpr Vec3 kPaperCenter{kPaperX, 3.0f, 8.0f};
constexpr Vec2 kPaperSize{3.4f, 2.8f};  // along z, along y
// Its back edge (z 9.0) keeps a character set back from it out of the paint table's volume.
constexpr Vec3 kPaperTriggerCenter{-8.8f, 1.0f, 7.7f};
constexpr Vec3 kPaperTriggerSize{1.0f, 2.0f, 2.6f};
constexpr Vec3 kPaperViewPosition{-4.8f, 5.8f, 8.0f};
constexpr Vec3 kPaperViewAngles{31.0f, -90.0f, 0.0f};
const Color kEaselWood = Color::rgb(0xbc8f5f);
const Color kPaperWhite = Color::rgb(0xfffdf7);

// --- the marks ---
constexpr float kPaintMarkSize = 16.0f;  // at the grown scale 0.05: 0.8 wide
constexpr float kSprayMarkSize = 3.2f;   // at the grown scale 0.35: 1.1 wide
constexpr float kStickerSize = 0.75f;
constexpr Vec3 kFacingPaper{0.0f, -90.0f, 0.0f};  // a sprite's face towards +x

// --- the hand: the fingertip is 0.25 in front of the hand's origin ---
const Color kSkin = Color::rgb(0xffcc80);
const Color kSleeve = Color::rgb(0x7e57c2);
const Color kCuff = Color::rgb(0xffffff);
constexpr float kFingertip = -0.25f;
constexpr float kFingerHalfLength = 0.2f;  // the finger capsule, from its middle to its end
// At the paper the can's nozzle stands this far from the spot it sprays:
// towards the viewer, up and to the right, so the can never hides the mark.
constexpr Vec3 kSprayFrom{0.5f, 0.75f, 0.6f};
constexpr Vec3 kHandRest{-6.0f, -5.0f, 5.0f};  // out of sight until it first flies

// --- the bubble over the character with what it carries ---
const Color kBubbleColor = Color::rgb(0xffffff, 0.9f);
constexpr float kBubbleSize = 1.2f;
constexpr float kBubbleHeight = 4.2f;  // its middle over the feet, just over the head (about 3.5 tall)

// --- sounds ---
constexpr const char* kSelectClip = "paint/select";
constexpr const char* kPaperClip = "paint/paper";
constexpr const char* kStickerClip = "paint/sticker";
constexpr const char* kShutterClip = "paint/shutter";
constexpr const char* kHappyClip = "paint/happy";
constexpr const char* kUnlockClip = "paint/unlock";

// --- the photo overlay (inside the HUD's free middle, never over its buttons) ---
constexpr Vec2 kFrameInset{230.0f, 110.0f};
constexpr float kFrameArm = 90.0f, kFrameLine = 10.0f;
const Color kFrameColor = Color::rgb(0xffffff, 0.9f);

// --- helpers ---
GameObject& part(eng::World& world, const std::string& name, GameObject* parent, Vec3 localPosition, Vec3 scale,
                 Color color, Mesh mesh = Mesh::Box) {
  GameObject& o = world.createObject(name, parent);
  o.transform().setLocalPosition(localPosition);
  o.transform().setLocalScale(scale);
  auto& r = o.addComponent<eng::MeshRenderer>();
  r.mesh = mesh;
  r.setColor(color);
  return o;
}

// A child of a non-uniformly scaled object that keeps its own proportions.
GameObject& unscaledChild(eng::World& world, const std::string& name, GameObject& parent, Vec3 worldOffset) {
  const Vec3 s = parent.transform().lossyScale();
  GameObject& o = world.createObject(name, &parent);
  o.transform().setLocalPosition(worldOffset / s);
  o.transform().setLocalScale(Vec3{1.0f} / s);
  return o;
}

GameObject& sprite(eng::World& world, const std::string& name, GameObject* parent, Vec3 localPosition, float size,
                   const std::string& picture, Color color = Color{}) {
  GameObject& o = world.createObject(name, parent);
  o.transform().setLocalPosition(localPosition);
  auto& s = o.addComponent<eng::SpriteRenderer>();
  s.sprite = picture;
  s.size = {size, size};
  s.color = color;
  return o;
}

void solid(GameObject& o, Vec3 size, Vec3 center = Vec3{0.0f}) {
  auto& box = o.addComponent<eng::BoxCollider>();
  box.size = size;
  box.center = center;
}

void trigger(GameObject& o, Vec3 size, Vec3 center) {
  auto& box = o.addComponent<eng::BoxCollider>();
  box.size = size;
  box.center = center;
  box.isTrigger = true;
  o.setLayer(BaseCollision::kIgnoreRaycastLayer);
}

Color paler(Color c) { return {c.r * 0.45f + 0.55f, c.g * 0.45f + 0.55f, c.b * 0.45f + 0.55f, 1.0f}; }

Vec3 itemPlace(int i, int perRow, float spacing, float height) {
  const float column = static_cast<float>(i % perRow) - static_cast<float>(perRow - 1) * 0.5f;
  return {column * spacing, height, i < perRow ? kFrontRowZ : kBackRowZ};
}

// --- the room ---
void buildRoom(eng::World& world) {
  GameObject& cam = world.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition(kRoomViewPosition);
  cam.transform().setEulerAngles(kRoomViewAngles);
  auto& camera = cam.addComponent<eng::Camera>();
  camera.background = kWallBack;
  camera.fieldOfView = kFieldOfView;
  cam.addComponent<shell::CameraManager>().moveTime = kCameraMoveTime;
  // From the front right, so the easel's paper (facing +x) is lit as well as the tables.
  world.createObject("Directional Light").transform().setEulerAngles(kLightAngles);

  const float width = kRoomRight - kRoomLeft, depth = kRoomBack - kRoomFront;
  const float midX = (kRoomLeft + kRoomRight) * 0.5f, midZ = (kRoomBack + kRoomFront) * 0.5f;
  GameObject& floor = part(world, "floor", nullptr, {midX, -0.5f, midZ}, {width, 1.0f, depth + 4.0f}, kFloor);
  solid(floor, Vec3{1.0f});
  part(world, "rug", nullptr, {-2.5f, 0.01f, 4.5f}, {7.0f, 0.02f, 5.0f}, kRug, Mesh::Cylinder);
  const float y = kWallHeight * 0.5f;
  solid(part(world, "backWall", nullptr, {midX, y, kRoomBack + kWallThickness * 0.5f},
             {width, kWallHeight, kWallThickness}, kWallBack),
        Vec3{1.0f});
  solid(part(world, "leftWall", nullptr, {kRoomLeft - kWallThickness * 0.5f, y, midZ},
             {kWallThickness, kWallHeight, depth + 4.0f}, kWallSide),
        Vec3{1.0f});
  solid(part(world, "rightWall", nullptr, {kRoomRight + kWallThickness * 0.5f, y, midZ},
             {kWallThickness, kWallHeight, depth + 4.0f}, kWallSide),
        Vec3{1.0f});
  // Behind the character's start: an edge of the room nobody sees. It stands
  // between the room view's camera and the room, so it is on the layer rays
  // ignore: a tap in the room view reaches the room.
  GameObject& front = world.createObject("frontEdge");
  front.transform().setPosition({midX, y, kRoomFront - kWallThickness * 0.5f});
  solid(front, {width, kWallHeight, kWallThickness});
  front.setLayer(BaseCollision::kIgnoreRaycastLayer);
  part(world, "skirting", nullptr, {midX, 0.15f, kRoomBack - 0.05f}, {width, 0.3f, 0.1f}, kSkirting);

  // A window with the sun outside, and a shelf of paint tubes: a craft room.
  GameObject& window =
      part(world, "window", nullptr, {-1.5f, 4.9f, kRoomBack - 0.06f}, {3.2f, 2.0f, 0.1f}, Color::rgb(0xe1f5fe));
  part(world, "windowSun", &window, {0.25f, 0.2f, -0.6f}, {0.18f, 0.3f, 0.2f}, Color::rgb(0xffd54f), Mesh::Sphere);
  part(world, "windowBarV", &window, {0.0f, 0.0f, -0.7f}, {0.04f, 1.0f, 0.3f}, kSkirting);
  part(world, "windowBarH", &window, {0.0f, 0.0f, -0.7f}, {1.0f, 0.06f, 0.3f}, kSkirting);
  part(world, "shelf", nullptr, {6.0f, 4.6f, kRoomBack - 0.35f}, {4.0f, 0.15f, 0.6f}, Color::rgb(0xa1887f));
  for (int i = 0; i < 5; ++i)
    part(world, "tube" + std::to_string(i), nullptr, {4.5f + 0.75f * static_cast<float>(i), 5.05f, kRoomBack - 0.35f},
         {0.3f, 0.35f, 0.3f}, kPotColors[(i * 3) % 8], Mesh::Cylinder);
}

// A desk standing on the floor, its top at kDeskHeight, blocking the way.
void buildDesk(eng::World& world, const std::string& name, const TableDesign& d) {
  GameObject& desk = world.createObject(name);
  const float centerZ = kDeskFront + kDeskDepth * 0.5f;
  desk.transform().setPosition({d.centerX, 0.0f, centerZ});
  // Taller than the character, so that pushing against the desk while
  // turning never lifts it on top; on the layer rays ignore, so taps reach
  // the items standing inside it.
  solid(desk, {d.width, kBlockerHeight, kDeskDepth}, {0.0f, kBlockerHeight * 0.5f, 0.0f});
  desk.setLayer(BaseCollision::kIgnoreRaycastLayer);
  part(world, "top", &desk, {0.0f, kDeskHeight - 0.1f, 0.0f}, {d.width, 0.2f, kDeskDepth}, kDeskTop);
  const float lx = d.width * 0.5f - 0.25f, lz = kDeskDepth * 0.5f - 0.25f;
  const Vec3 legs[] = {{-lx, 0, -lz}, {lx, 0, -lz}, {-lx, 0, lz}, {lx, 0, lz}};
  for (int i = 0; i < 4; ++i)
    part(world, "leg" + std::to_string(i), &desk, legs[i] + Vec3{0, (kDeskHeight - 0.2f) * 0.5f, 0},
         {0.25f, (kDeskHeight - 0.2f) * 0.5f, 0.25f}, kDeskLegs, Mesh::Cylinder);
}

// The table object stands on the desk's top centre; its trigger volume is the
// slab in front of the desk.
GameObject& tableObject(eng::World& world, const std::string& name, const TableDesign& d) {
  GameObject& table = world.createObject(name);
  table.transform().setPosition({d.centerX, kDeskHeight, kDeskFront + kDeskDepth * 0.5f});
  trigger(table, {d.width, kTriggerHeight, kTriggerDepth},
          {0.0f, kTriggerHeight * 0.5f - kDeskHeight, -kDeskDepth * 0.5f - kTriggerDepth * 0.5f});
  return table;
}

// An item's lock marker (child 1): a padlock in front of it, towards the view.
void lockMarker(eng::World& world, GameObject& item, Vec3 worldOffset, float size) {
  GameObject& lock = unscaledChild(world, "lock", item, worldOffset);
  lock.transform().setLocalEulerAngles({40.0f, 0.0f, 0.0f});
  auto& s = lock.addComponent<eng::SpriteRenderer>();
  s.sprite = "icon/lock";
  s.size = {size, size};
}

void itemParticles(eng::World& world, GameObject& item, Color color) {
  GameObject& effect = unscaledChild(world, "sparkle", item, {0.0f, 0.3f, 0.0f});  // child 0
  auto& p = effect.addComponent<eng::ParticleSystem>();
  p.color = color;
  p.burstCount = 30;
}

void buildPaintTable(eng::World& world, TableSelectionData& choice) {
  buildDesk(world, "paintTableDesk", kPaintDesk);
  GameObject& table = tableObject(world, "paintTable", kPaintDesk);
  for (int i = 0; i < 8; ++i) {
    GameObject& pot = world.createObject(std::to_string(i), &table);
    pot.setTag(PaintTable::kTag);
    pot.transform().setLocalPosition(itemPlace(i, 4, kPotSpacing, kPotScale.y));
    pot.transform().setLocalScale(kPotScale);
    auto& r = pot.addComponent<eng::MeshRenderer>();
    r.mesh = Mesh::Cylinder;
    r.materials = {std::make_shared<eng::Material>("pot", paler(kPotColors[i])),
                   std::make_shared<eng::Material>("paint", kPotColors[i])};
    pot.addComponent<eng::BoxCollider>().size = {1.0f, 2.0f, 1.0f};
    itemParticles(world, pot, kPotColors[i]);
    lockMarker(world, pot, {0.0f, 0.35f, -0.42f}, 0.5f);
    // A brush standing in the paint.
    GameObject& brush = unscaledChild(world, "brush", pot, {0.12f, 0.55f, 0.05f});
    brush.transform().setLocalEulerAngles({0.0f, 0.0f, -15.0f});
    part(world, "handle", &brush, {0.0f, 0.0f, 0.0f}, {0.08f, 0.35f, 0.08f}, Color::rgb(0x8d6e63), Mesh::Cylinder);
  }
  auto& paint = table.addComponent<PaintTable>();
  paint.tableSelectionData = &choice;
  paint.tableCameraPosition = kPaintDesk.viewPosition;
  paint.tableCameraAngle = kPaintDesk.viewAngles;
}

void buildSprayTable(eng::World& world, TableSelectionData& choice) {
  buildDesk(world, "sprayTableDesk", kSprayDesk);
  GameObject& table = tableObject(world, "sprayTable", kSprayDesk);
  for (int i = 0; i < 8; ++i) {
    GameObject& can = world.createObject(std::to_string(i), &table);
    can.setTag(SprayTable::kTag);
    can.transform().setLocalPosition(itemPlace(i, 4, kCanSpacing, kCanScale.y));
    can.transform().setLocalScale(kCanScale);
    auto& r = can.addComponent<eng::MeshRenderer>();
    r.mesh = Mesh::Cylinder;
    r.materials = {std::make_shared<eng::Material>("can", kCanMetal),
                   std::make_shared<eng::Material>("spray", kCanColors[i])};
    can.addComponent<eng::BoxCollider>().size = {1.0f, 2.0f, 1.0f};
    itemParticles(world, can, kCanColors[i]);
    lockMarker(world, can, {0.0f, 0.2f, -0.35f}, 0.45f);
    GameObject& cap = unscaledChild(world, "cap", can, {0.0f, 0.52f, 0.0f});
    part(world, "capTop", &cap, {0.0f, 0.0f, 0.0f}, {0.3f, 0.1f, 0.3f}, kCanColors[i], Mesh::Cylinder);
  }
  // Child 8, the last: the area lock, a glass cover with golden bars, a big
  // padlock and the candy count.
  GameObject& lock = world.createObject("sprayAreaLock", &table);
  part(world, "glass", &lock, {0.0f, 0.6f, -0.05f}, {kSprayDesk.width - 0.2f, 1.2f, kDeskDepth - 0.3f}, kGlass);
  for (int b = 0; b < 7; ++b)
    part(world, "bar" + std::to_string(b), &lock,
         {(static_cast<float>(b) - 3.0f) * (kSprayDesk.width - 0.4f) / 6.0f, 0.6f, -kDeskDepth * 0.5f + 0.1f},
         {0.07f, 0.6f, 0.07f}, kBars, Mesh::Cylinder);
  sprite(world, "padlock", &lock, {0.0f, 1.45f, -kDeskDepth * 0.5f}, 1.1f, "icon/lock");
  sprite(world, "sprayCandy", &lock, {-0.55f, 2.35f, -kDeskDepth * 0.5f}, 0.7f, "icon/candy");
  GameObject& label = world.createObject("sprayKeyText", &lock);
  label.transform().setLocalPosition({0.45f, 2.35f, -kDeskDepth * 0.5f});
  auto& text = label.addComponent<eng::TextLabel>();
  text.fontSize = 0.55f;
  text.color = Color::rgb(0x4a148c);
  auto& spray = table.addComponent<SprayTable>();
  spray.tableSelectionData = &choice;
  spray.tableCameraPosition = kSprayDesk.viewPosition;
  spray.tableCameraAngle = kSprayDesk.viewAngles;
  spray.tableTotalKey = kSprayPrice;
  spray.tableKeyText = &label;
}

void buildStickerTable(eng::World& world, TableSelectionData& choice) {
  buildDesk(world, "stickerTableDesk", kStickerDesk);
  GameObject& table = tableObject(world, "stickerTable", kStickerDesk);
  GameObject& holder = world.createObject("stickers", &table);
  for (int i = 0; i < kStickers; ++i) {
    GameObject& item = world.createObject(std::to_string(i), &holder);
    item.setTag(StickerTable::kTag);
    item.transform().setLocalPosition(itemPlace(i, 6, kStickerSpacing, kStickerCard * 0.5f));
    item.transform().setLocalEulerAngles({kStickerTilt, 0.0f, 0.0f});
    item.addComponent<eng::BoxCollider>().size = {kStickerCard, kStickerCard, 0.06f};
    itemParticles(world, item, shell::palette::kGold);                                                // 0
    sprite(world, "lock", &item, {0.2f, -0.2f, -0.07f}, 0.32f, "icon/lock");                          // 1
    part(world, "card", &item, {0.0f, 0.0f, 0.0f}, {kStickerCard, kStickerCard, 0.04f}, kCardColor);  // 2
    sprite(world, "picture", &item, {0.0f, 0.0f, -0.035f}, 0.54f, stickerPicture(i));                 // 3
  }
  auto& stickers = table.addComponent<StickerTable>();
  stickers.tableSelectionData = &choice;
  stickers.tableCameraPosition = kStickerDesk.viewPosition;
  stickers.tableCameraAngle = kStickerDesk.viewAngles;
  stickers.stickers = &holder;
}

// The easel with its paper; returns the paper (tagged "Box").
GameObject& buildEasel(eng::World& world) {
  GameObject& easel = world.createObject("easel");
  easel.transform().setPosition({kPaperX - 0.25f, 0.0f, kPaperCenter.z});
  solid(easel, {0.6f, kBlockerHeight + 0.2f, kPaperSize.x + 0.8f}, {0.0f, (kBlockerHeight + 0.2f) * 0.5f, 0.0f});
  easel.setLayer(BaseCollision::kIgnoreRaycastLayer);
  part(world, "board", &easel, {0.0f, kPaperCenter.y, 0.0f}, {0.4f, kPaperSize.y + 0.6f, kPaperSize.x + 0.6f},
       kEaselWood);
  part(world, "legFront", &easel, {0.4f, 1.1f, -1.3f}, {0.18f, 1.1f, 0.18f}, kEaselWood, Mesh::Cylinder);
  part(world, "legBack", &easel, {0.4f, 1.1f, 1.3f}, {0.18f, 1.1f, 0.18f}, kEaselWood, Mesh::Cylinder);
  part(world, "tray", &easel, {0.35f, kPaperCenter.y - kPaperSize.y * 0.5f - 0.35f, 0.0f},
       {0.5f, 0.12f, kPaperSize.x + 0.4f}, kEaselWood);

  GameObject& paper = world.createObject("paper");
  paper.setTag(PaperTable::kPaperTag);
  paper.transform().setPosition(kPaperCenter);
  // The volume taps land on stands a little in front of the sheet.
  const float depth = 0.2f;
  solid(paper, {depth, kPaperSize.y, kPaperSize.x}, {kPaperFaceX - kPaperX - depth * 0.5f, 0.0f, 0.0f});
  part(world, "sheet", &paper, {-0.02f, 0.0f, 0.0f}, {0.04f, kPaperSize.y, kPaperSize.x}, kPaperWhite);
  paper.addComponent<PaperKeeper>();  // each photo also keeps the paper as a picture
  return paper;
}

void buildPaperTable(eng::World& world, TableSelectionData& choice, GameObject& paper, GameObject& photoEffect) {
  GameObject& table = world.createObject("paperTable");
  table.transform().setPosition(kPaperTriggerCenter);
  trigger(table, kPaperTriggerSize, Vec3{0.0f});
  auto setUp = [&](PaperTable& kind) {
    kind.tableSelectionData = &choice;
    kind.tableCameraPosition = kPaperViewPosition;
    kind.tableCameraAngle = kPaperViewAngles;
    kind.photoEffect = &photoEffect;
    kind.paper = &paper;
  };
  setUp(table.addComponent<PaperPaint>());
  setUp(table.addComponent<PaperSpray>());
  auto& sticker = table.addComponent<PaperSticker>();
  setUp(sticker);
  sticker.stickerHalfSize = kStickerSize * 0.5f;
}

// The hand model: fingertip 0.25 in front of the hand's origin along its
// forward, the hand itself behind it (towards the viewer of every view).
void buildHand(eng::World& world, GameObject& paper) {
  GameObject& hand = world.createObject(ItemTable::kHandObjectName);
  hand.transform().setPosition(kHandRest);
  GameObject& model = world.createObject("handModel", &hand);
  model.addComponent<eng::Animator>().setController(kHandController);
  const float tip = kFingertip;
  part(world, "palm", &model, {0.0f, 0.1f, tip - 0.82f}, {0.6f, 0.3f, 0.62f}, kSkin, Mesh::Sphere);  // 0
  GameObject& thumb = part(world, "thumb", &model, {-0.3f, 0.08f, tip - 0.62f}, {0.15f, 0.16f, 0.15f}, kSkin,
                           Mesh::Capsule);  // 1
  thumb.transform().setLocalEulerAngles({70.0f, -35.0f, 0.0f});
  GameObject& finger = part(world, "finger", &model, {0.0f, 0.06f, tip - 0.3f}, {0.16f, 0.2f, 0.16f}, kSkin,
                            Mesh::Capsule);  // 2
  finger.transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
  GameObject& painted =
      part(world, "paintedFinger", &model, {0.0f, 0.06f, tip - 0.3f}, {0.16f, 0.2f, 0.16f}, kSkin, Mesh::Capsule);  // 3
  painted.transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
  painted.setActive(false);
  // Where the finger ends: what touches the paper.
  GameObject& fingertip = world.createObject("fingertip", &model);
  fingertip.transform().setLocalPosition({0.0f, 0.06f, tip - 0.3f + kFingerHalfLength});
  GameObject& knuckles = part(world, "knuckles", &model, {0.14f, 0.02f, tip - 0.55f}, {0.15f, 0.2f, 0.15f}, kSkin,
                              Mesh::Capsule);  // 4
  knuckles.transform().setLocalEulerAngles({0.0f, 0.0f, 90.0f});
  GameObject& sleeve = part(world, "sleeve", &model, {0.0f, 0.1f, tip - 1.4f}, {0.55f, 0.3f, 0.55f}, kSleeve,
                            Mesh::Cylinder);  // 5
  sleeve.transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
  part(world, "cuff", &sleeve, {0.0f, 0.95f, 0.0f}, {1.08f, 0.12f, 1.08f}, kCuff, Mesh::Cylinder);
  // 6: the spray can held in the hand, shown while spraying the paper.
  GameObject& can = world.createObject("sprayMachine", &model);
  can.transform().setLocalPosition({0.0f, 0.35f, tip - 0.45f});
  part(world, "body", &can, {0.0f, 0.0f, 0.0f}, {0.24f, 0.28f, 0.24f}, kCanMetal, Mesh::Cylinder);
  part(world, "top", &can, {0.0f, 0.33f, 0.0f}, {0.18f, 0.06f, 0.18f}, Color::rgb(0xef5350), Mesh::Cylinder);
  part(world, "nozzle", &can, {0.0f, 0.4f, 0.1f}, {0.07f, 0.07f, 0.12f}, Color::rgb(0xffffff));
  GameObject& nozzleTip = world.createObject("nozzleTip", &can);  // where the spray leaves the can
  nozzleTip.transform().setLocalPosition({0.0f, 0.4f, 0.16f});
  can.setActive(false);
  model.setActive(false);

  auto& controller = hand.addComponent<HandController>();
  controller.paperTable = &paper;
  controller.sprayMachine = &can;
  controller.fingertip = &fingertip;
  controller.nozzle = &nozzleTip;
  controller.sprayFrom = kSprayFrom;
  const Vec3 markPlace{kMarkX, kPaperCenter.y, kPaperCenter.z};
  controller.handSpriteTemplate = {"paintMark", [markPlace](GameObject& root) {
                                     root.transform().setPosition(markPlace);
                                     root.transform().setEulerAngles(kFacingPaper);
                                     auto& s = root.addComponent<eng::SpriteRenderer>();
                                     s.sprite = "paint/splat";
                                     s.size = {kPaintMarkSize, kPaintMarkSize};
                                   }};
  controller.spraySpriteTemplate = {"sprayMark", [markPlace](GameObject& root) {
                                      root.transform().setPosition(markPlace);
                                      root.transform().setEulerAngles(kFacingPaper);
                                      auto& s = root.addComponent<eng::SpriteRenderer>();
                                      s.sprite = "paint/spray";
                                      s.size = {kSprayMarkSize, kSprayMarkSize};
                                    }};
  controller.stickerSpriteTemplate = {"stickerSheet", [markPlace](GameObject& root) {
                                        root.transform().setPosition(markPlace);
                                        root.transform().setEulerAngles(kFacingPaper);
                                        for (int i = 0; i < kStickers; ++i)
                                          sprite(root.world(), "sticker" + std::to_string(i), &root, Vec3{0.0f},
                                                 kStickerSize, stickerPicture(i));
                                      }};
}

// The photo overlay: a viewfinder frame in the middle of the screen, and the
// flash (child 0) over everything.
GameObject& buildPhotoOverlay(eng::World& world) {
  GameObject& canvas = eng::ui::canvas(world, "photoCanvas", 20);
  GameObject& effect = eng::ui::fill(canvas, "photoEffect");
  GameObject& flash = eng::ui::fill(effect, "photoFlash");  // 0
  auto& white = flash.addComponent<eng::Image>();
  white.cornerRadius = 0.0f;
  white.raycastTarget = false;
  flash.setActive(false);
  const struct {
    const char* name;
    Vec2 anchor;
    Vec2 sign;  // towards the middle
  } corners[] = {{"cornerTopLeft", eng::ui::kTopLeft, {1, -1}},
                 {"cornerTopRight", eng::ui::kTopRight, {-1, -1}},
                 {"cornerBottomLeft", eng::ui::kBottomLeft, {1, 1}},
                 {"cornerBottomRight", eng::ui::kBottomRight, {-1, 1}}};
  for (const auto& c : corners) {
    const Vec2 at{c.sign.x * kFrameInset.x, c.sign.y * kFrameInset.y};
    GameObject& across =
        eng::ui::image(effect, std::string(c.name) + "A", c.anchor, at + Vec2{c.sign.x * kFrameArm * 0.5f, 0},
                       {kFrameArm, kFrameLine}, kFrameColor);
    GameObject& down = eng::ui::image(effect, std::string(c.name) + "B", c.anchor,
                                      at + Vec2{0, c.sign.y * kFrameArm * 0.5f}, {kFrameLine, kFrameArm}, kFrameColor);
    for (GameObject* o : {&across, &down}) {
      auto* image = o->getComponent<eng::Image>();
      image->raycastTarget = false;
      image->cornerRadius = kFrameLine * 0.5f;
    }
  }
  effect.setActive(false);
  return effect;
}

void buildPresentation(eng::World& world) {
  GameObject& sounds = world.createObject("soundManager");
  auto& source = world.createObject("audioSource", &sounds).addComponent<eng::AudioSource>();
  auto& sound = sounds.addComponent<PaintSoundManager>();
  sound.audioSource = &source;
  sound.paintBoxSelectClip = kSelectClip;
  sound.paperPaintClip = kPaperClip;
  sound.stickerSelectedClip = kStickerClip;
  sound.takePhotoClip = kShutterClip;
  sound.childHappyClip = kHappyClip;
  sound.unlockAferinClip = kUnlockClip;

  GameObject& effects = world.createObject("particleManager");
  auto& manager = effects.addComponent<PaintParticleManager>();
  GameObject& photo = world.createObject("takePhotoParticle", &effects);
  photo.transform().setPosition(kPaperCenter + Vec3{0.4f, 0.0f, 0.0f});
  auto& photoBurst = photo.addComponent<eng::ParticleSystem>();
  photoBurst.color = shell::palette::kGoldLight;
  photoBurst.burstCount = 70;
  manager.takePhotoParticle = &photoBurst;
  // What the character carries, in a bubble over its head.
  GameObject& bubble = world.createObject("carriedPick");
  bubble.transform().setEulerAngles({kRoomViewAngles.x, 0.0f, 0.0f});  // facing the room view
  auto& plate = bubble.addComponent<eng::SpriteRenderer>();
  plate.color = kBubbleColor;
  plate.size = {kBubbleSize, kBubbleSize};
  GameObject& carriedPicture = sprite(world, "carriedPicture", &bubble, {0.0f, 0.0f, -0.02f}, kBubbleSize * 0.8f, "");
  auto& carried = effects.addComponent<CarriedPick>();
  carried.carrier = world.findAnywhere(control::kPlayerName);
  carried.bubble = &bubble;
  carried.picture = &carriedPicture;
  carried.height = kBubbleHeight;
  // The close-ups are of the tables and the paper only.
  auto& closeUps = effects.addComponent<CloseUpView>();
  closeUps.character = world.findAnywhere(control::kPlayerName);
  closeUps.glideSeconds = kCameraMoveTime;
  closeUps.photoSeconds = PaperTable::kExitWait;

  // A HUD burst: moved under the HUD canvas when the scene starts.
  GameObject& candy = world.createObject("candyParticle");
  candy.addComponent<eng::RectTransform>().place(eng::ui::kCenter, {0, 0}, {300, 300});
  auto& candyBurst = candy.addComponent<eng::ParticleSystem>();
  candyBurst.color = shell::palette::kPink;
  candyBurst.burstCount = 40;
  manager.candyParticle = &candyBurst;
}
}  // namespace

void registerPaintSounds(eng::World& world) {
  eng::AudioClips& clips = eng::AudioClips::of(world);
  clips.add(kSelectClip, eng::Sound::Pop, 0.3f);
  clips.add(kPaperClip, eng::Sound::Spray, 0.5f);
  clips.add(kStickerClip, eng::Sound::Boing, 0.4f);
  clips.add(kShutterClip, eng::Sound::Click, 0.3f);
  clips.add(kHappyClip, eng::Sound::Cheer, 1.2f);
  clips.add(kUnlockClip, eng::Sound::Chime, 1.0f);
}

void buildPaintScene(eng::World& world) {
  TableSelectionData& choice = TableSelectionData::of(world);
  buildRoom(world);
  GameObject& paper = buildEasel(world);
  buildHand(world, paper);
  buildPaintTable(world, choice);
  buildStickerTable(world, choice);
  buildSprayTable(world, choice);
  GameObject& overlay = buildPhotoOverlay(world);
  buildPaperTable(world, choice, paper, overlay);
  buildPresentation(world);

  auto& setup = world.createObject("characterSetup").addComponent<control::InitializePaintCharacter>();
  setup.managers = {control::manager<PaintAnimationManager>(), control::manager<PaintRewardedAdManager>()};
}

}  // namespace paint
