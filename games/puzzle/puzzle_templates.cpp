#include "games/puzzle/puzzle_templates.h"

#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "games/puzzle/item_kinds.h"

namespace puzzle {

namespace {
using eng::GameObject;
using eng::Vec3;

const eng::Color kTrayColor = eng::Color::rgb(0xffb74d);
const eng::Color kRimColor = eng::Color::rgb(0xff8a65);
const eng::Color kPostColor = eng::Color::rgb(0x8d6e63);
constexpr float kFloorThickness = 0.03f;
constexpr float kRimThickness = 0.04f;
constexpr Vec3 kSignFacing{0.0f, 90.0f, 0.0f};  // undoes the row's -90 degrees

// A static block of the box: a mesh and a collider of the same size.
void block(GameObject& parent, const char* name, Vec3 centre, Vec3 size, eng::Color color) {
  GameObject& o = parent.world().createObject(name, &parent);
  o.transform().setLocalPosition(centre);
  o.transform().setLocalScale(size);
  o.addComponent<eng::MeshRenderer>().setColor(color);
  o.addComponent<eng::BoxCollider>();
}

void buildBox(GameObject& root) {
  root.setTag(kBoxTag);
  GameObject& label = root.world().createObject("boxLabel", &root);
  GameObject& holder = root.world().createObject("kindHolder", &label);
  holder.transform().setLocalPosition({kSignBack, kSignHeight, 0.0f});
  holder.transform().setLocalScale(Vec3{kShownModelScale});
  // Turned back against the row's turn, so the sign shows each kind as the
  // heap shows its pieces, from the front (a banana from the side, not end on).
  holder.transform().setLocalEulerAngles(kSignFacing);
  for (int kind = 0; kind < static_cast<int>(itemKinds().size()); ++kind) {
    // The picture is drawn larger than its body: its collider (and so the
    // heap's fall past it) stays as it was, its foot stays where it stood.
    GameObject& model = buildItemModel(holder, kind, false);
    for (GameObject* part : model.children()) {
      eng::Transform& t = part->transform();
      t.setLocalPosition(t.localPosition() * kSignPictureGrowth +
                         Vec3{0, (kSignPictureGrowth - 1.0f) * kPieceSize * 0.5f, 0});
      t.setLocalScale(t.localScale() * kSignPictureGrowth);
    }
  }

  const float outer = kTrayHalfWidth + kRimThickness;
  const float rimY = kTrayRimHeight * 0.5f;
  const float rimOffset = kTrayHalfWidth + kRimThickness * 0.5f;
  block(label, "trayFloor", {0, kFloorThickness * 0.5f, 0}, {2 * outer, kFloorThickness, 2 * outer}, kTrayColor);
  block(label, "trayRimBack", {rimOffset, rimY, 0}, {kRimThickness, kTrayRimHeight, 2 * outer}, kRimColor);
  block(label, "trayRimFront", {-rimOffset, rimY, 0}, {kRimThickness, kTrayRimHeight, 2 * outer}, kRimColor);
  block(label, "trayRimLeft", {0, rimY, rimOffset}, {2 * outer, kTrayRimHeight, kRimThickness}, kRimColor);
  block(label, "trayRimRight", {0, rimY, -rimOffset}, {2 * outer, kTrayRimHeight, kRimThickness}, kRimColor);
  GameObject& post = root.world().createObject("signPost", &label);
  post.transform().setLocalPosition({kSignBack, kSignHeight * 0.5f, 0});
  post.transform().setLocalScale({0.03f, kSignHeight, 0.03f});
  post.addComponent<eng::MeshRenderer>().setColor(kPostColor);
}

void buildPiece(GameObject& root) {
  for (int kind = 0; kind < static_cast<int>(itemKinds().size()); ++kind) buildItemModel(root, kind, false);
}
}  // namespace

ObjectTemplate boxTemplate() { return ObjectTemplate{"box", buildBox}; }
ObjectTemplate pieceTemplate() { return ObjectTemplate{"piece", buildPiece}; }

}  // namespace puzzle
