/*
 * Decorates the menu's photo button and gives it its behaviour, doing nothing when the panel or
 * the button is absent.
 */
#include "games/paint/paint_hud.h"

#include "engine/scene/game_object.h"
#include "engine/ui/builder.h"
#include "engine/ui/ui.h"
#include "games/paint/take_photo.h"
#include "shell/palette.h"

namespace paint {

namespace {
constexpr const char* kPhotoButton = "takePhotoButton";
constexpr eng::Vec2 kBadgeSize{58, 58};

void badge(eng::GameObject& button, const char* name, eng::Vec2 anchor, eng::Vec2 position, const char* sprite) {
  eng::GameObject& o = eng::ui::image(button, name, anchor, position, kBadgeSize, shell::palette::kWhite, sprite);
  // The badge takes no raycasts, so a tap on it is not caught before the button.
  o.getComponent<eng::Image>()->raycastTarget = false;
}
}  // namespace

void buildPaintHud(const shell::Hud& hud) {
  if (!hud.panel) return;
  eng::GameObject* photo = hud.panel->findChild(kPhotoButton);
  // TakePhoto marks a finished button, so a repeated call adds no second pair of badges.
  if (!photo || photo->getComponent<TakePhoto>()) return;
  badge(*photo, "photoBolt", eng::ui::kTopRight, {-12, -12}, "paint/flash");  // child 0
  badge(*photo, "photoCoin", eng::ui::kBottomLeft, {14, 14}, "icon/coin");    // child 1
  photo->addComponent<TakePhoto>();
}

}  // namespace paint
