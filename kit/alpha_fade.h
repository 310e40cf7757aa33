// The one implementation of the kit's alpha fades, shared by Fader (the
// alpha of a scene object's mesh colour, kit/fader.h) and UIFader (the alpha
// of a UI element's canvas group, kit/ui_motion.h): a fade in or out at a
// constant rate from exactly 0 or 1, applied at once, to exactly 1 or 0,
// then the callbacks, and the component removes itself. What is faded is
// the subclass's: it sets the alpha (setAlpha) and may get ready first
// (prepareFade). The lifetime rules are those of every kit motion
// (kit/mover.h): nothing is called once the component or its object is gone.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "kit/mover.h"

namespace kit {

class AlphaFade : public eng::Component {
 public:
  float fadeDelay = 0;    // the duration, seconds
  int32_t direction = 0;  // 1 fading in, -1 fading out, 0 idle
  ObjectAction delegateAction;
  Action noParameterDelegate;
  int32_t parameter = 0;

  void fadeIn(float duration);
  void fadeOut(float duration);
  void fadeIn(float duration, ObjectAction action, int32_t parameter);
  void fadeOut(float duration, ObjectAction action, int32_t parameter);
  // Sets the alpha at once (a running fade goes on from there next frame).
  virtual void setAlpha(float alpha) = 0;
  // Removes the component at once, leaving the alpha where it is.
  void stop();

 protected:
  // Called as a fade begins, before its first alpha is set.
  virtual void prepareFade() {}
  void onDestroy() override { tween_.kill(); }

  // Adds a T to `obj` and starts it fading (the static makers of both
  // fades): the arguments are those of start.
  template <class T, class... Args>
  static T& add(eng::GameObject& obj, Args&&... args) {
    T& fade = obj.addComponent<T>();
    fade.start(std::forward<Args>(args)...);
    return fade;
  }

 private:
  void start(int32_t direction, float duration, ObjectAction action = {}, int32_t parameter = 0, Action plain = {});
  void begin(int32_t direction, float duration);
  eng::Tween tween_;
};

}  // namespace kit
