#include "games/construction/pictures.h"

#include "engine/render/pictures.h"
#include "shell/palette.h"

namespace construction {

void registerPictures(eng::World& world) {
  using eng::Sketch;
  using namespace shell::palette;  // NOLINT(google-build-using-namespace): the pictures read as drawings
  eng::Pictures& pictures = eng::Pictures::of(world);
  pictures.add("wood", [] {
    Sketch s;
    s.rect(0.46f, 0.5f, 0.34f, 0.16f, 0.16f, kWood, 15);
    s.circle(0.78f, 0.58f, 0.15f, hex(0xf0d2a0)).ring(0.78f, 0.58f, 0.08f, 0.03f, kBrown).bare();
    return s;
  });
  pictures.add("stone", [] {
    return Sketch().poly({{0.14f, 0.26f}, {0.24f, 0.62f}, {0.5f, 0.78f}, {0.8f, 0.64f}, {0.88f, 0.3f}, {0.6f, 0.18f}},
                         kGrey, 0.06f);
  });
  pictures.add("iron", [] {
    Sketch s;
    s.poly({{0.1f, 0.28f}, {0.26f, 0.62f}, {0.74f, 0.62f}, {0.9f, 0.28f}}, hex(0xb0bec5), 0.04f);
    s.line(0.3f, 0.52f, 0.5f, 0.52f, 0.04f, kWhite).bare();
    return s;
  });
}

}  // namespace construction
