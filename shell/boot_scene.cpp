/*
 * Lays out the start-up scene as a camera, a logo, an update button and one object with both boot
 * components, tied together by the button reference that Init receives.
 */
#include "engine/render/camera.h"
#include "engine/ui/builder.h"
#include "shell/boot.h"
#include "shell/parents_corner.h"
#include "shell/scenes.h"

namespace shell {

namespace {
const eng::Color kBootSky = eng::Color::rgb(0x7fd3ff);
const eng::Color kUpdateGreen = eng::Color::rgb(0x4cd964);
}  // namespace

void buildBootScene(eng::World& world) {
  applySavedVolumes(world);  // the parents' volumes, from the first sound on
  eng::GameObject& cam = world.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<eng::Camera>().background = kBootSky;

  eng::GameObject& canvas = eng::ui::canvas(world, "Canvas_boot");
  eng::ui::image(canvas, "logo", eng::ui::kCenter, {0, 120}, {360, 360}, eng::Color::rgb(0xffd84a), "icon/logo");
  eng::GameObject& update =
      eng::ui::button(canvas, "updateButton", eng::ui::kCenter, {0, -200}, {320, 140}, kUpdateGreen, "icon/update");
  // Stays hidden unless Init finds an older install: with versionInt 3 and a remote appVersion of
  // 4 it is shown, with 4 and 4 the game moves on.
  update.setActive(false);

  eng::GameObject& boot = world.createObject("Boot");
  boot.addComponent<RemoteConfigScript>();
  boot.addComponent<Init>().updateButton = &update;
}

}  // namespace shell
