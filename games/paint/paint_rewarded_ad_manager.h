// The candy offer of the paint scene. Every piece of work put on the paper
// (OnPaperProcess) counts one candy; the photo's offer ("candy", labelled
// "2X") pays them: watching the video pays twice the count, closing the popup
// pays it once. Closing any other popup of the scene (a pot, can or sticker
// unlock offer) pays the count once as well, so an offer holds only what was
// done since the last payment. Either way the popup is hidden and the count
// starts again at 0.
//
// Lives on the character for one stay in the paint scene (the set-up adds it,
// the home button strips it); the count is not saved.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component.h"

namespace paint {

class PaintRewardedAdManager : public eng::Component {
 public:
  static constexpr int32_t kVideoMultiplier = 2;

  eng::ObjectRef adPopUp;  // child 8 of "Panel"
  int32_t totalCandy = 0;  // pieces of work since the last candy payment

  void OnPaperProcess();
  void OnCandyVideoWatched();
  void OnPopupClosed();

 protected:
  void onStart() override;

 private:
  void pay(int32_t candies);
  std::vector<eng::Subscription> subscriptions;  // held until destroyed
};

}  // namespace paint
