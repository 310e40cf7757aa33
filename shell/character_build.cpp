// The shared character: one object with the girl and the boy models, each
// with a clothing set (three slots of variants) and accessory holders (hand
// items, caps), made of primitives. The model is about 0.25 units tall; the
// menu and each mini-game scale it.
#include <array>

#include "engine/render/mesh_renderer.h"
#include "shell/accessories.h"
#include "shell/scenes.h"

namespace shell {

namespace {
using eng::Color;
using eng::GameObject;
using eng::Mesh;
using eng::Vec3;

// Length of the three clothing colour arrays and bound of the loop that reads them, so a larger
// number needs as many colours in each array.
constexpr int kVariantsPerSlot = 5;
constexpr int kAccessories = 6;

// Makes one coloured primitive under parent, with position and size in the parent's local space.
// The object is returned so that callers can go on to tilt or hide it.
GameObject& part(GameObject& parent, const std::string& name, Mesh mesh, Vec3 pos, Vec3 size, Color color) {
  GameObject& o = parent.world().createObject(name, &parent);
  o.transform().setLocalPosition(pos);
  o.transform().setLocalScale(size);
  auto& r = o.addComponent<eng::MeshRenderer>();
  r.mesh = mesh;
  r.setColor(color);
  return o;
}

const std::array<Color, kVariantsPerSlot> kTopColors = {
    Color::rgb(0xff7043), Color::rgb(0xab47bc), Color::rgb(0x29b6f6), Color::rgb(0x9ccc65), Color::rgb(0xffca28)};
const std::array<Color, kVariantsPerSlot> kBottomColors = {
    Color::rgb(0x5c6bc0), Color::rgb(0xec407a), Color::rgb(0x26a69a), Color::rgb(0x8d6e63), Color::rgb(0x7e57c2)};
const std::array<Color, kVariantsPerSlot> kShoeColors = {
    Color::rgb(0xd32f2f), Color::rgb(0x1976d2), Color::rgb(0xfbc02d), Color::rgb(0x388e3c), Color::rgb(0x5d4037)};
// Caps and hand items share this palette, but a hand item takes the colour two places further on:
// cap 0 gets entry 0 and hand item 0 gets entry 2, while hand item 4 wraps round to entry 0.
const std::array<Color, kAccessories> kAccessoryColors = {Color::rgb(0xffeb3b), Color::rgb(0xff5722),
                                                          Color::rgb(0x03a9f4), Color::rgb(0x8bc34a),
                                                          Color::rgb(0xe91e63), Color::rgb(0x9c27b0)};

// One cap on the head, as the shop's button draws it: a cap (a dome with a
// peak over the face), a tall hat (a high crown on a brim) or a beret (a
// flat round cap worn askew). The first part carries the cap's colour.
GameObject& buildCap(GameObject& caps, const std::string& name, CapKind kind, Color color) {
  // An empty holder for the cap's parts, so that the caller shows or hides the whole cap through
  // one object.
  GameObject& cap = caps.world().createObject(name, &caps);
  // Trim at 80% of each colour channel; alpha is set to 1 whatever the cap's own alpha is.
  const Color darker{color.r * 0.8f, color.g * 0.8f, color.b * 0.8f, 1.0f};
  switch (kind) {
    case CapKind::Cap:
      // The dome's top is at 0.238 + 0.0375 = 0.2755, above the long hair (0.258) and the short
      // hair (0.248), so neither pokes through.
      part(cap, name + "Dome", Mesh::Sphere, {0, 0.238f, -0.004f}, {0.112f, 0.075f, 0.112f}, color);
      part(cap, name + "Peak", Mesh::Box, {0, 0.232f, 0.058f}, {0.08f, 0.008f, 0.05f}, darker);
      break;
    case CapKind::TallHat:
      // A cylinder's y scale is half its height, so the crown runs from 0.252 to 0.328 and its
      // foot sits inside the brim, with no gap between them.
      part(cap, name + "Crown", Mesh::Cylinder, {0, 0.29f, -0.004f}, {0.082f, 0.038f, 0.082f}, color);
      part(cap, name + "Brim", Mesh::Cylinder, {0, 0.252f, -0.004f}, {0.13f, 0.004f, 0.13f}, darker);
      // Slightly wider than the crown (0.084 against 0.082), so the band shows outside it instead
      // of sharing its surface.
      part(cap, name + "Band", Mesh::Cylinder, {0, 0.262f, -0.004f}, {0.084f, 0.008f, 0.084f}, darker);
      break;
    case CapKind::Beret: {
      GameObject& beret =
          part(cap, name + "Beret", Mesh::Sphere, {0.01f, 0.252f, -0.006f}, {0.13f, 0.036f, 0.12f}, color);
      beret.transform().setLocalEulerAngles({0, 0, -12.0f});
      // Parented to the cap and not to the beret, so it inherits neither the beret's tilt nor its
      // flattened scale.
      part(cap, name + "Stalk", Mesh::Cylinder, {0.006f, 0.272f, -0.006f}, {0.008f, 0.008f, 0.008f}, darker);
      break;
    }
  }
  return cap;
}

// Builds one model: body, clothing set, caps and hand items. longHair also picks the shape of the
// bottoms, so it changes more than the hair. All clothes and accessories are left inactive; code
// that dresses the character has to switch them on.
void buildModel(GameObject& character, const std::string& who, Color skin, Color hair, bool longHair) {
  GameObject& model = character.world().createObject(who + "Character", &character);
  // Primitive sizes: a sphere of scale 1 is 1 across, a capsule or cylinder 2 tall.
  part(model, who + "Body", Mesh::Capsule, {0, 0.11f, 0}, {0.075f, 0.05f, 0.055f}, skin);
  part(model, who + "Head", Mesh::Sphere, {0, 0.195f, 0}, Vec3{0.105f}, skin);
  // Set back by 0.01 so that the face stays clear: the hair reaches forward to z 0.044, the head
  // to 0.0525.
  part(model, who + "Hair", Mesh::Sphere, {0, 0.213f, -0.01f}, {0.112f, longHair ? 0.09f : 0.07f, 0.108f}, hair);
  if (longHair) part(model, who + "Ponytail", Mesh::Sphere, {0, 0.175f, -0.055f}, {0.055f, 0.085f, 0.045f}, hair);
  part(model, who + "EyeL", Mesh::Sphere, {-0.019f, 0.198f, 0.048f}, Vec3{0.014f}, Color::rgb(0x263238));
  part(model, who + "EyeR", Mesh::Sphere, {0.019f, 0.198f, 0.048f}, Vec3{0.014f}, Color::rgb(0x263238));
  // The sign mirrors both place and tilt: -1 gives x -0.06 and -18 degrees, 1 gives x 0.06 and 18
  // degrees.
  for (int side : {-1, 1}) {
    GameObject& arm = part(model, who + (side < 0 ? "ArmL" : "ArmR"), Mesh::Capsule,
                           {0.06f * static_cast<float>(side), 0.105f, 0}, {0.024f, 0.045f, 0.024f}, skin);
    arm.transform().setLocalEulerAngles({0, 0, 18.0f * static_cast<float>(side)});
  }
  part(model, who + "Smile", Mesh::Box, {0, 0.177f, 0.05f}, {0.02f, 0.004f, 0.004f}, Color::rgb(0xc62828));

  // Clothing set: children 0-2 are the slots for clothing groups 1-3, then
  // two children that are not slots.
  GameObject& pack = character.world().createObject(who + "Pack", &model);
  // Child indices follow the order of creation, so these three must be made in this order and
  // before the legs.
  GameObject& tops = character.world().createObject(who + "Tops", &pack);
  GameObject& bottoms = character.world().createObject(who + "Bottoms", &pack);
  GameObject& shoes = character.world().createObject(who + "Shoes", &pack);
  // Variant v becomes child v of each slot, so the loop order is also the variant numbering.
  for (int v = 0; v < kVariantsPerSlot; ++v) {
    const std::string n = std::to_string(v);
    part(tops, who + "Top" + n, Mesh::Box, {0, 0.125f, 0}, {0.085f, 0.06f, 0.065f}, kTopColors[v]).setActive(false);
    // A cone for the long-haired model and a box for the other, each with its own height and size.
    part(bottoms, who + "Bottom" + n, longHair ? Mesh::Cone : Mesh::Box, {0, longHair ? 0.065f : 0.075f, 0},
         longHair ? Vec3{0.11f, 0.065f, 0.09f} : Vec3{0.08f, 0.05f, 0.062f}, kBottomColors[v])
        .setActive(false);
    // Both shoes hang under one holder, so a variant is a single child of its slot here too, as
    // with tops and bottoms.
    GameObject& pair = character.world().createObject(who + "Shoes" + n, &shoes);
    part(pair, who + "ShoeL" + n, Mesh::Box, {-0.02f, 0.008f, 0.008f}, {0.028f, 0.016f, 0.045f}, kShoeColors[v]);
    part(pair, who + "ShoeR" + n, Mesh::Box, {0.02f, 0.008f, 0.008f}, {0.028f, 0.016f, 0.045f}, kShoeColors[v]);
    pair.setActive(false);
  }
  // Made after the slots, so they take indices 3 and 4, and left active, so the legs show whatever
  // is worn.
  part(pack, who + "LegL", Mesh::Cylinder, {-0.02f, 0.03f, 0}, {0.022f, 0.03f, 0.022f}, skin);
  part(pack, who + "LegR", Mesh::Cylinder, {0.02f, 0.03f, 0}, {0.022f, 0.03f, 0.022f}, skin);

  // Caps and hand items hang on the model and not on the pack, which keeps the pack's slot indices
  // unchanged.
  GameObject& caps = character.world().createObject(who + "Caps", &model);
  GameObject& hands = character.world().createObject(who + "HandItems", &model);
  for (int i = 0; i < kAccessories; ++i) {
    const std::string n = std::to_string(i);
    buildCap(caps, who + "Cap" + n, capKindOf(static_cast<size_t>(i)), kAccessoryColors[i]).setActive(false);
    // Any kind other than Ball or Cube is drawn as a cone.
    const HandItemKind hand = handItemKindOf(static_cast<size_t>(i));
    part(hands, who + "HandItem" + n,
         hand == HandItemKind::Ball ? Mesh::Sphere : (hand == HandItemKind::Cube ? Mesh::Box : Mesh::Cone),
         {0.06f, 0.1f, 0.02f}, Vec3{0.035f}, kAccessoryColors[(i + 2) % kAccessories])
        .setActive(false);
  }
}
}  // namespace

// Builds both models under one character object and leaves the girl showing. The order of creation
// matters: girl is child 0, boy child 1, shadow child 2.
GameObject& buildCharacter(GameObject& root) {
  GameObject& character = root.world().createObject("kivora child_girl_boy_rr", &root);
  buildModel(character, "girl", Color::rgb(0xffcc80), Color::rgb(0x6d4c41), true);
  buildModel(character, "boy", Color::rgb(0xf5c08a), Color::rgb(0x3e2723), false);
  // Belongs to the character and not to a model, so it stays when the models are swapped. It is a
  // disc 0.002 thick, resting on y 0.
  part(character, "shadow", Mesh::Cylinder, {0, 0.001f, 0}, {0.12f, 0.001f, 0.12f}, Color::rgb(0x000000, 0.25f));
  // Hides the boy by index; a child created ahead of him would be hidden in his place.
  character.child(1)->setActive(false);
  return character;
}

}  // namespace shell
