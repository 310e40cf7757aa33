/*
 * Assembles UI objects by layering components: canvas(), fill() and node() create an object with
 * its RectTransform, image() and text() build on node(), and button() builds on image(). Each
 * returns a reference to the new object, so a caller can nest children under it or adjust its
 * components.
 */
#include "engine/ui/builder.h"

#include "engine/scene/world.h"

namespace eng::ui {

GameObject& canvas(World& world, const std::string& name, int sortOrder, GameObject* parent) {
  GameObject& o = world.createObject(name, parent);
  o.addComponent<Canvas>().sortOrder = sortOrder;
  // Children measure themselves against the parent's RectTransform, so the canvas needs one too;
  // stretched and without a parent, it covers the screen.
  o.addComponent<RectTransform>().stretch();
  return o;
}

GameObject& fill(GameObject& parent, const std::string& name) {
  GameObject& o = parent.world().createObject(name, &parent);
  o.addComponent<RectTransform>().stretch();
  return o;
}

GameObject& node(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject& o = parent.world().createObject(name, &parent);
  o.addComponent<RectTransform>().place(anchor, pos, size);
  return o;
}

GameObject& image(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
                  const std::string& sprite) {
  GameObject& o = node(parent, name, anchor, pos, size);
  auto& img = o.addComponent<Image>();
  img.color = color;
  img.sprite = sprite;
  return o;
}

GameObject& text(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                 const std::string& value, float fontSize, Color color) {
  GameObject& o = node(parent, name, anchor, pos, size);
  auto& t = o.addComponent<Text>();
  t.text = value;
  t.fontSize = fontSize;
  t.color = color;
  return o;
}

GameObject& button(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
                   const std::string& sprite) {
  GameObject& o = image(parent, name, anchor, pos, size, color, sprite);
  // The Image from image() stays a raycast target, so it stops presses from reaching what lies
  // below.
  o.addComponent<Button>();
  return o;
}

}  // namespace eng::ui
