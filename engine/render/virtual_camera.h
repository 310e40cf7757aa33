// A virtual camera: a rig that says where the main camera should be. It
// follows a target at a world-space offset and turns to look at a target; in
// the late tick (after every motion of the frame) it puts the main camera at
// its own pose. With no follow target it stays where code puts it, with no
// look-at target it keeps its own rotation, so a game can park the camera at
// a fixed view by clearing both targets and placing the rig.
//
// Targets are weak: a destroyed target counts as none. The rig drives the
// world's main camera (World::mainCamera) unless the rig's own object is that
// camera, in which case it simply moves itself.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace eng {

class VirtualCamera : public Component {
 public:
  ObjectRef follow;                        // the rig sits at follow's position + followOffset
  ObjectRef lookAt;                        // the rig turns to face this object's position
  Vec3 followOffset{0.0f, 10.0f, -10.0f};  // world space

  // Moves the rig to its targets and the main camera to the rig, now (the
  // late tick does this every frame; a cut after a teleport may call it).
  void apply();

 protected:
  void onLateTick() override { apply(); }
};

}  // namespace eng
