// Feedback a child gets from buttons, wherever they are: every accepted press
// of any button sounds (a short click on the HUD's own audio source); a
// press that is refused for want of coins shakes the pressed item and plays
// a soft "no". Lives on the persistent root, so it serves every scene; it
// only listens (Button::OnClicked, OnPurchaseRefused) and changes no game
// state.
//
// One sound per press: a button whose game answers its press with a sound
// of its own carries OwnPressSound and does not click as well, and a refused
// press says only its "no" (its click is cut off before it is heard; the
// game's own sound for the press gives way to it too).
#pragma once

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

namespace shell {

class ButtonFeedback : public eng::Component {
 public:
  static constexpr const char* kPressClip = "button_press";
  static constexpr const char* kRefusedClip = "purchase_refused";
  static constexpr float kShakeSeconds = 0.45f;
  static constexpr float kShakePixels = 14.0f;

  // Raised by whatever sells something with the object the child pressed
  // (an item button, a buy button) when the coins do not reach the price.
  static inline eng::Channel<eng::GameObject*> OnPurchaseRefused{"ButtonFeedback.OnPurchaseRefused"};

  eng::Ref<eng::AudioSource> pressSource;    // the press click
  eng::Ref<eng::AudioSource> refusedSource;  // the soft "no"

  // Shakes a UI object sideways about where it stands (a second shake first
  // puts it back, so shakes never walk it away).
  static void shake(eng::GameObject& o);

 protected:
  void onStart() override;

 private:
  eng::Subscription clicked, refused;
};

// Marks a button whose press its game answers with its own sound (the
// shop's items, the decoration's buy button): the press does not click.
class OwnPressSound : public eng::Component {};

// Registers the feedback sounds of a world (at install time).
void registerFeedbackSounds(eng::World& world);

}  // namespace shell
