/*
 * Rocks the hint with an endless tween until the first touch kills the tween and deactivates the
 * object.
 */
#include "games/runner/runner_start_hint.h"

#include "control/swerve_input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"

namespace runner {

void RunnerStartHint::onStart() {
  const eng::Vec3 at = transform().localPosition();
  // Starting at +0.6 and tweening to -0.6 makes each leg 1.2 units long, centred on the position
  // the scene gave.
  transform().setLocalPosition(at + eng::Vec3{0.0f, 0.0f, kSwayDistance});
  eng::tween::localMoveTo(gameObject(), at - eng::Vec3{0.0f, 0.0f, kSwayDistance}, kSwaySeconds)
      .ease(eng::Ease::InOutSine)
      .loops(-1, eng::LoopType::Yoyo);
  inputDown = join(control::SwerveInput::OnInputDown, [this] {
    world().tweens().kill(gameObject());
    gameObject().setActive(false);
  });
}

void RunnerStartHint::onDisable() { inputDown.reset(); }

}  // namespace runner
