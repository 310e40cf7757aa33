/*
 * Runs each fade as one tween that maps progress onto alpha. The entry points store their
 * callbacks in the fields and then go through begin, whose end step reads them back.
 */
#include "kit/alpha_fade.h"

#include "kit/motion_drive.h"

namespace kit {

void AlphaFade::begin(int32_t dir, float duration) {
  tween_.kill();
  direction = dir;
  fadeDelay = duration;
  prepareFade();
  const float from = dir > 0 ? 0.0f : 1.0f;
  const float to = dir > 0 ? 1.0f : 0.0f;
  setAlpha(from);
  // Fading out, p = 0.25 gives 1 + (0 - 1) * 0.25 = 0.75; from p = 1 on, the target itself is set,
  // so rounding cannot leave the alpha just short of it.
  tween_ = driveProgress(
      *this, duration, [this, from, to](float p) { setAlpha(p >= 1.0f ? to : from + (to - from) * p); },
      [this] {
        direction = 0;
        destroy();
        // Copies: a callback may start another fade on this object.
        ObjectAction withObject = delegateAction;
        Action plain = noParameterDelegate;
        if (withObject) withObject(gameObject(), parameter);
        if (plain) plain();
      });
}

void AlphaFade::start(int32_t dir, float duration, ObjectAction action, int32_t param, Action plain) {
  delegateAction = std::move(action);
  parameter = param;
  noParameterDelegate = std::move(plain);
  begin(dir, duration);
}

// Callbacks already stored in the fields stay in place and run at the end of this fade.
void AlphaFade::fadeIn(float duration) { begin(1, duration); }
void AlphaFade::fadeOut(float duration) { begin(-1, duration); }

void AlphaFade::fadeIn(float duration, ObjectAction action, int32_t param) {
  delegateAction = std::move(action);
  parameter = param;
  begin(1, duration);
}

void AlphaFade::fadeOut(float duration, ObjectAction action, int32_t param) {
  delegateAction = std::move(action);
  parameter = param;
  begin(-1, duration);
}

// The tween is killed before its end step, so no callback runs.
void AlphaFade::stop() {
  tween_.kill();
  direction = 0;
  destroy();
}

}  // namespace kit
