#include "games/runner/pictures.h"

#include "engine/render/pictures.h"
#include "shell/palette.h"

namespace runner {

void registerPictures(eng::World& world) {
  using eng::Sketch;
  using namespace shell::palette;  // NOLINT(google-build-using-namespace): the pictures read as drawings
  // A finger swiping left and right: the way to steer.
  eng::Pictures::of(world).add(kSwipePicture, [] {
    Sketch s;
    s.poly({{0.06f, 0.78f}, {0.22f, 0.9f}, {0.22f, 0.66f}}, kWhite, 0.02f);
    s.poly({{0.94f, 0.78f}, {0.78f, 0.9f}, {0.78f, 0.66f}}, kWhite, 0.02f);
    s.rect(0.5f, 0.78f, 0.2f, 0.035f, 0.03f, kWhite);
    s.rect(0.5f, 0.5f, 0.085f, 0.2f, 0.08f, kSkin);            // the finger
    s.rect(0.5f, 0.22f, 0.2f, 0.17f, 0.09f, kSkin);            // the hand
    s.rect(0.34f, 0.3f, 0.06f, 0.1f, 0.05f, kSkin, 25.0f);     // the thumb
    s.ellipse(0.5f, 0.64f, 0.05f, 0.035f, kPinkLight).bare();  // the nail
    return s;
  });
}

}  // namespace runner
