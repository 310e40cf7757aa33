// The extra motion the renderer gives an animated object, read from its
// animator's data: walking or running flags bob it, other flags make it hop,
// a newly played state gives a hop (a twirl for clothes changes) and an idle
// object breathes. Presentation only: it never changes the animator.
#pragma once

#include "engine/core/math.h"

namespace eng {
class Animator;
}

namespace window {

// The motion this frame, in the object's own space (`height`: the object's
// own height in that space).
eng::Mat4 animationPose(const eng::Animator& animator, float height);

}  // namespace window
