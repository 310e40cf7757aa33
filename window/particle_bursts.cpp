/*
 * Works out where each dot of a burst is from the seed and the time alone, with no state kept
 * between frames. drawBurst hashes the seed and dot number into a chain of numbers for direction,
 * speed, colour and size, moves the dot along its parabola and hands it to the quads, going
 * through the camera for bursts in the world.
 */
#include "window/particle_bursts.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "window/color_ops.h"
#include "window/quad_pass.h"

namespace window {

using eng::Color;
using eng::kPi;
using eng::Vec2;
using eng::Vec3;

namespace {
constexpr int kMaxBurstDots = 160;
constexpr float kOwnColourShare = 0.65f;  // of the dots; the others are confetti
const std::array<Color, 6> kConfetti = {Color::rgb(0xff5252), Color::rgb(0xffd740), Color::rgb(0x69f0ae),
                                        Color::rgb(0x40c4ff), Color::rgb(0xe040fb), Color::rgb(0xffffff)};

// How a burst moves, in world units or in UI pixels.
struct Motion {
  float speedScale, gravity, dotSize;
};
constexpr Motion kInWorld{.speedScale = 1.0f, .gravity = 5.0f, .dotSize = 0.14f};
constexpr Motion kInUi{.speedScale = 160.0f, .gravity = 700.0f, .dotSize = 9.0f};

uint32_t mixBits(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}
// The next of a dot's numbers, 0..1.
float unit(uint32_t& state) {
  // The constant is added before mixing because mixBits turns 0 into 0.
  state = mixBits(state + 0x9e3779b9u);
  // 24 bits fit a float exactly, so the result stays below 1 and drawBurst's confetti index never
  // passes 5.
  return static_cast<float>(state & 0xffffff) / 16777216.0f;
}
}  // namespace

void drawBurst(const BurstItem& b, double now, const eng::Camera* cam, int screenHeight, QuadPass& quads,
               FrameStats& stats) {
  const eng::ParticleSystem& ps = *b.system;
  const Motion& motion = cam ? kInWorld : kInUi;
  const float t = static_cast<float>(now - ps.startedAt());
  const float u = ps.duration > 0 ? std::clamp(t / ps.duration, 0.0f, 1.0f) : 1.0f;
  // Full strength until 70% of the duration, then down to 0: at u = 0.85 the fade is 0.5.
  const float fade = u < 0.7f ? 1.0f : 1.0f - (u - 0.7f) / 0.3f;
  const int count = std::clamp(ps.burstCount, 0, kMaxBurstDots);
  for (int i = 0; i < count; ++i) {
    uint32_t state = b.seed * 2654435761u + static_cast<uint32_t>(i) * 40503u;
    // The order of the unit calls decides what each number is used for, so one added in between
    // changes the look of the burst.
    const float a = unit(state) * 2.0f * kPi;
    const float up = 0.3f + 0.7f * unit(state);
    const float speed = (2.0f + 2.5f * unit(state)) * motion.speedScale;
    // Makes the direction a unit vector: an up of 0.6 gives a side of 0.8.
    const float side = std::sqrt(1.0f - up * up);
    const Vec3 velocity =
        cam ? Vec3{std::cos(a) * side, up, std::sin(a) * side} * speed : Vec3{std::cos(a) * side, up, 0.0f} * speed;
    const Vec3 p = b.origin + velocity * t + Vec3{0, -0.5f * motion.gravity * t * t, 0};
    const Color c = unit(state) < kOwnColourShare ? ps.color : kConfetti[static_cast<size_t>(unit(state) * 5.99f)];
    float radius = motion.dotSize * (0.7f + 0.6f * unit(state)) * (1.0f - 0.5f * u);
    Vec2 screen{p.x, p.y};
    if (cam) {
      const auto s = cam->worldToScreenPoint(p);
      // A dot without a screen point is neither drawn nor counted.
      if (!s) continue;
      screen = {s->x, s->y};
      radius *= pixelsPerWorldUnit(*cam, s->z, screenHeight);
    }
    quads.rect({screen.x - radius, screen.y - radius, radius * 2, radius * 2}, radius, premultiplied(c, fade));
    ++stats.particles;
  }
}

}  // namespace window
