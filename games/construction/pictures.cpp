/*
 * Registers named drawing functions with the world's picture registry; each builds a Sketch from
 * shapes in fractional coordinates, with y growing upward.
 */
#include "games/construction/pictures.h"

#include <cmath>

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
  // Arrows take the colour of their image; "upgrade" is the button's white one.
  const auto arrow = [](bool up, eng::Color c, bool tinted) {
    Sketch s(tinted);
    // The head's base stays at 0.5 either way; only tip and tail swap sides, to 0.1 and 0.88 for
    // down.
    const float tip = up ? 0.9f : 0.1f, base = 0.5f, tail = up ? 0.12f : 0.88f;
    s.poly({{0.16f, base}, {0.5f, tip}, {0.84f, base}}, c, 0.04f);
    // The shaft takes a centre and half height: up gives 0.31 and 0.19, spanning 0.12 to 0.5. For
    // down, base minus tail is negative, hence the abs.
    s.rect(0.5f, (base + tail) * 0.5f, 0.15f, std::abs(base - tail) * 0.5f, 0.03f, c);
    return s;
  };
  // Captured by copy, because the local arrow is gone once this function returns.
  pictures.add("arrow_up", [arrow] { return arrow(true, kWhite, true); });
  pictures.add("arrow_down", [arrow] { return arrow(false, kWhite, true); });
  pictures.add("upgrade", [arrow] { return arrow(true, kWhite, false); });
  pictures.add("bag", [] {
    Sketch s;
    s.arc(0.5f, 0.62f, 0.14f, 0.06f, 0, 180, kBrown);
    // The body's top is at 0.64, so it overlaps the handle's ends at 0.62.
    s.rect(0.5f, 0.4f, 0.3f, 0.24f, 0.1f, kWood);
    s.rect(0.5f, 0.46f, 0.3f, 0.03f, 0.01f, kBrown).bare();
    return s;
  });
}

}  // namespace construction
