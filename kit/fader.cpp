/*
 * Drives the alpha of an object's first material through a tween and calls back at the end. The
 * public fades store their callbacks and then go through begin, which starts the tween; each step
 * writes through setAlpha, which asks ownMeshColor for a material that belongs to this object
 * alone.
 */
#include "kit/fader.h"

#include <memory>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "kit/motion_drive.h"

namespace kit {

eng::Color* ownMeshColor(eng::GameObject& obj) {
  auto* renderer = obj.getComponent<eng::MeshRenderer>();
  if (!renderer || renderer->materials.empty() || !renderer->materials[0]) return nullptr;
  std::shared_ptr<eng::Material>& material = renderer->materials[0];
  // The copy replaces the entry in this renderer's own list, because material is a reference to
  // it. Other holders keep the old one.
  if (material.use_count() > 1) material = std::make_shared<eng::Material>(*material);
  return &material->color;
}

void Fader::begin(int32_t dir, float duration) {
  // Stops an earlier fade of this component, so that two tweens never write the alpha in turn.
  tween_.kill();
  direction = dir;
  fadeDelay = duration;
  const float from = dir > 0 ? 0.0f : 1.0f;
  const float to = dir > 0 ? 1.0f : 0.0f;
  if (eng::Color* c = ownMeshColor(gameObject())) color = *c;
  setAlpha(from);
  // Fading out at progress 0.25 gives 1 + (0 - 1) * 0.25 = 0.75. From progress 1 the end value is
  // used directly, free of rounding.
  tween_ = driveProgress(
      *this, duration,
      [this, from, to](float progress) { setAlpha(progress >= 1.0f ? to : from + (to - from) * progress); },
      [this] {
        direction = 0;
        destroy();
        // Both callbacks are copied first, so once the first one runs no member is read again,
        // whatever it does to this component.
        ObjectAction withObject = delegateAction;
        Action plain = noParameterDelegate;
        if (withObject) withObject(gameObject(), parameter);
        if (plain) plain();
      });
}

void Fader::fadeIn(float duration) { begin(1, duration); }
void Fader::fadeOut(float duration) { begin(-1, duration); }

void Fader::fadeIn(float duration, ObjectAction action, int32_t param) {
  delegateAction = std::move(action);
  parameter = param;
  begin(1, duration);
}

void Fader::fadeOut(float duration, ObjectAction action, int32_t param) {
  delegateAction = std::move(action);
  parameter = param;
  begin(-1, duration);
}

void Fader::setAlpha(float alpha) {
  color.a = alpha;
  if (eng::Color* c = ownMeshColor(gameObject())) {
    // Red, green and blue are read afresh on each step, so a colour change made during the fade is
    // kept.
    color = eng::Color{c->r, c->g, c->b, alpha};
    *c = color;
  }
}

void Fader::stop() {
  tween_.kill();
  direction = 0;
  destroy();
}

Fader& Fader::fadeIn(eng::GameObject& obj, float duration) {
  Fader& f = obj.addComponent<Fader>();
  f.fadeIn(duration);
  return f;
}

Fader& Fader::fadeOut(eng::GameObject& obj, float duration) {
  Fader& f = obj.addComponent<Fader>();
  f.fadeOut(duration);
  return f;
}

Fader& Fader::fadeIn(eng::GameObject& obj, float duration, ObjectAction action, int32_t parameter) {
  Fader& f = obj.addComponent<Fader>();
  f.fadeIn(duration, std::move(action), parameter);
  return f;
}

Fader& Fader::fadeOut(eng::GameObject& obj, float duration, ObjectAction action, int32_t parameter) {
  Fader& f = obj.addComponent<Fader>();
  f.fadeOut(duration, std::move(action), parameter);
  return f;
}

Fader& Fader::fadeIn(eng::GameObject& obj, float duration, Action action) {
  Fader& f = obj.addComponent<Fader>();
  // Has to be set before the fade begins, so that it is in place whenever the tween ends.
  f.noParameterDelegate = std::move(action);
  f.fadeIn(duration);
  return f;
}

Fader& Fader::fadeOut(eng::GameObject& obj, float duration, Action action) {
  Fader& f = obj.addComponent<Fader>();
  f.noParameterDelegate = std::move(action);
  f.fadeOut(duration);
  return f;
}

void Fader::setAlpha(eng::GameObject& obj, float alpha) {
  if (eng::Color* c = ownMeshColor(obj)) c->a = alpha;
}

bool Fader::isFading(const eng::GameObject& obj) { return obj.getComponent<Fader>() != nullptr; }

}  // namespace kit
