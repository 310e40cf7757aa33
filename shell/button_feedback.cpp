#include "shell/button_feedback.h"

#include <cmath>
#include <numbers>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"

namespace shell {

namespace {
constexpr float kPressClipSeconds = 0.06f;
constexpr float kRefusedClipSeconds = 0.45f;
constexpr float kShakeSwings = 3.0f;  // back-and-forth swings in one shake

void play(const eng::Ref<eng::AudioSource>& source) {
  if (eng::AudioSource* s = source.get()) s->play();
}
}  // namespace

void registerFeedbackSounds(eng::World& world) {
  eng::AudioClips& clips = eng::AudioClips::of(world);
  clips.add(ButtonFeedback::kPressClip, eng::Sound::Click, kPressClipSeconds);
  clips.add(ButtonFeedback::kRefusedClip, eng::Sound::No, kRefusedClipSeconds);
}

void ButtonFeedback::onStart() {
  clicked = join(eng::Button::OnClicked, [this](eng::GameObject* pressed) {
    if (pressed && pressed->getComponent<OwnPressSound>()) return;
    play(pressSource);
  });
  refused = join(OnPurchaseRefused, [this](eng::GameObject* pressed) {
    // The refusal comes within the press, after its click: the click never
    // reaches the speaker, the "no" alone says what happened.
    if (eng::AudioSource* click = pressSource.get()) click->stop();
    play(refusedSource);
    if (pressed) shake(*pressed);
  });
}

void ButtonFeedback::shake(eng::GameObject& o) {
  auto* rect = o.getComponent<eng::RectTransform>();
  if (!rect) return;
  // Must run before restX is read: otherwise a second refusal during a shake would take a
  // displaced x as the resting place.
  o.world().tweens().kill(o, true);  // a shake under way ends where it started
  const float restX = rect->anchoredPosition.x;
  const eng::Ref<eng::RectTransform> target(rect);
  // Both lambdas share this value, which has to outlive shake() because the tween runs on after it
  // returns.
  auto progress = std::make_shared<float>(0.0f);
  eng::tween::floatTo(
      o, [progress] { return *progress; },
      [progress, target, restX](float t) {
        *progress = t;
        eng::RectTransform* r = target.get();
        if (!r) return;
        // Swings that die away, ending exactly at rest.
        const float swing = std::sin(t * kShakeSwings * 2.0f * std::numbers::pi_v<float>) * (1.0f - t);
        // At t = 1/12 the sine peaks at 1 and the fade is 11/12, so the offset is about 12.8
        // pixels.
        r->anchoredPosition.x = restX + kShakePixels * swing;
      },
      1.0f, kShakeSeconds);
}

}  // namespace shell
