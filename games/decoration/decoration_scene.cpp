// The decoration scene: a house of three rooms (a living room, a bedroom and a
// kitchen), one shown at a time, each with five item places to repair.
//
//   "Main Camera", "Directional Light"
//   "decorationManager"     DecorationManager, DecorationSoundManager, AudioSource
//   "rooms0" .. "rooms2"    walls and floor, and the item group "0" / "1" / "2":
//       "1" .. "5"          item place: BoxCollider (the tap target), at the
//                           centre of the collider
//           0 <item>        the finished item ("sofa", ...), hidden until bought,
//                           standing on the floor below the place's centre
//           1 "effects<n>"  0 "brokenSpot<n>" (shown until bought),
//                           1 "revealEffect<n>", 2 "finishEffect<n>"
//                           (n: the item's flag position 0 to 14)
//
// The house stands away from the menu's spot, where the shared character
// waits, so the camera sees only the house; the item places are its only
// colliders.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "games/decoration/builders.h"
#include "games/decoration/decoration_manager.h"
#include "games/decoration/decoration_sound_manager.h"

namespace decoration {

namespace {
using eng::Color;
using eng::GameObject;
using eng::Mesh;
using eng::Vec3;

// ---- designer values ----
constexpr Vec3 kHouseOrigin{0.0f, 0.0f, 40.0f};
// Measured from kHouseOrigin, so the camera stands at (0, 6.2, 31.5), in front of the open side of
// the room and just above its walls.
constexpr Vec3 kCameraOffset{0.0f, 6.2f, -8.5f};
// Looking down 24 degrees from 6.2 high, the middle of the view meets the back wall, 13.5 away,
// about 0.2 above the floor.
constexpr Vec3 kCameraAngles{24.0f, 0.0f, 0.0f};
const Color kSky = Color::rgb(0xfff8e1);
// Room 0 is the one that ChangeRoom opens whatever the count of bought items, so it is the one to
// start with.
constexpr int kFirstRoomShown = 0;

// In room coordinates the walls stand at x = -4.3 and 4.3, the floor is at y = 0 and the back wall
// at z = -2 + 7 = 5.
constexpr float kRoomWidth = 8.6f;
constexpr float kRoomHeight = 6.0f;
constexpr float kRoomDepth = 7.0f;
constexpr float kRoomFrontZ = -2.0f;  // the floor runs from here to the back wall

// Finished items grow from this scale when bought.
constexpr float kItemStartScale = 0.2f;
// The broken-spot marker breathes so that a child sees where to tap.
constexpr float kMarkerPulse = 1.12f;
constexpr float kMarkerPulseSeconds = 0.7f;
constexpr float kMarkerMinWidth = 1.1f;
constexpr float kMarkerMinDepth = 1.3f;
// How a broken item looks: its colours faded this far towards dust, the item
// knocked this far askew (degrees), its fallen part turned on its side.
constexpr float kBrokenFade = 0.55f;
constexpr float kFloorTilt = 8.0f;
constexpr float kWallTilt = 14.0f;
constexpr float kFallenTurn = 70.0f;
constexpr float kTapMinHeight = 1.2f;
// Items with less depth than this are treated as hanging on the wall. The deepest wall item is the
// cupboard (0.6) and the thinnest floor item the wardrobe (0.8), so a new item must fall on the
// right side of 0.7.
constexpr float kWallItemDepth = 0.7f;
const Color kDust = Color::rgb(0xbdbdbd);
const Color kCrack = Color::rgb(0x757575);
const Color kHint = Color::rgb(0xffd54f);
const Color kRevealSparkle = Color::rgb(0xfff176);
const Color kFinishSparkle = Color::rgb(0xf48fb1);
constexpr int kRevealBurst = 30;
constexpr int kFinishBurst = 40;

// These names link the clips registered at install time to the ones the scene gives its sound
// manager.
constexpr const char* kButtonHitClip = "decoration/button_hit";
constexpr const char* kItemCreatedClip = "decoration/item_created";

// One coloured primitive of an item. Most parts leave the angles out; the clock's cylinders turn
// 90 degrees about x so that their round faces look into the room.
struct Part {
  Mesh mesh;
  Vec3 position;  // from the item's base (its origin, on the floor or the wall)
  Vec3 scale;
  unsigned color;
  Vec3 angles{0.0f};
};

// How one item looks and where it is tapped. The item's base is placed half of size.y below the
// place's centre, so a floor item needs place.y to be half of size.y: the sofa has 0.65 and 1.3.
// Otherwise it floats or sinks.
struct ItemLook {
  const char* name;
  Vec3 place;  // centre of the tap box, from the room's origin
  Vec3 size;   // the tap box
  std::vector<Part> parts;
};

// The look of one room. The order of its items decides their flag positions, and the repair popup
// lists its pictures in the same order.
struct RoomLook {
  unsigned floor, backWall, sideWalls, trim;
  ItemLook items[kItemsPerRoom];
};

// The index here is the room number everywhere in the game. The wardrobe is item 1 of room 1, so
// its flag is 1 * 5 + 1 = 6; moving rows would make saved purchases show other items.
const RoomLook kRooms[kRoomCount] = {
    {// the living room
     0xd7a86e,
     0xfff3b0,
     0xffe082,
     0xffffff,
     {{"sofa",
       {-2.2f, 0.65f, 3.0f},
       {2.2f, 1.3f, 1.0f},
       {{Mesh::Box, {0, 0.3f, 0}, {2.2f, 0.6f, 1.0f}, 0xef5350},
        {Mesh::Box, {0, 0.85f, 0.38f}, {2.2f, 0.7f, 0.25f}, 0xe53935},
        {Mesh::Box, {-1.0f, 0.55f, 0}, {0.25f, 0.5f, 1.0f}, 0xc62828},
        {Mesh::Box, {1.0f, 0.55f, 0}, {0.25f, 0.5f, 1.0f}, 0xc62828},
        {Mesh::Box, {-0.5f, 0.7f, 0.15f}, {0.6f, 0.4f, 0.15f}, 0xfff176}}},
      {"lamp",
       {2.5f, 1.2f, 3.0f},
       {0.9f, 2.4f, 0.9f},
       {{Mesh::Cylinder, {0, 0.05f, 0}, {0.6f, 0.1f, 0.6f}, 0x8d6e63},
        {Mesh::Cylinder, {0, 0.9f, 0}, {0.12f, 1.7f, 0.12f}, 0x6d4c41},
        {Mesh::Cylinder, {0, 1.95f, 0}, {0.85f, 0.55f, 0.85f}, 0xffeb3b}}},
      {"table",
       {0.3f, 0.5f, 0.5f},
       {1.6f, 1.0f, 1.1f},
       {{Mesh::Box, {0, 0.85f, 0}, {1.6f, 0.15f, 1.1f}, 0x8d6e63},
        {Mesh::Cylinder, {-0.65f, 0.4f, -0.4f}, {0.12f, 0.8f, 0.12f}, 0x6d4c41},
        {Mesh::Cylinder, {0.65f, 0.4f, -0.4f}, {0.12f, 0.8f, 0.12f}, 0x6d4c41},
        {Mesh::Cylinder, {-0.65f, 0.4f, 0.4f}, {0.12f, 0.8f, 0.12f}, 0x6d4c41},
        {Mesh::Cylinder, {0.65f, 0.4f, 0.4f}, {0.12f, 0.8f, 0.12f}, 0x6d4c41},
        {Mesh::Sphere, {0, 1.08f, 0}, {0.32f, 0.32f, 0.32f}, 0x4fc3f7}}},
      {"painting",
       {0.2f, 3.2f, 4.8f},
       {1.8f, 1.3f, 0.3f},
       {{Mesh::Box, {0, 0.65f, 0.05f}, {1.8f, 1.3f, 0.1f}, 0xffb300},
        {Mesh::Box, {0, 0.65f, -0.02f}, {1.5f, 1.0f, 0.05f}, 0x81d4fa},
        {Mesh::Sphere, {0.4f, 0.85f, -0.06f}, {0.3f, 0.3f, 0.05f}, 0xfff176},
        {Mesh::Sphere, {-0.2f, 0.35f, -0.06f}, {0.9f, 0.4f, 0.05f}, 0x66bb6a}}},
      {"plant",
       {-2.1f, 0.75f, -0.2f},
       {0.9f, 1.5f, 0.9f},
       {{Mesh::Cylinder, {0, 0.25f, 0}, {0.6f, 0.5f, 0.6f}, 0xff7043},
        {Mesh::Sphere, {0, 0.95f, 0}, {0.9f, 0.9f, 0.9f}, 0x43a047},
        {Mesh::Sphere, {0.2f, 1.3f, -0.2f}, {0.25f, 0.25f, 0.25f}, 0xf06292}}}}},
    {// the bedroom
     0xb39ddb,
     0xc5e1f5,
     0x90caf9,
     0xffffff,
     {{"bed",
       {-2.1f, 0.55f, 2.9f},
       {2.4f, 1.1f, 1.4f},
       {{Mesh::Box, {0, 0.25f, 0}, {2.2f, 0.5f, 1.4f}, 0x8d6e63},
        {Mesh::Box, {0, 0.6f, 0}, {2.0f, 0.2f, 1.3f}, 0xffffff},
        {Mesh::Box, {0.3f, 0.72f, 0}, {1.4f, 0.1f, 1.32f}, 0x64b5f6},
        {Mesh::Box, {-0.75f, 0.78f, 0}, {0.45f, 0.18f, 0.9f}, 0xfff9c4},
        {Mesh::Box, {-1.1f, 0.55f, 0}, {0.12f, 1.1f, 1.4f}, 0x6d4c41}}},
      {"wardrobe",
       {2.5f, 1.3f, 3.3f},
       {1.3f, 2.6f, 0.8f},
       {{Mesh::Box, {0, 1.3f, 0}, {1.3f, 2.6f, 0.8f}, 0xba68c8},
        {Mesh::Box, {0, 1.3f, -0.41f}, {0.04f, 2.4f, 0.02f}, 0x7b1fa2},
        {Mesh::Sphere, {-0.12f, 1.3f, -0.42f}, {0.1f, 0.1f, 0.1f}, 0xffd54f},
        {Mesh::Sphere, {0.12f, 1.3f, -0.42f}, {0.1f, 0.1f, 0.1f}, 0xffd54f}}},
      {"toyBox",
       {0.4f, 0.55f, 0.5f},
       {1.25f, 1.1f, 0.95f},
       {{Mesh::Box, {0, 0.35f, 0}, {1.2f, 0.7f, 0.9f}, 0xffb74d},
        {Mesh::Box, {0, 0.75f, 0}, {1.25f, 0.1f, 0.95f}, 0xff9800},
        {Mesh::Sphere, {0.3f, 0.98f, 0}, {0.35f, 0.35f, 0.35f}, 0xe53935},
        {Mesh::Box, {-0.3f, 0.95f, 0}, {0.3f, 0.3f, 0.3f}, 0x4db6ac}}},
      {"clock",
       {0.2f, 3.3f, 4.8f},
       {1.1f, 1.1f, 0.3f},
       {{Mesh::Cylinder, {0, 0.55f, 0.02f}, {1.1f, 0.08f, 1.1f}, 0x4fc3f7, {90, 0, 0}},
        {Mesh::Cylinder, {0, 0.55f, -0.02f}, {0.95f, 0.08f, 0.95f}, 0xffffff, {90, 0, 0}},
        {Mesh::Box, {0, 0.7f, -0.08f}, {0.06f, 0.32f, 0.02f}, 0x333333},
        {Mesh::Box, {0.11f, 0.55f, -0.08f}, {0.24f, 0.06f, 0.02f}, 0x333333}}},
      {"rug",
       {-2.0f, 0.2f, -0.2f},
       {1.8f, 0.4f, 1.3f},
       {{Mesh::Cylinder, {0, 0.03f, 0}, {1.7f, 0.05f, 1.2f}, 0xf48fb1},
        {Mesh::Cylinder, {0, 0.06f, 0}, {1.0f, 0.05f, 0.7f}, 0xfff176}}}}},
    {// the kitchen
     0xe0e0e0,
     0xc8e6c9,
     0xa5d6a7,
     0xffffff,
     {{"fridge",
       {-2.6f, 1.25f, 3.2f},
       {1.2f, 2.5f, 0.9f},
       {{Mesh::Box, {0, 1.25f, 0}, {1.2f, 2.5f, 0.9f}, 0xeceff1},
        {Mesh::Box, {0, 1.6f, -0.46f}, {1.1f, 0.04f, 0.02f}, 0x90a4ae},
        {Mesh::Box, {0.45f, 1.95f, -0.48f}, {0.08f, 0.5f, 0.06f}, 0x78909c},
        {Mesh::Sphere, {-0.2f, 2.05f, -0.47f}, {0.18f, 0.18f, 0.05f}, 0xff5252}}},
      {"stove",
       {2.3f, 0.7f, 3.2f},
       {1.3f, 1.4f, 0.9f},
       {{Mesh::Box, {0, 0.5f, 0}, {1.3f, 1.0f, 0.9f}, 0xfafafa},
        {Mesh::Box, {0, 1.02f, 0}, {1.3f, 0.05f, 0.9f}, 0x424242},
        {Mesh::Cylinder, {-0.3f, 1.06f, 0}, {0.35f, 0.03f, 0.35f}, 0xef5350},
        {Mesh::Cylinder, {0.3f, 1.25f, 0}, {0.45f, 0.35f, 0.45f}, 0x4db6ac},
        {Mesh::Box, {0, 0.5f, -0.46f}, {0.8f, 0.5f, 0.02f}, 0x37474f}}},
      {"kitchenTable",
       {0.3f, 0.55f, 0.4f},
       {1.7f, 1.1f, 1.2f},
       {{Mesh::Box, {0, 0.85f, 0}, {1.7f, 0.15f, 1.2f}, 0xffcc80},
        {Mesh::Cylinder, {-0.7f, 0.4f, -0.45f}, {0.12f, 0.8f, 0.12f}, 0xa1887f},
        {Mesh::Cylinder, {0.7f, 0.4f, -0.45f}, {0.12f, 0.8f, 0.12f}, 0xa1887f},
        {Mesh::Cylinder, {-0.7f, 0.4f, 0.45f}, {0.12f, 0.8f, 0.12f}, 0xa1887f},
        {Mesh::Cylinder, {0.7f, 0.4f, 0.45f}, {0.12f, 0.8f, 0.12f}, 0xa1887f},
        {Mesh::Cylinder, {-0.4f, 0.95f, 0}, {0.4f, 0.04f, 0.4f}, 0xffffff},
        {Mesh::Sphere, {0.4f, 1.02f, 0}, {0.25f, 0.25f, 0.25f}, 0xff7043}}},
      {"cupboard",
       {0.2f, 3.3f, 4.65f},
       {1.8f, 1.0f, 0.6f},
       {{Mesh::Box, {0, 0.5f, 0}, {1.8f, 1.0f, 0.6f}, 0x4fc3f7},
        {Mesh::Box, {0, 0.5f, -0.31f}, {0.04f, 0.9f, 0.02f}, 0x0288d1},
        {Mesh::Sphere, {-0.15f, 0.5f, -0.32f}, {0.1f, 0.1f, 0.1f}, 0xffd54f},
        {Mesh::Sphere, {0.15f, 0.5f, -0.32f}, {0.1f, 0.1f, 0.1f}, 0xffd54f}}},
      {"chair",
       {-2.0f, 0.7f, -0.2f},
       {0.9f, 1.4f, 0.9f},
       {{Mesh::Box, {0, 0.5f, 0}, {0.8f, 0.12f, 0.8f}, 0xffb74d},
        {Mesh::Box, {0, 0.95f, 0.35f}, {0.8f, 0.8f, 0.1f}, 0xffb74d},
        {Mesh::Cylinder, {-0.32f, 0.25f, -0.32f}, {0.08f, 0.5f, 0.08f}, 0x8d6e63},
        {Mesh::Cylinder, {0.32f, 0.25f, -0.32f}, {0.08f, 0.5f, 0.08f}, 0x8d6e63},
        {Mesh::Cylinder, {-0.32f, 0.25f, 0.32f}, {0.08f, 0.5f, 0.08f}, 0x8d6e63},
        {Mesh::Cylinder, {0.32f, 0.25f, 0.32f}, {0.08f, 0.5f, 0.08f}, 0x8d6e63}}}}},
};

// Makes one coloured primitive under the parent. Position, angles and scale are local, so they
// follow the parent's own scale. It gets no collider on purpose: DecorationManager::tap takes
// whatever the ray hits for an item place.
GameObject& shape(eng::World& world, const std::string& name, GameObject& parent, Mesh mesh, Vec3 position, Vec3 scale,
                  Color color, Vec3 angles = Vec3{0.0f}) {
  GameObject& o = world.createObject(name, &parent);
  o.transform().setLocalPosition(position);
  o.transform().setLocalEulerAngles(angles);
  o.transform().setLocalScale(scale);
  auto& r = o.addComponent<eng::MeshRenderer>();
  r.mesh = mesh;
  r.setColor(color);
  return o;
}

// Builds the floor, three walls, skirting and window in room coordinates. The front and the top
// stay open for the camera.
void buildShell(eng::World& world, GameObject& room, const RoomLook& look, int index) {
  const std::string n = std::to_string(index);
  const float backZ = kRoomFrontZ + kRoomDepth;
  const float midZ = kRoomFrontZ + kRoomDepth / 2.0f;
  // Centred 0.05 below zero with a thickness of 0.1, so the top of the floor is exactly at y = 0,
  // where the floor items stand.
  shape(world, "floor" + n, room, Mesh::Box, {0, -0.05f, midZ}, {kRoomWidth, 0.1f, kRoomDepth}, Color::rgb(look.floor));
  // Moved back by half its thickness, so its front face is at backZ.
  shape(world, "backWall" + n, room, Mesh::Box, {0, kRoomHeight / 2, backZ + 0.05f}, {kRoomWidth, kRoomHeight, 0.1f},
        Color::rgb(look.backWall));
  shape(world, "leftWall" + n, room, Mesh::Box, {-kRoomWidth / 2, kRoomHeight / 2, midZ},
        {0.1f, kRoomHeight, kRoomDepth}, Color::rgb(look.sideWalls));
  shape(world, "rightWall" + n, room, Mesh::Box, {kRoomWidth / 2, kRoomHeight / 2, midZ},
        {0.1f, kRoomHeight, kRoomDepth}, Color::rgb(look.sideWalls));
  // Reaches from z = 4.95 to 5.01: it stands out from the wall and its back is sunk into it, so no
  // two faces share a plane.
  shape(world, "skirting" + n, room, Mesh::Box, {0, 0.15f, backZ - 0.02f}, {kRoomWidth, 0.3f, 0.06f},
        Color::rgb(look.trim));
  // A window with a sunny sky in every room.
  GameObject& window = shape(world, "window" + n, room, Mesh::Box, {-2.4f, 3.6f, backZ - 0.02f}, {1.5f, 1.3f, 0.05f},
                             Color::rgb(look.trim));
  // As a child of the window, this box is scaled by it: 0.85 * 1.5 gives a width of 1.275, which
  // leaves the frame visible around it. Its front stands about 0.02 before the frame's, or the
  // frame would cover the sky.
  shape(world, "windowSky" + n, window, Mesh::Box, {0, 0, -0.6f}, {0.85f, 0.8f, 0.5f}, Color::rgb(0x81d4fa));
}

// Thin items hang on the back wall (the painting, the clock, the cupboard).
bool hangsOnWall(const ItemLook& look) { return look.size.z < kWallItemDepth; }

// A part of the broken item: its colour faded and dusty.
Color broken(unsigned color) {
  const Color c = Color::rgb(color), dust = kDust;
  return {c.r + (dust.r - c.r) * kBrokenFade, c.g + (dust.g - c.g) * kBrokenFade, c.b + (dust.b - c.b) * kBrokenFade,
          1.0f};
}

// The broken-spot marker is the item itself, broken: its own parts in faded,
// dusty colours, knocked askew, its last part fallen off beside it, a dark
// crack across it and a bright dot above that says "tap here". It breathes
// so that a child sees where to tap.
void buildMarker(eng::World& world, GameObject& effects, const ItemLook& look, int position) {
  const std::string n = std::to_string(position);
  const bool onWall = hangsOnWall(look);
  GameObject& marker = world.createObject("brokenSpot" + n, &effects);
  marker.transform().setLocalPosition({0, -look.size.y / 2.0f, 0});  // where the item stands
  GameObject& askew = world.createObject("brokenItem" + n, &marker);
  askew.transform().setLocalEulerAngles({0, 0, onWall ? kWallTilt : kFloorTilt});
  const size_t last = look.parts.size() - 1;
  for (size_t i = 0; i < look.parts.size(); ++i) {
    const Part& p = look.parts[i];
    const bool fallen = i == last && look.parts.size() > 2;
    GameObject& holder = fallen ? marker : askew;
    Vec3 at = p.position;
    Vec3 angles = p.angles;
    if (fallen) {
      // Dropped to the foot of the item (for a wall item, to the floor under it).
      at = {look.size.x * 0.5f + p.scale.x * 0.5f, onWall ? -look.place.y + look.size.y / 2.0f : 0.0f, -0.1f};
      at.y += p.scale.y * 0.5f;
      angles += Vec3{0, 0, kFallenTurn};
    }
    shape(world, "brokenPart" + std::to_string(i) + "_" + n, holder, p.mesh, at, p.scale, broken(p.color), angles);
  }
  // A crack over the front, and the dot above.
  shape(world, "crack" + n, askew, Mesh::Box, {0, look.size.y * 0.55f, -look.size.z * 0.5f - 0.03f},
        {look.size.x * 0.55f, 0.06f, 0.02f}, kCrack, {0, 0, 25});
  shape(world, "hint" + n, marker, Mesh::Sphere, {0, look.size.y + 0.35f, 0}, Vec3{0.25f}, kHint);
  eng::tween::scaleTo(marker, kMarkerPulse, kMarkerPulseSeconds)
      .ease(eng::Ease::InOutSine)
      .loops(-1, eng::LoopType::Yoyo);
}

// Builds one item place and returns the finished item, not the place: DecorationManager keeps the
// items and reaches the place as the item's parent. The number (1 to 5) names the place within its
// room, the position (0 to 14) is its flag.
GameObject& buildPlace(eng::World& world, GameObject& group, const ItemLook& look, int number, int position) {
  const std::string n = std::to_string(position);
  GameObject& place = world.createObject(std::to_string(number), &group);
  place.transform().setLocalPosition(look.place);
  // The tap box holds the whole marker, however small the item.
  const bool onWall = hangsOnWall(look);
  // The rug, 1.8 by 0.4 by 1.3, gets a box 1.2 high, since a flat one would be hard to hit. The
  // box stays centred on the place, so the added height goes equally up and down.
  place.addComponent<eng::BoxCollider>().size = {std::max(look.size.x, kMarkerMinWidth),
                                                 std::max(look.size.y, onWall ? kMarkerMinWidth : kTapMinHeight),
                                                 onWall ? look.size.z : std::max(look.size.z, kMarkerMinDepth)};

  // Must be created before the effects: DecorationManager finds the two by their child index, not
  // by name.
  GameObject& item = world.createObject(look.name, &place);  // child 0
  // Uses the item's own size, not the enlarged tap box; with the box the rug would lie 0.4 too
  // low.
  item.transform().setLocalPosition({0, -look.size.y / 2.0f, 0});
  // The start of the growth in DecorationManager::reveal. For items bought earlier, onStart sets
  // the full scale at once.
  item.transform().setLocalScale(Vec3{kItemStartScale});
  for (size_t i = 0; i < look.parts.size(); ++i) {
    const Part& p = look.parts[i];
    shape(world, std::string(look.name) + "Part" + std::to_string(i), item, p.mesh, p.position, p.scale,
          Color::rgb(p.color), p.angles);
  }
  // Being inactive also means "not bought": EnableBoxCollider switches a place on again only while
  // its item is inactive.
  item.setActive(false);

  GameObject& effects = world.createObject("effects" + n, &place);  // child 1
  // The marker, the reveal and the finish effect must be made in this order, as the manager picks
  // them by index 0, 1 and 2.
  buildMarker(world, effects, look, position);
  GameObject& reveal = world.createObject("revealEffect" + n, &effects);
  // Played by DecorationManager::reveal, 0.2 s after the purchase, as the item starts to grow.
  auto& sparkle = reveal.addComponent<eng::ParticleSystem>();
  sparkle.color = kRevealSparkle;
  sparkle.burstCount = kRevealBurst;
  GameObject& finish = world.createObject("finishEffect" + n, &effects);
  // Played by DecorationManager::finish, 1.5 s after the purchase, when taps are accepted again.
  auto& stars = finish.addComponent<eng::ParticleSystem>();
  stars.color = kFinishSparkle;
  stars.burstCount = kFinishBurst;
  return item;
}
}  // namespace

void registerDecorationSounds(eng::World& world) {
  eng::AudioClips& clips = eng::AudioClips::of(world);
  clips.add(kButtonHitClip, eng::Sound::Click);
  clips.add(kItemCreatedClip, eng::Sound::Chime);
}

// Creates the camera, the light, the manager and the three rooms. The manager comes before the
// rooms because the loop fills its rooms and roomObjects arrays; DecorationManager::onStart reads
// roomObjects to show what was bought, so they must be filled by then.
void buildDecorationScene(eng::World& world) {
  GameObject& cam = world.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition(kHouseOrigin + kCameraOffset);
  cam.transform().setEulerAngles(kCameraAngles);
  cam.addComponent<eng::Camera>().background = kSky;
  world.createObject("Directional Light").transform().setEulerAngles({50, -30, 0});

  GameObject& managerObject = world.createObject("decorationManager");
  auto& manager = managerObject.addComponent<DecorationManager>();
  auto& source = managerObject.addComponent<eng::AudioSource>();
  auto& sounds = managerObject.addComponent<DecorationSoundManager>();
  // The sound manager gets its source and clip names here, from the same object and the constants
  // above.
  sounds.audioSource = &source;
  sounds.buttonHitClip = kButtonHitClip;
  sounds.itemCreatedClip = kItemCreatedClip;

  for (int r = 0; r < kRoomCount; ++r) {
    GameObject& room = world.createObject("rooms" + std::to_string(r));
    // All three rooms stand on the same spot, so no more than one may be active at a time;
    // ChangeRoom keeps to this.
    room.transform().setPosition(kHouseOrigin);
    manager.rooms[static_cast<size_t>(r)] = &room;
    buildShell(world, room, kRooms[r], r);
    // Holds item places and nothing else: the manager switches the colliders of all its children
    // and reads child 0 of each as an item.
    GameObject& group = world.createObject(std::to_string(r), &room);
    for (int i = 0; i < kItemsPerRoom; ++i) {
      // Runs from 0 to 14 across the rooms: the cupboard, item 3 of room 2, has 2 * 5 + 3 = 13.
      const int position = r * kItemsPerRoom + i;
      GameObject& item = buildPlace(world, group, kRooms[r].items[i], i + 1, position);
      manager.roomObjects[static_cast<size_t>(position)] = &item;
    }
    // Hidden rooms are fully built too, so onStart can restore their bought items and ChangeRoom
    // only has to switch them on.
    room.setActive(r == kFirstRoomShown);
  }
}

}  // namespace decoration
