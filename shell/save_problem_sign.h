// The sign that tells a parent the game cannot save right now (a full disk, a
// read-only save folder): a small picture in a corner of the HUD, shown while
// the store's writes do not reach the save file, and one line on standard
// error when it starts and when saving works again. The child plays on; the
// store keeps everything in memory, and this component asks it to try again
// every kRetrySeconds of real time, so progress reaches the file as soon as
// there is room.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace shell {

class SaveProblemSign : public eng::Component {
 public:
  static constexpr float kRetrySeconds = 2.0f;
  eng::ObjectRef sign;  // "saveProblemSign", the picture

 protected:
  void onStart() override;
  void onLateTick() override;

 private:
  void show(bool problem);
  float sinceRetry = 0.0f;
  bool told = false;
};

// Adds the sign (hidden) to the HUD panel and returns its object.
eng::GameObject& addSaveProblemSign(eng::GameObject& panel);

}  // namespace shell
