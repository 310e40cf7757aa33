/*
 * Applies the shared alpha fade to the colour of an object's first material. Reads and writes go
 * through ownMeshColor, and the static makers differ only in the direction and callbacks they pass
 * to add.
 */
#include "kit/fader.h"

#include <memory>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"

namespace kit {

// A use count above 1 means someone else holds the material, so the renderer gets a copy; later
// calls find a count of 1 and copy nothing. The pointer leads into that material, so fetch it anew
// rather than keep it.
eng::Color* ownMeshColor(eng::GameObject& obj) {
  auto* renderer = obj.getComponent<eng::MeshRenderer>();
  if (!renderer || renderer->materials.empty() || !renderer->materials[0]) return nullptr;
  std::shared_ptr<eng::Material>& material = renderer->materials[0];
  if (material.use_count() > 1) material = std::make_shared<eng::Material>(*material);
  return &material->color;
}

void Fader::prepareFade() {
  if (eng::Color* c = ownMeshColor(gameObject())) color = *c;
}

// Red, green and blue are read back from the material at each step, so a tint changed during the
// fade survives. Without a mesh colour only the field's alpha moves.
void Fader::setAlpha(float alpha) {
  color.a = alpha;
  if (eng::Color* c = ownMeshColor(gameObject())) {
    color = eng::Color{c->r, c->g, c->b, alpha};
    *c = color;
  }
}

Fader& Fader::fadeIn(eng::GameObject& obj, float duration) { return add<Fader>(obj, 1, duration); }
Fader& Fader::fadeOut(eng::GameObject& obj, float duration) { return add<Fader>(obj, -1, duration); }

Fader& Fader::fadeIn(eng::GameObject& obj, float duration, ObjectAction action, int32_t parameter) {
  return add<Fader>(obj, 1, duration, std::move(action), parameter);
}

Fader& Fader::fadeOut(eng::GameObject& obj, float duration, ObjectAction action, int32_t parameter) {
  return add<Fader>(obj, -1, duration, std::move(action), parameter);
}

Fader& Fader::fadeIn(eng::GameObject& obj, float duration, Action action) {
  return add<Fader>(obj, 1, duration, ObjectAction{}, 0, std::move(action));
}

Fader& Fader::fadeOut(eng::GameObject& obj, float duration, Action action) {
  return add<Fader>(obj, -1, duration, ObjectAction{}, 0, std::move(action));
}

// A Fader running on the object overwrites this alpha at its next step.
void Fader::setAlpha(eng::GameObject& obj, float alpha) {
  if (eng::Color* c = ownMeshColor(obj)) c->a = alpha;
}

bool Fader::isFading(const eng::GameObject& obj) { return obj.getComponent<Fader>() != nullptr; }

}  // namespace kit
