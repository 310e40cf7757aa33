// The painted paper as a picture: what the photo keeps in the player's
// pictures folder (shell/parents_photos.h), drawn from the scene's data, so
// it is the same headless and in a window.
//
// The paper is the object handed over by PaperTable::OnPaperPhotographed: its
// child "sheet" is the white sheet (a box whose y and z sizes are the
// paper's), facing +x; the marks are the shown sprites of the objects tagged
// HandController::kMarkTag and of their children, drawn nearest-the-paper
// first. Seen from the front: +z to the right, +y up.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "shell/parents_photos.h"

namespace paint {

inline constexpr float kPaperPixelsPerUnit = 200.0f;

// The picture of the paper and its marks (an invalid image when the paper has no "sheet").
shell::PhotoImage paperPicture(eng::GameObject& paper, float pixelsPerUnit = kPaperPixelsPerUnit);

// On the paper: at each photo, keeps its picture (shell::keepPhoto).
class PaperKeeper : public eng::Component {
 protected:
  void onEnable() override;
  void onDisable() override { subscription = {}; }

 private:
  eng::Subscription subscription;
};

}  // namespace paint
