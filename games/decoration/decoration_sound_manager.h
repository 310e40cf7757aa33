// The decoration scene's two sounds: the buy button and a bought item
// finishing its pop-in. Only listens; it changes no game state. The buy
// button's press sounds once: its own sound here, not the HUD's click
// (shell::OwnPressSound), and for a press the coins do not reach, only the
// HUD's "no" (the refusal comes just before the press is announced).
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

namespace decoration {

class DecorationSoundManager : public eng::Component {
 public:
  eng::Ref<eng::AudioSource> audioSource;
  std::string buttonHitClip;
  std::string itemCreatedClip;

  void OnButtonClicked(int price);
  void OnItemCreatedSound();

 protected:
  void onStart() override;

 private:
  void play(const std::string& clip);
  eng::Subscription buttonPressed;
  eng::Subscription itemCreated;
  eng::Subscription refused;
  uint64_t refusedFrame = ~uint64_t{0};  // the frame of the last refused press
};

}  // namespace decoration
