// Fades the alpha of a scene object's mesh colour (material 0 of its
// MeshRenderer) in or out at a constant rate, then calls back and removes
// itself.
//
//   kit::Fader::fadeOut(ghost, 2.0f, [] { ... });
//
// A fade starts from exactly 0 (in) or 1 (out), applied at once, and ends at
// exactly 1 or 0 (kit/alpha_fade.h, shared with UIFader). It runs on an
// engine tween like the other kit motions (kit/mover.h has the lifetime rules). The fade changes the object's own
// material: a material shared with other objects (a template's) is copied
// first, so fading one object never fades the others. An object without a
// mesh renderer has nothing to fade: the fade ends on its first frame and
// still calls back, so a sequence waiting on it carries on.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "kit/alpha_fade.h"

namespace eng {
class MeshRenderer;
}

namespace kit {

class Fader : public AlphaFade {
 public:
  eng::Color color;  // the material colour with the running alpha

  using AlphaFade::fadeIn;
  using AlphaFade::fadeOut;
  void setAlpha(float alpha) override;

  // Each adds a new Fader to `obj`.
  static Fader& fadeIn(eng::GameObject& obj, float duration);
  static Fader& fadeOut(eng::GameObject& obj, float duration);
  static Fader& fadeIn(eng::GameObject& obj, float duration, ObjectAction action, int32_t parameter);
  static Fader& fadeOut(eng::GameObject& obj, float duration, ObjectAction action, int32_t parameter);
  static Fader& fadeIn(eng::GameObject& obj, float duration, Action action);
  static Fader& fadeOut(eng::GameObject& obj, float duration, Action action);
  // Sets the alpha of the object's mesh colour at once; no component is added.
  static void setAlpha(eng::GameObject& obj, float alpha);
  // True while the object carries a Fader.
  static bool isFading(const eng::GameObject& obj);

 protected:
  void prepareFade() override;
};

// The object's mesh colour, made the object's own (a shared material is
// copied first); nullptr when it has no mesh renderer with a material.
eng::Color* ownMeshColor(eng::GameObject& obj);

}  // namespace kit
