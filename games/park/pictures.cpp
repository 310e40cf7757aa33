#include "games/park/pictures.h"

#include "engine/render/pictures.h"
#include "shell/palette.h"

namespace park {

void registerPictures(eng::World& world) {
  using eng::Sketch;
  using namespace shell::palette;  // NOLINT(google-build-using-namespace): the pictures read as drawings
  eng::Pictures& pictures = eng::Pictures::of(world);
  // The tap-timing arrow: a fat arrow pointing down at the bar.
  pictures.add("park/arrow", [] {
    Sketch s;
    s.rect(0.5f, 0.7f, 0.14f, 0.2f, 0.05f, kGoldDark);
    s.poly({{0.14f, 0.5f}, {0.86f, 0.5f}, {0.5f, 0.08f}}, kGoldDark, 0.04f);
    s.rect(0.46f, 0.74f, 0.04f, 0.12f, 0.03f, kGoldLight).bare();
    return s;
  });
  // A finger tapping: tap now.
  pictures.add("park/tap", [] {
    Sketch s;
    s.arc(0.42f, 0.8f, 0.14f, 0.04f, 20, 160, kSky).arc(0.42f, 0.8f, 0.24f, 0.04f, 30, 150, kSky);
    s.rect(0.42f, 0.55f, 0.07f, 0.22f, 0.07f, kSkin);
    s.rect(0.55f, 0.3f, 0.22f, 0.18f, 0.1f, kSkin);
    s.circle(0.42f, 0.74f, 0.03f, kPinkLight).bare();
    return s;
  });
}

}  // namespace park
