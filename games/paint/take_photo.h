// The photo button of the paint game, on the persistent HUD (the menu's
// "takePhotoButton", shown only in the paint scene). A press makes the
// button busy, 0.2 s later raises OnPhotoTaken (the paper tables take the
// photo), and 2 s after that makes it usable again and reports
// "PhotoButtonClickEvent" to analytics.
//
// During every table visit (OnGlobalCollisionEnter true) the button's image
// and the images of its children 0 and 1 are off, and so is its Button, so
// a hidden button cannot be pressed. Each time the button is shown (each
// visit to the paint scene) it starts visible: a visit that ended with the
// home button never raised its false.
//
// Lifetime: lives with the HUD across scene loads; listens only while shown.
#pragma once

#include "engine/scene/component.h"

namespace paint {

class TakePhoto : public eng::Component {
 public:
  static inline eng::Channel<> OnPhotoTaken{"TakePhoto.OnPhotoTaken"};
  static constexpr const char* kDesignEvent = "PhotoButtonClickEvent";
  static constexpr float kPhotoDelay = 0.2f;
  static constexpr float kBusySeconds = 2.0f;

  void CollisionEnter(bool isTrue);
  eng::Routine PhotoTake();

 protected:
  void onStart() override;
  void onEnable() override;
  void onDisable() override { visits.reset(); }

 private:
  eng::Subscription visits;
};

}  // namespace paint
