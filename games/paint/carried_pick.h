// Shows what the character carries to the paper: a bubble over its head
// with the pick in it, a paint splat or a spray cloud in the picked colour,
// or the picked sticker. It shows from the moment the pick is carried
// (TableSelectionData::isPlayerFull) until it is put on the paper, and
// hides during visits (the close-ups show the hand). Presentation only: it
// hears the tables' pick channels and reads the choice record, changing
// nothing. A scene component; it follows the character every late tick.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace paint {

class CarriedPick : public eng::Component {
 public:
  static constexpr const char* kPaintPicture = "paint/splat";
  static constexpr const char* kSprayPicture = "paint/spray";

  eng::ObjectRef carrier;  // the character
  eng::ObjectRef bubble;   // the bubble (a plate sprite), shown over the carrier
  eng::ObjectRef picture;  // the bubble's picture of the pick (a sprite)
  float height = 5.0f;     // the bubble's middle over the carrier's feet, world units

  // What the bubble would show: the picture's sprite name and colour.
  const std::string& carried() const { return sprite; }

 protected:
  void onStart() override;
  void onLateTick() override;

 private:
  void picked(const std::string& pictureName, eng::Color color);
  std::string sprite;
  eng::Color tint;
  bool visiting = false;
  std::vector<eng::Subscription> subscriptions;
};

}  // namespace paint
