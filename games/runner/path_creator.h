// Lays the runner's track: the segment templates are made once, as children
// of the track object, when the scene starts; from the first touch on, the
// segment waiting longest is laid 144 units beyond the last one every
// 120 / speed seconds (the time the track needs to move 120 units), and every
// 360 / speed seconds the laid segments left behind the character go back to
// the waiting queue in random order. A segment keeps its place until it is
// laid again; the pickups taken from it are back in their places then.
//
// Two rules keep a run of any length sound (a plain 120-unit rhythm with
// 144-unit spacing runs the laid track 24 units further ahead with every
// segment, until the segments under the character are laid again in front):
// - only segments left behind (out of the camera's sight) are recycled, so
//   the ground under the character and ahead of it never jumps away;
// - a due segment waits while the laid track already reaches kMaxLead ahead
//   of the character, or while no segment is waiting.
// With six templates neither wait ever leaves the track short (the lead
// stays between kMaxLead and kMaxLead + 144 once it has grown there).
//
// Lives on the track object with PathMovement (which says whether the run has
// started and owns the speed) and PlayerCreator (the character it announces).
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object_template.h"

namespace runner {

class PathCreator : public eng::Component {
 public:
  // Raised each time a segment is laid: the character and the track speed
  // at that moment (before the increase).
  static inline eng::Channel<eng::GameObject*, float> OnPathCreated{"PathCreator.OnPathCreated"};

  static constexpr size_t kTemplateSlots = 5;
  static constexpr float kSegmentLength = 144.0f;
  static constexpr float kLayDistance = 120.0f;      // track travel between two segments
  static constexpr float kRecycleDistance = 360.0f;  // track travel between two recyclings
  static constexpr float kSpeedIncrease = 0.12f;     // per segment laid
  // The far end of the laid track is never laid beyond this, ahead of the
  // character: 1.5 segments, reached after the eighth segment.
  static constexpr float kMaxLead = 216.0f;
  // A segment whose far end is this far behind the character is out of the
  // camera's sight (the camera stands a few units behind the character).
  static constexpr float kBehindMargin = 24.0f;

  std::vector<eng::ObjectTemplate> paths = std::vector<eng::ObjectTemplate>(kTemplateSlots);
  std::vector<eng::ObjectRef> instantiatedPathOldList;  // laid, not yet recycled, oldest first
  std::vector<eng::ObjectRef> instantiatedPathList;     // waiting to be laid, next first
  float createTime = 120.0f;
  float destroyTime = 360.0f;
  eng::Vec3 addPosition{-kSegmentLength, 0.0f, 0.0f};  // local position of the segment laid last
  // Picks the order of recycled segments; tests seed it.
  std::mt19937 random{std::random_device{}()};

  // How far ahead of the character the laid track reaches (its far end).
  float leadAhead() const;

 protected:
  void onStart() override;
  void onTick() override;

 private:
  void layNext(float speed);
  void recycleBehind();
  // World x of a segment's far end along the track.
  float farEndX(const eng::GameObject& segment) const;
  float characterX() const;
};

}  // namespace runner
