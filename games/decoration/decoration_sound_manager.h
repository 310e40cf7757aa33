// The decoration scene's two sounds: the buy button (pressed with enough coins
// or not) and a bought item finishing its pop-in. Only listens; it changes no
// game state.
#pragma once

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
};

}  // namespace decoration
