/*
 * Describes one game as a constant row and hands it to the world's registries. install adds the
 * row to the game table, then registers the scene builder, the offer channel and the HUD builder;
 * both builders are passed on as functions, not called here.
 */
#include "games/sandbox/install.h"

#include "engine/render/camera.h"
#include "engine/ui/builder.h"
#include "shell/popup_video.h"
#include "shell/scenes.h"

namespace sandbox {

namespace {
constexpr shell::OfferRow kOffers[] = {
    {.type = "sandboxGold", .picture = 1, .label = "3X", .reward = &OnGoldVideoWatched},
};
// buildHud names its image with the same constant, so the row and the piece it refers to cannot
// drift apart.
constexpr const char* kAlsoShown[] = {kBoardName};

constexpr shell::GameRow kRow = {
    .name = "sandbox",
    .scene = kScene,
    .orientation = eng::Orientation::Portrait,
    .startButton = "StartButton6",
    .icon = "icon/star",
    .hud = {.keyObject = shell::Shown::show,
            .scoreObject = shell::Shown::show,
            .joystick = shell::Shown::hide,
            .alsoShown = kAlsoShown},
    .offers = kOffers,
};

void buildScene(eng::World& world) {
  eng::GameObject& cam = world.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<eng::Camera>();
  world.createObject("sandboxGround");
}

// The board starts inactive; the row lists it under alsoShown.
void buildHud(const shell::Hud& hud) {
  eng::ui::image(*hud.panel, kBoardName, eng::ui::kTop, {0, -300}, {300, 80}, eng::Color::rgb(0xffffff))
      .setActive(false);
}
}  // namespace

const shell::GameRow& row() { return kRow; }

void install(eng::World& world) {
  shell::GameTable::of(world).add(kRow);
  world.registerScene(kScene, buildScene);
  shell::PopupVideo::registerOfferChannel(world, &OnPopUpOpened);
  shell::HudExtensions::of(world).add("sandbox", buildHud);
}

}  // namespace sandbox
