/*
 * Describes the puzzle's pieces as data and turns one description into a physical object. A fixed
 * table gives each kind a name and a list of coloured primitives measured in piece sizes; it is
 * built once and then read by index. The model builder looks up a kind, makes one object with
 * body, collider and tag, and hangs one mesh child on it per primitive. The same index pair, kind
 * then part, picks the material from a per-world cache that the first build fills for the whole
 * table, so table and cache must keep the same order and length.
 */
#include "games/puzzle/item_kinds.h"

#include <memory>

#include "engine/physics/physics.h"
#include "engine/scene/world.h"

namespace puzzle {

namespace {
using eng::Mesh;
using eng::Vec3;

// Fills ItemPart by position, so the arguments must stay in the order of the struct's fields.
ItemPart part(Mesh mesh, unsigned color, Vec3 position, Vec3 scale, Vec3 euler = Vec3{0.0f}) {
  return ItemPart{mesh, color, position, scale, euler};
}
// Takes no rotation, so a stretched sphere such as the duck's body stays aligned with the model's
// axes.
ItemPart sphere(unsigned c, Vec3 p, Vec3 s) { return part(Mesh::Sphere, c, p, s); }
ItemPart cube(unsigned c, Vec3 p, Vec3 s, Vec3 e = Vec3{0.0f}) { return part(Mesh::Box, c, p, s, e); }
ItemPart cylinder(unsigned c, Vec3 p, Vec3 s, Vec3 e = Vec3{0.0f}) { return part(Mesh::Cylinder, c, p, s, e); }
// Unrotated, a cone points up the y axis. A turn of 90 degrees about z points it to -x (the fish's
// tail) and -90 to +x (the duck's beak), so the sign matters here, unlike for a cylinder.
ItemPart cone(unsigned c, Vec3 p, Vec3 s, Vec3 e = Vec3{0.0f}) { return part(Mesh::Cone, c, p, s, e); }
ItemPart capsule(unsigned c, Vec3 p, Vec3 s, Vec3 e = Vec3{0.0f}) { return part(Mesh::Capsule, c, p, s, e); }

constexpr Vec3 kCentre{0.0f};
constexpr Vec3 kFlip{180.0f, 0.0f, 0.0f};  // a cone pointing down
constexpr Vec3 kLying{0.0f, 0.0f, 90.0f};  // a cylinder or capsule on its side

// A kind's number is its place in this list, and the level tables store those numbers: inserting
// or reordering entries changes which item a level asks for. Names must stay unique, because a
// dropped piece is matched to its box by name alone.
std::vector<ItemKind> makeKinds() {
  // Details have to stick out of the shape they decorate or they vanish inside it. The block's
  // front face lies at z 0.85 / 2 = 0.425, and its red plate, centred at 0.43 and 0.02 thick,
  // reaches 0.44; the beach ball's band is 1.02 wide round a ball of 1.0 for the same reason.
  return {
      {"apple",
       {sphere(0xe53935, kCentre, Vec3{0.9f}), cylinder(0x6d4c41, {0, 0.5f, 0}, {0.1f, 0.25f, 0.1f}),
        cube(0x43a047, {0.15f, 0.55f, 0}, {0.25f, 0.06f, 0.15f})}},
      {"orange", {sphere(0xfb8c00, kCentre, Vec3{0.95f}), sphere(0x2e7d32, {0, 0.47f, 0}, Vec3{0.18f})}},
      {"banana",
       {capsule(0xfdd835, kCentre, {0.35f, 0.5f, 0.35f}, {0, 0, 70}),
        cylinder(0x5d4037, {0.45f, 0.2f, 0}, {0.1f, 0.1f, 0.1f})}},
      {"pear",
       {sphere(0xc0ca33, {0, -0.15f, 0}, Vec3{0.8f}), sphere(0xc0ca33, {0, 0.25f, 0}, Vec3{0.55f}),
        cylinder(0x6d4c41, {0, 0.55f, 0}, {0.08f, 0.2f, 0.08f})}},
      {"strawberry",
       {cone(0xd81b60, {0, -0.05f, 0}, {0.85f, 0.9f, 0.85f}, kFlip),
        cylinder(0x388e3c, {0, 0.42f, 0}, {0.7f, 0.08f, 0.7f})}},
      {"grapes",
       {sphere(0x7b1fa2, {-0.2f, 0.15f, 0}, Vec3{0.45f}), sphere(0x7b1fa2, {0.2f, 0.15f, 0}, Vec3{0.45f}),
        sphere(0x7b1fa2, {0, -0.2f, 0}, Vec3{0.45f}), cylinder(0x558b2f, {0, 0.45f, 0}, {0.08f, 0.2f, 0.08f})}},
      {"carrot",
       {cone(0xef6c00, {0, -0.1f, 0}, {0.5f, 0.9f, 0.5f}, kFlip), cone(0x43a047, {0, 0.42f, 0}, {0.35f, 0.3f, 0.35f})}},
      {"watermelon",
       {sphere(0x2e7d32, kCentre, {1.0f, 0.8f, 0.8f}), cube(0xef5350, {0, 0.3f, 0}, {0.5f, 0.08f, 0.4f})}},
      {"lemon", {capsule(0xfff176, kCentre, {0.6f, 0.5f, 0.6f}, kLying)}},
      {"cherry",
       {sphere(0xb71c1c, {-0.22f, -0.2f, 0}, Vec3{0.45f}), sphere(0xb71c1c, {0.22f, -0.2f, 0}, Vec3{0.45f}),
        cube(0x33691e, {0, 0.2f, 0}, {0.06f, 0.55f, 0.06f})}},
      {"cupcake",
       {cylinder(0xf06292, {0, -0.2f, 0}, {0.8f, 0.5f, 0.8f}), sphere(0xfff3e0, {0, 0.15f, 0}, Vec3{0.75f}),
        sphere(0xc62828, {0, 0.5f, 0}, Vec3{0.2f})}},
      {"donut",
       {cylinder(0xa1887f, kCentre, {1.0f, 0.35f, 1.0f}), cylinder(0xff80ab, {0, 0.15f, 0}, {0.85f, 0.1f, 0.85f}),
        cylinder(0x4e342e, {0, 0.22f, 0}, {0.3f, 0.05f, 0.3f})}},
      {"cookie",
       {cylinder(0xd7a86e, kCentre, {1.0f, 0.25f, 1.0f}), sphere(0x3e2723, {0.2f, 0.15f, 0.1f}, Vec3{0.15f}),
        sphere(0x3e2723, {-0.2f, 0.15f, -0.15f}, Vec3{0.15f}), sphere(0x3e2723, {0, 0.15f, 0.25f}, Vec3{0.15f})}},
      {"icecream",
       {cone(0xffcc80, {0, -0.2f, 0}, {0.6f, 0.6f, 0.6f}, kFlip), sphere(0xf8bbd0, {0, 0.25f, 0}, Vec3{0.65f})}},
      {"candy",
       {sphere(0xec407a, kCentre, Vec3{0.55f}), cone(0xf8bbd0, {-0.4f, 0, 0}, {0.35f, 0.3f, 0.35f}, {0, 0, 90}),
        cone(0xf8bbd0, {0.4f, 0, 0}, {0.35f, 0.3f, 0.35f}, {0, 0, -90})}},
      {"lollipop",
       {cylinder(0xff1744, {0, 0.2f, 0}, {0.7f, 0.15f, 0.7f}, {90, 0, 0}),
        cylinder(0xfafafa, {0, -0.3f, 0}, {0.08f, 0.5f, 0.08f})}},
      {"beachball", {sphere(0x1e88e5, kCentre, Vec3{1.0f}), cylinder(0xffffff, kCentre, {1.02f, 0.25f, 1.02f})}},
      {"block", {cube(0xffca28, kCentre, Vec3{0.85f}), cube(0xe53935, {0, 0, 0.43f}, {0.5f, 0.5f, 0.02f})}},
      {"dice",
       {cube(0xfafafa, kCentre, Vec3{0.85f}), sphere(0x212121, {0, 0.43f, 0}, Vec3{0.15f}),
        sphere(0x212121, {0.43f, 0.15f, 0.15f}, Vec3{0.15f}), sphere(0x212121, {0.43f, -0.15f, -0.15f}, Vec3{0.15f})}},
      {"duck",
       {sphere(0xffeb3b, {0, -0.15f, 0}, {0.9f, 0.6f, 0.7f}), sphere(0xffeb3b, {0.25f, 0.25f, 0}, Vec3{0.45f}),
        cone(0xff6f00, {0.5f, 0.22f, 0}, {0.15f, 0.2f, 0.15f}, {0, 0, -90})}},
      {"fish",
       {capsule(0x29b6f6, kCentre, {0.5f, 0.45f, 0.35f}, kLying),
        cone(0x0277bd, {-0.45f, 0, 0}, {0.4f, 0.3f, 0.15f}, {0, 0, 90})}},
      {"bear",
       {sphere(0x8d6e63, {0, -0.1f, 0}, Vec3{0.75f}), sphere(0x8d6e63, {0, 0.3f, 0}, Vec3{0.5f}),
        sphere(0x5d4037, {-0.2f, 0.5f, 0}, Vec3{0.2f}), sphere(0x5d4037, {0.2f, 0.5f, 0}, Vec3{0.2f})}},
      {"car",
       {cube(0xd32f2f, {0, -0.05f, 0}, {1.0f, 0.35f, 0.55f}), cube(0xef9a9a, {0, 0.22f, 0}, {0.5f, 0.25f, 0.5f}),
        cylinder(0x212121, {-0.3f, -0.25f, 0.28f}, {0.3f, 0.08f, 0.3f}, {90, 0, 0}),
        cylinder(0x212121, {0.3f, -0.25f, 0.28f}, {0.3f, 0.08f, 0.3f}, {90, 0, 0})}},
      {"boat",
       {cube(0x795548, {0, -0.3f, 0}, {1.0f, 0.3f, 0.45f}), cube(0x5d4037, {0, 0.05f, 0}, {0.06f, 0.6f, 0.06f}),
        cone(0xffffff, {0.15f, 0.1f, 0}, {0.4f, 0.55f, 0.1f})}},
      {"rocket",
       {capsule(0xeceff1, {0, -0.1f, 0}, {0.4f, 0.4f, 0.4f}), cone(0xe53935, {0, 0.4f, 0}, {0.4f, 0.3f, 0.4f}),
        cube(0x1e88e5, {0, -0.4f, 0}, {0.7f, 0.15f, 0.15f})}},
      {"tree",
       {cone(0x2e7d32, {0, 0.1f, 0}, {0.9f, 0.8f, 0.9f}), cylinder(0x6d4c41, {0, -0.38f, 0}, {0.2f, 0.25f, 0.2f})}},
      {"mushroom",
       {sphere(0xe53935, {0, 0.15f, 0}, {1.0f, 0.5f, 1.0f}), cylinder(0xfff8e1, {0, -0.25f, 0}, {0.35f, 0.5f, 0.35f}),
        sphere(0xffffff, {0.2f, 0.35f, 0.1f}, Vec3{0.15f})}},
      {"flower",
       {sphere(0xffeb3b, kCentre, Vec3{0.35f}), sphere(0xf06292, {0.3f, 0, 0}, Vec3{0.35f}),
        sphere(0xf06292, {-0.3f, 0, 0}, Vec3{0.35f}), sphere(0xf06292, {0, 0, 0.3f}, Vec3{0.35f}),
        sphere(0xf06292, {0, 0, -0.3f}, Vec3{0.35f})}},
      {"house",
       {cube(0xfff9c4, {0, -0.15f, 0}, {0.75f, 0.6f, 0.75f}), cone(0xc62828, {0, 0.35f, 0}, {0.95f, 0.4f, 0.95f}),
        cube(0x6d4c41, {0, -0.25f, 0.38f}, {0.2f, 0.35f, 0.02f})}},
      {"hat",
       {cylinder(0x3949ab, {0, 0.05f, 0}, {0.6f, 0.6f, 0.6f}), cylinder(0x3949ab, {0, -0.25f, 0}, {1.0f, 0.06f, 1.0f}),
        cylinder(0xffd600, {0, -0.15f, 0}, {0.62f, 0.1f, 0.62f})}},
      {"cup", {cylinder(0x26a69a, kCentre, {0.7f, 0.8f, 0.7f}), cube(0x26a69a, {0.45f, 0, 0}, {0.15f, 0.4f, 0.1f})}},
      {"drum",
       {cylinder(0xe53935, kCentre, {0.95f, 0.6f, 0.95f}), cylinder(0xfafafa, {0, 0.31f, 0}, {0.95f, 0.04f, 0.95f}),
        cube(0xffd600, {0.25f, 0.45f, 0}, {0.06f, 0.4f, 0.06f}, {0, 0, 30})}},
      {"trumpet",
       {cone(0xffb300, {0.2f, 0, 0}, {0.6f, 0.5f, 0.6f}, {0, 0, 90}),
        cylinder(0xffb300, {-0.25f, 0, 0}, {0.15f, 0.5f, 0.15f}, kLying)}},
      {"pencil",
       {cylinder(0xffca28, kCentre, {0.3f, 0.7f, 0.3f}, kLying),
        cone(0xffe0b2, {0.45f, 0, 0}, {0.3f, 0.25f, 0.3f}, {0, 0, -90}),
        cylinder(0xf48fb1, {-0.4f, 0, 0}, {0.3f, 0.15f, 0.3f}, kLying)}},
      {"crayon",
       {cylinder(0x1e88e5, kCentre, {0.3f, 0.7f, 0.3f}, kLying),
        cone(0x1565c0, {0.45f, 0, 0}, {0.3f, 0.25f, 0.3f}, {0, 0, -90})}},
      {"egg", {sphere(0xfffde7, kCentre, {0.75f, 1.0f, 0.75f})}},
      {"cheese",
       {cube(0xffd54f, kCentre, {0.9f, 0.5f, 0.7f}), sphere(0xffa000, {0.2f, 0.26f, 0.1f}, Vec3{0.15f}),
        sphere(0xffa000, {-0.25f, 0.26f, -0.1f}, Vec3{0.12f})}},
      {"bell", {cone(0xfbc02d, {0, 0.05f, 0}, {0.9f, 0.8f, 0.9f}), sphere(0x795548, {0, -0.4f, 0}, Vec3{0.2f})}},
      {"sock",
       {capsule(0x8e24aa, {0, 0.1f, 0}, {0.4f, 0.4f, 0.4f}),
        capsule(0x8e24aa, {0.2f, -0.3f, 0}, {0.35f, 0.3f, 0.35f}, kLying),
        cylinder(0xfafafa, {0, 0.4f, 0}, {0.42f, 0.1f, 0.42f})}},
      {"kite",
       {cube(0x00acc1, kCentre, {0.7f, 0.7f, 0.05f}, {0, 0, 45}),
        cube(0xff7043, {0, -0.45f, 0}, {0.05f, 0.4f, 0.05f})}},
      {"crown",
       {cylinder(0xffc400, {0, -0.15f, 0}, {0.9f, 0.35f, 0.9f}), cone(0xffc400, {0.3f, 0.2f, 0}, {0.2f, 0.35f, 0.2f}),
        cone(0xffc400, {-0.3f, 0.2f, 0}, {0.2f, 0.35f, 0.2f}), sphere(0xe91e63, {0, -0.15f, 0.45f}, Vec3{0.15f})}},
  };
}
}  // namespace

const std::vector<ItemKind>& itemKinds() {
  // Built on the first call and never changed afterwards, so references to its entries stay valid
  // while the program runs.
  static const std::vector<ItemKind> kinds = makeKinds();
  return kinds;
}

// A kind outside the table, negative ones included (the cast makes them huge), throws
// std::out_of_range from at() before anything has been created.
eng::GameObject& buildItemModel(eng::GameObject& parent, int kind, bool active) {
  const ItemKind& k = itemKinds().at(static_cast<size_t>(kind));
  // Every instance of a part shares one material within its world (nothing
  // recolours a piece).
  struct Materials {
    // Indexed [kind][part], parallel to itemKinds() and each kind's parts.
    std::vector<std::vector<std::shared_ptr<eng::Material>>> list;
  };
  auto& materials = parent.world().context().get<Materials>().list;
  // Fills every kind at once, not just the one asked for, so that the lookup by kind below is
  // valid whichever kind is built first.
  if (materials.empty())
    for (const ItemKind& each : itemKinds()) {
      // This reference holds only until the next emplace_back may move the lists, so it is used
      // within this pass alone.
      auto& list = materials.emplace_back();
      // One material per part, even where colours repeat: grapes get four, three of them the same
      // purple. Merging equal colours would break the lookup by part index.
      for (const ItemPart& p : each.parts)
        list.push_back(std::make_shared<eng::Material>(each.name, eng::Color::rgb(p.color)));
    }

  // The bare kind name is what the correct checker compares with the name of a box's child 0, so
  // nothing may be added to it.
  eng::GameObject& model = parent.world().createObject(k.name, &parent);
  model.setActive(active);
  // Only the root is tagged, not the parts, so the checker's search for a bare spot on the floor
  // meets each piece once.
  model.setTag(kItemTag);
  auto& body = model.addComponent<eng::RigidBody>();
  body.mass = kPieceMass;
  body.sleepSpeed = kPieceSleepSpeed;
  body.sleepTurnSpeed = kPieceSleepTurnSpeed;
  body.sleepAfter = kPieceSleepAfter;
  // Every kind gets the same cube, whatever its drawn shape. The checker counts on it: a piece
  // lying flat has its centre at 0.09 / 2 = 0.045, below the height of 0.09 above which it is
  // taken to have lain on others.
  model.addComponent<eng::BoxCollider>().size = Vec3{kPieceSize};
  for (size_t i = 0; i < k.parts.size(); ++i) {
    const ItemPart& p = k.parts[i];
    eng::GameObject& shape = parent.world().createObject(k.name + "Part", &model);
    // The piece size goes into each part and not into the model's scale, so a model at scale 1 has
    // its full size, the value the checker bounces a returned piece back to. For the apple's stem,
    // the height 0.5 becomes 0.5 * 0.09 = 0.045 and the length 0.25 becomes 0.0225.
    shape.transform().setLocalPosition(p.position * kPieceSize);
    // Angles are in degrees and do not depend on the piece size, so they are passed on unscaled.
    shape.transform().setLocalEulerAngles(p.euler);
    shape.transform().setLocalScale(p.scale * kPieceSize);
    auto& renderer = shape.addComponent<eng::MeshRenderer>();
    renderer.mesh = p.mesh;
    // The renderer shares the cached material and does not copy it: changing its colour through
    // one piece would change that part on every piece of the kind in this world.
    renderer.materials = {materials[static_cast<size_t>(kind)][i]};
  }
  return model;
}

}  // namespace puzzle
