// Self-removing motions of UI elements: UIMover (pixel position, carried
// along by a moving parent), UIShaker (a back-and-forth shake), UISwinger (an
// endless sway), UIRotater (a wobble or a single turn about the screen's z)
// and UIFader (the alpha of the element's canvas group).
//
//   kit::UIMover::startMove(panel, 100, 300, 0.4f, {}, 0);  // top-left to kit (100, 300)
//   kit::UIShaker::shake(wrongAnswer, 10, 0, 0.1f, 3, {}, 0);
//
// The same rules as the scene-object motions (kit/mover.h): one component per
// motion, driven by engine tweens, calling back at the end and removing
// itself; nothing is called once the component or its object is destroyed;
// a duration of 0 or less ends on the first frame; a curve is kept by
// reference and must outlive the motion.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "kit/alpha_fade.h"
#include "kit/interpolation.h"
#include "kit/mover.h"

namespace eng {
class CanvasGroup;
}

namespace kit {

class UIMover : public eng::Component {
 public:
  float xDiff = 0, yDiff = 0;
  float moveTime = 0;
  float currentTime = 0;
  float startX = 0, startY = 0;              // pixels
  float parentStartX = 0, parentStartY = 0;  // the parent's pixel position at the start
  ObjectAction deletageAction;
  int32_t parameter = 0;
  const InterpolationMain* interpolation = &Interpolation::linear();

  // To the pixel position (toX, toY), from where the element is now.
  void startMove(float toX, float toY, float duration);
  void startMove(float toX, float toY, float duration, ObjectAction action, int32_t parameter);

  // Pixel targets; each adds a new UIMover.
  static UIMover& startMoveNonScaled(eng::GameObject& obj, float toX, float toY, float duration);
  static UIMover& startMoveNonScaled(eng::GameObject& obj, float toX, float toY, float duration, ObjectAction action,
                                     int32_t parameter);
  static UIMover& startMoveNonScaled(eng::GameObject& obj, float toX, float toY, float duration, ObjectAction action,
                                     int32_t parameter, const InterpolationMain& interpolation);
  // Kit targets: the element's top-left corner to kit (toX, toY).
  static UIMover& startMove(eng::GameObject& obj, float toX, float toY, float duration, ObjectAction action,
                            int32_t parameter);
  static UIMover& startMove(eng::GameObject& obj, float toX, float toY, float duration, ObjectAction action,
                            int32_t parameter, const InterpolationMain& interpolation);
  // By kit (byX, byY) from where it is (kit y grows downwards).
  static UIMover& startMoveBy(eng::GameObject& obj, float byX, float byY, float duration, ObjectAction action,
                              int32_t parameter);

  // Leaves the element where it is, calls nothing and removes the component.
  void stopMove();

 protected:
  void onDestroy() override { tween_.kill(); }

 private:
  eng::Tween tween_;
};

class UIShaker : public eng::Component {
 public:
  float startX = 0, startY = 0;
  float duration = 0;
  float shakeX = 0, shakeY = 0;  // pixels
  int32_t times = 1;
  int32_t direction = 0;
  int32_t parameter = 0;
  ObjectAction delegateAction;
  const InterpolationMain* interpolation = &Interpolation::linear();
  eng::Ref<UIMover> leg;

  // T = times (at least 1), d = duration, s = the amplitude (kit units: of W
  // and of H): to start - s over d/2, then T - 1 legs of d to start + s,
  // start - s, ... alternately, then back to start over d/2 and call back.
  // T·d in all.
  static UIShaker& shake(eng::GameObject& obj, float shakeX, float shakeY, float duration, int32_t times,
                         ObjectAction action, int32_t parameter);
  static UIShaker& shake(eng::GameObject& obj, float shakeX, float shakeY, float duration, int32_t times,
                         ObjectAction action, int32_t parameter, const InterpolationMain& interpolation);

 protected:
  void onDestroy() override;

 private:
  void next();
  int legsDone_ = 0;
};

class UISwinger : public eng::Component {
 public:
  float startX = 0, startY = 0;
  float duration = 0;
  float shakeX = 0, shakeY = 0;  // pixels
  int32_t direction = 0;
  int32_t nextState = 0;
  eng::Ref<UIMover> leg;

  // First to start + s over `duration` (sine out), then legs of duration / 2:
  // the start (sine in), start - s (sine out), the start, start + s, ... for
  // ever. Amplitudes in kit units. Stop it with stop() or by destroying it.
  static UISwinger& swing(eng::GameObject& obj, float shakeX, float shakeY, float duration);
  void stop();

 protected:
  void onDestroy() override;

 private:
  void legEnded();
};

class UIRotater : public eng::Component {
 public:
  int32_t times = 0;
  float duration = 0;
  float angle = 0;
  int32_t direction = 0;
  float currentAngle = 0;
  float targetAngle = 0;
  bool once = false;

  // A wobble: from 0 degrees to -angle, +angle, ... (`times` full swings),
  // then back to 0, at angle/duration degrees per second.
  static UIRotater& rotate(eng::GameObject& obj, int32_t times, float angle, float duration);
  // A single turn from the current z angle by `angle` over `duration`.
  static UIRotater& rotate(eng::GameObject& obj, float angle, float duration);

 protected:
  void onDestroy() override { tween_.kill(); }

 private:
  void wobbleLeg();
  void setAngle(float degrees);
  int swings_ = 0;
  eng::Tween tween_;
};

// The alpha fade of kit/alpha_fade.h on the element's canvas group (added
// when missing).
class UIFader : public AlphaFade {
 public:
  eng::Ref<eng::CanvasGroup> group;

  using AlphaFade::fadeIn;
  using AlphaFade::fadeOut;
  void setAlpha(float alpha) override;

  static UIFader& fadeIn(eng::GameObject& obj, float duration);
  static UIFader& fadeOut(eng::GameObject& obj, float duration);
  static UIFader& fadeIn(eng::GameObject& obj, float duration, ObjectAction action, int32_t parameter);
  static UIFader& fadeOut(eng::GameObject& obj, float duration, ObjectAction action, int32_t parameter);
  static UIFader& fadeIn(eng::GameObject& obj, float duration, Action action);
  static UIFader& fadeOut(eng::GameObject& obj, float duration, Action action);
  // Sets the canvas group's alpha at once (adding the group if missing); no
  // component is added.
  static void setAlpha(eng::GameObject& obj, float alpha);
  static bool isFading(const eng::GameObject& obj);

 protected:
  void prepareFade() override;
};

}  // namespace kit
