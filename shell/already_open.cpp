#include "shell/already_open.h"

#include "engine/render/camera.h"
#include "engine/render/pictures.h"
#include "engine/ui/builder.h"
#include "engine/ui/ui.h"
#include "shell/palette.h"

namespace shell {

namespace {
using namespace palette;  // NOLINT(google-build-using-namespace): the picture reads as a drawing

constexpr const char* kPicture = "alreadyOpen";
constexpr int kCanvasOrder = 1000;  // over anything else in the world
const eng::Color kBackground = hex(0xfff3e0);
constexpr eng::Vec2 kPictureSize{420.0f, 420.0f};
constexpr eng::Vec2 kPicturePosition{0.0f, 60.0f};
constexpr eng::Vec2 kTextPosition{0.0f, -210.0f};
constexpr eng::Vec2 kTextSize{1000.0f, 120.0f};
constexpr float kTextSizePoints = 34.0f;

// The lit window that holds the game, and the greyed one crossed out.
eng::Sketch alreadyOpen() {
  eng::Sketch s;
  s.rect(0.4f, 0.6f, 0.33f, 0.27f, 0.05f, kBlue);         // the game's window
  s.rect(0.4f, 0.56f, 0.28f, 0.19f, 0.03f, kSky).bare();  // its screen
  s.star(0.4f, 0.56f, 0.14f, kGold);                      // the game playing there
  s.circle(0.13f, 0.81f, 0.025f, kWhite).bare();          // the window's buttons
  s.circle(0.2f, 0.81f, 0.025f, kWhite).bare();
  s.rect(0.68f, 0.3f, 0.25f, 0.2f, 0.05f, kGrey);  // the second window
  s.rect(0.68f, 0.27f, 0.21f, 0.14f, 0.03f, hex(0xcfd8dc)).bare();
  s.circle(0.68f, 0.27f, 0.13f, kRed);  // crossed out
  s.line(0.61f, 0.2f, 0.75f, 0.34f, 0.05f, kWhite).bare().line(0.61f, 0.34f, 0.75f, 0.2f, 0.05f, kWhite).bare();
  return s;
}
}  // namespace

eng::GameObject& buildAlreadyOpenPicture(eng::World& world, const char* words) {
  eng::Pictures::of(world).add(kPicture, [] { return alreadyOpen(); });
  eng::GameObject& cam = world.createObject("alreadyOpenCamera");
  cam.setTag("MainCamera");
  cam.addComponent<eng::Camera>().background = kBackground;
  eng::GameObject& canvas = eng::ui::canvas(world, "alreadyOpen", kCanvasOrder);
  eng::ui::image(canvas, "alreadyOpenPicture", eng::ui::kCenter, kPicturePosition, kPictureSize, kWhite,
                 std::string("icon/") + kPicture);
  eng::GameObject& line = eng::ui::text(canvas, "alreadyOpenText", eng::ui::kCenter, kTextPosition, kTextSize,
                                        platform::tr(words), kTextSizePoints, kInk);
  line.getComponent<eng::Text>()->wrap = true;  // longer words in other languages
  return canvas;
}

}  // namespace shell
