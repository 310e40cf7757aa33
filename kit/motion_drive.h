// How the kit's motion components move: each runs one engine tween (the
// engine's tween phase, game time, frozen at time scale 0) that hands it the
// raw progress from 0 to 1; the component applies its own easing curve and
// writes its property. The kit has no clock or tween list of its own.
//
// The drive is bound to the component's life, not only to its object's: once
// the component's destruction is requested (by itself, by a stop, by its
// object's destruction or by stripping components), nothing more is applied
// and its end is never called. A duration of 0 or less ends on the first
// tween phase: `apply(1)` and then `finish()`.
#pragma once

#include <functional>

#include "engine/tween/tween.h"

namespace eng {
class Component;
}

namespace kit {

eng::Tween driveProgress(eng::Component& owner, float duration, std::function<void(float progress)> apply,
                         std::function<void()> finish);

}  // namespace kit
