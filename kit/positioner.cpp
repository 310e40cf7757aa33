/*
 * Creates objects from templates and text labels at world positions, and restyles labels
 * afterwards. The template overloads all end in the one that takes three scale factors, and the
 * clickable ones then hand the callback to Clicker. A label is an object carrying a text component
 * and a TextStyle, returned as a MyText. Its methods look those parts up through weak references
 * on each call, so a vanished label is noticed before anything is written.
 */
#include "kit/positioner.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "kit/ui_input.h"

namespace kit {

eng::GameObject& Positioner::createFromTemplate(eng::GameObject* parent, const eng::ObjectTemplate& objectTemplate,
                                                float x, float y, float z, float size) {
  return createFromTemplate(parent, objectTemplate, x, y, z, size, size, size);
}

eng::GameObject& Positioner::createFromTemplate(eng::GameObject* parent, const eng::ObjectTemplate& objectTemplate,
                                                float x, float y, float z, float sizeX, float sizeY, float sizeZ) {
  // A child is created in its parent's world. Without a parent the current world is used, so one
  // must exist at that point.
  eng::World& world = parent ? parent->world() : *eng::World::current();
  eng::GameObject& o = objectTemplate.instantiate(world, {x, y, z}, parent);
  // Multiplying keeps the proportions the template came with: a template scale of {2, 1, 1} with a
  // size of 0.5 on each axis becomes {1, 0.5, 0.5}.
  o.transform().setLocalScale(o.transform().localScale() * eng::Vec3{sizeX, sizeY, sizeZ});
  return o;
}

eng::GameObject& Positioner::createFromTemplate(eng::GameObject* parent, const eng::ObjectTemplate& objectTemplate,
                                                float x, float y, float z, float size, ObjectAction onClick,
                                                int32_t parameter) {
  eng::GameObject& o = createFromTemplate(parent, objectTemplate, x, y, z, size);
  Clicker::setOnClick(o, std::move(onClick), parameter);
  return o;
}

eng::GameObject& Positioner::createFromTemplate(eng::GameObject* parent, const eng::ObjectTemplate& objectTemplate,
                                                float x, float y, float z, float sizeX, float sizeY, float sizeZ,
                                                ObjectAction onClick, int32_t parameter) {
  eng::GameObject& o = createFromTemplate(parent, objectTemplate, x, y, z, sizeX, sizeY, sizeZ);
  Clicker::setOnClick(o, std::move(onClick), parameter);
  return o;
}

void Positioner::setPosition(eng::GameObject& obj, float x, float y, float z) {
  obj.transform().setPosition({x, y, z});
}

MyText Positioner::text(eng::World& world, eng::GameObject* parent, const std::string& value, eng::Vec3 position,
                        eng::Vec2 size, eng::Vec3 rotation, float fontSize, eng::TextAlign align, eng::Color color,
                        bool wrapped) {
  eng::GameObject& o = world.createObject("text", parent);
  // Position and rotation are world values set once the parent is in place, so a moved or turned
  // parent does not shift the label.
  o.transform().setPosition(position);
  o.transform().setEulerAngles(rotation);
  auto& label = o.addComponent<eng::TextLabel>();
  label.text = value;
  label.fontSize = fontSize;
  label.color = color;
  auto& style = o.addComponent<TextStyle>();
  style.align = align;
  style.wrapped = wrapped;
  // The size travels only in the handle; neither component receives it. The text is therefore not
  // fitted to it until the caller runs checkSize().
  return MyText{&o, &label, size};
}

// Adds a TextStyle if the object has lost or never had one, so the setters need only handle the
// null that means the object is gone.
TextStyle* MyText::style() const {
  eng::GameObject* o = object.get();
  return o ? &o->getOrAddComponent<TextStyle>() : nullptr;
}

// Counts on the width growing in proportion to the font size: a rectangle 3 wide and a text 4 wide
// at font size 1 give 0.75. The font is never enlarged again, so a shorter text set later keeps
// the reduced size. A rectangle width of 0 or less means no limit.
void MyText::checkSize() {
  eng::TextLabel* label = text.get();
  if (!label || rect.x <= 0) return;
  const float preferred = label->preferredWidth();
  if (preferred > rect.x) label->fontSize *= rect.x / preferred;
}

void MyText::setOutline(float width, eng::Color color) {
  if (TextStyle* s = style()) {
    s->outline = true;
    s->outlineWidth = width;
    s->outlineColor = color;
  }
}

void MyText::disableOutline() {
  if (TextStyle* s = style()) s->outline = false;
}

void MyText::setUnderlaying(float offsetX, float offsetY, eng::Color color, float dilate, float softness) {
  if (TextStyle* s = style()) {
    s->underlay = true;
    s->underlayOffset = {offsetX, offsetY};
    s->underlayColor = color;
    s->underlayDilate = dilate;
    s->underlaySoftness = softness;
  }
}

void MyText::disableUnderlaying() {
  if (TextStyle* s = style()) s->underlay = false;
}

void MyText::setWrapped(bool wrapped) {
  if (TextStyle* s = style()) s->wrapped = wrapped;
}

}  // namespace kit
