/*
 * Keeps one set of segments circling between a waiting queue and the laid track. Once the run has
 * started, onTick runs two clocks: one lays the front of the queue, the other returns passed
 * segments to its back. The character is measured in world x but addPosition is local to the
 * track, so distances go through the track's transform. Each laying also increases the speed, up
 * to its cap, which shortens both intervals.
 */
#include "games/runner/path_creator.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "games/runner/collision_base.h"
#include "games/runner/path_movement.h"
#include "games/runner/player_creator.h"

namespace runner {

namespace {
// The live segments of a list, in order (a segment destroyed by other code is dropped).
void prune(std::vector<eng::ObjectRef>& list) {
  std::erase_if(list, [](const eng::ObjectRef& s) { return !s.get(); });
}

// The pickups taken from a segment the last time round, back in their places (hidden ones too).
void restorePickups(const eng::GameObject& o) {
  // Starts at the children, so a component on the segment itself is not reached.
  for (eng::GameObject* child : o.children()) {
    for (RunnerCollisionBase* pickup : child->getComponents<RunnerCollisionBase>()) pickup->Restore();
    restorePickups(*child);
  }
}
}  // namespace

void PathCreator::onStart() {
  for (const eng::ObjectTemplate& path : paths) {
    // An empty slot would lay a stretch without road.
    if (!path.valid()) continue;
    eng::GameObject& segment = path.instantiate(world(), transform().position(), &gameObject());
    instantiatedPathList.push_back(&segment);
  }
  // The first segment stays at the track's origin, where the first laying puts it; the others are
  // parked one segment length behind.
  for (size_t i = 1; i < instantiatedPathList.size(); ++i) {
    eng::Transform& t = instantiatedPathList[i]->transform();
    t.setPosition(t.position() + addPosition);
  }
}

void PathCreator::onTick() {
  const auto* movement = gameObject().getComponent<PathMovement>();
  if (!movement || !movement->isGameStarted) return;
  const float dt = world().time().deltaTime;
  createTime += dt;
  destroyTime += dt;
  // At speed 2 a segment is due after 60 s, but createTime starts at 120, so the run's first tick
  // lays one. While the lead forbids it the clock runs on, and the segment is laid as soon as
  // there is room.
  if (createTime > kLayDistance / movement->forwardMovementSpeed && leadAhead() < kMaxLead)
    layNext(movement->forwardMovementSpeed);
  if (destroyTime > kRecycleDistance / movement->forwardMovementSpeed) {
    recycleBehind();
    destroyTime = 0.0f;
  }
}

void PathCreator::layNext(float speed) {
  prune(instantiatedPathList);
  if (instantiatedPathList.empty()) return;  // due again next frame, when one may be back
  eng::GameObject& segment = *instantiatedPathList.front().get();
  segment.setActive(true);
  segment.transform().setLocalPosition(addPosition + eng::Vec3{kSegmentLength, 0.0f, 0.0f});
  addPosition = segment.transform().localPosition();
  // Comes before the announcement: a hidden pickup has left the channel and would miss this speed
  // if it returned later.
  restorePickups(segment);
  instantiatedPathOldList.push_back(&segment);
  instantiatedPathList.erase(instantiatedPathList.begin());
  const auto* players = gameObject().getComponent<PlayerCreator>();
  OnPathCreated.raise(players ? players->instantiatedPlayer.get() : nullptr, speed);
  if (auto* movement = gameObject().getComponent<PathMovement>())
    movement->forwardMovementSpeed =
        std::min(movement->forwardMovementSpeed + kSpeedIncrease, PathMovement::kMaxForwardMovementSpeed);
  createTime = 0.0f;
}

void PathCreator::recycleBehind() {
  prune(instantiatedPathOldList);
  const float behind = characterX() - kBehindMargin;
  std::vector<eng::ObjectRef> passed;
  // The predicate also collects, which works because std::erase_if calls it exactly once per
  // element. With the character at x = 0, a far end at -30 is taken and one at -20 stays.
  std::erase_if(instantiatedPathOldList, [&](const eng::ObjectRef& s) {
    if (farEndX(*s.get()) >= behind) return false;
    passed.push_back(s);
    return true;
  });
  while (!passed.empty()) {
    std::uniform_int_distribution<size_t> pick(0, passed.size() - 1);
    const size_t i = pick(random);
    instantiatedPathList.push_back(passed[i]);
    passed.erase(passed.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

float PathCreator::farEndX(const eng::GameObject& segment) const {
  return transform().transformPoint(segment.transform().localPosition() + eng::Vec3{kSegmentLength, 0.0f, 0.0f}).x;
}

float PathCreator::characterX() const {
  const auto* players = gameObject().getComponent<PlayerCreator>();
  const eng::GameObject* player = players ? players->instantiatedPlayer.get() : nullptr;
  return player ? player->transform().position().x : 0.0f;
}

// With addPosition at x = 144, an unrotated track at -100 and the character at 0, the lead is 188,
// below kMaxLead, so a due segment may be laid.
float PathCreator::leadAhead() const {
  return transform().transformPoint(addPosition + eng::Vec3{kSegmentLength, 0.0f, 0.0f}).x - characterX();
}

}  // namespace runner
