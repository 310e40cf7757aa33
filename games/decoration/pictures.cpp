#include "games/decoration/pictures.h"

#include "engine/render/pictures.h"
#include "shell/palette.h"

namespace decoration {

void registerPictures(eng::World& world) {
  using eng::Sketch;
  using namespace shell::palette;  // NOLINT(google-build-using-namespace): the pictures read as drawings
  eng::Pictures& pictures = eng::Pictures::of(world);
  pictures.add("hammer", [] {
    Sketch s;
    s.line(0.3f, 0.16f, 0.62f, 0.58f, 0.1f, kWood);
    s.rect(0.64f, 0.66f, 0.24f, 0.1f, 0.03f, kGrey, -53);
    return s;
  });
}

}  // namespace decoration
