// The menu's purchase sound: plays on every accepted press in the clothes
// shop (OnItemBuy of UICharacterManager), joined when the scene starts.
#pragma once

#include <string>

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

namespace shell {

class MainMenuSoundManager : public eng::Component {
 public:
  static constexpr const char* kPurchaseClip = "purchase";

  eng::Ref<eng::AudioSource> audioSource;
  std::string purchaseClip = kPurchaseClip;
  float purchaseDelay = 0.0f;  // game seconds from the press to the sound

 protected:
  void onStart() override;

 private:
  void PlaySound(const std::string& clip, float delay);
  eng::Routine PlayLater(std::string clip, float delay);
  eng::Subscription itemBuy;
};

}  // namespace shell
