// Keeps the character out of the close-ups: while the camera shows a
// table's or the paper's close-up (a visit, the photo) the character, who
// stands just below the camera there, is hidden, so its head never covers
// part of the table or the paper; it shows again as the camera glides back.
// Presentation only: it hears the visits' channel and the photo, and hides
// and shows the character's own parts (the children active when it hid
// them), which it always shows again, also when the scene goes mid-visit. A
// scene component.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component.h"

namespace paint {

class CloseUpView : public eng::Component {
 public:
  eng::ObjectRef character;
  float glideSeconds = 1.0f;  // the camera's glide into a close-up
  float photoSeconds = 2.0f;  // from the photo's press until its camera glides back

  bool hidesCharacter() const { return !hidden.empty(); }

 protected:
  void onStart() override;
  void onDisable() override { show(); }

 private:
  eng::Routine hideAfter(float seconds, uint64_t closeUp);
  eng::Routine showAfter(float seconds, uint64_t closeUp);
  void hide();
  void show();
  std::vector<eng::ObjectRef> hidden;
  uint64_t closeUps = 0;  // close-ups begun; a later one overrides an earlier one's timers
  std::vector<eng::Subscription> subscriptions;
};

}  // namespace paint
