// Particle bursts: while an eng::ParticleSystem plays, a burst of its colour
// and confetti, dots flying out from their origin and falling, shrinking and
// fading towards the end. The dots of one play are the same on every frame
// (from the burst's seed), so a burst is a pure function of its time.
//
// Lifetime: drawn with the renderer's GL context current, through its quads.
#pragma once

#include "window/frame_items.h"
#include "window/frame_stats.h"

namespace window {

class QuadPass;

// Draws a burst `now` (the world's time, seconds): in world units through
// `camera`, whose screen is `screenHeight` pixels high, or in UI pixels when
// `camera` is null. The quads must have begun in UI pixels.
void drawBurst(const BurstItem& burst, double now, const eng::Camera* camera, int screenHeight, QuadPass& quads,
               FrameStats& stats);

}  // namespace window
