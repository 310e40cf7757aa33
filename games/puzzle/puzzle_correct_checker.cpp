#include "games/puzzle/puzzle_correct_checker.h"

#include <cmath>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "games/puzzle/item_kinds.h"
#include "games/puzzle/puzzle_input_manager.h"
#include "games/puzzle/puzzle_templates.h"

namespace puzzle {

namespace {
// A piece whose centre stood higher than this lay on other pieces (one on
// the floor, however it is turned, stands lower: half its diagonal).
constexpr float kOnTheFloor = kPieceSize;
// A spot of the floor is bare when no free piece lies nearer than this.
constexpr float kBareSpot = kPieceSize * 1.2f;
// The spots tried around the start: rings a piece apart, nearest first.
constexpr int kRings = 12;
constexpr int kSpotsPerRing = 12;

// A piece moved by a tween keeps gaining speed from gravity; it comes to rest
// where the tween puts it.
std::function<void()> settleAtEnd(eng::GameObject& piece) {
  // Held as an ObjectRef because the piece may be gone by the time the tween completes; get() then
  // gives null and nothing is touched.
  eng::ObjectRef ref = &piece;
  return [ref] {
    if (eng::GameObject* p = ref.get())
      if (auto* body = p->getComponent<eng::RigidBody>()) body->setVelocity(eng::Vec3{0.0f});
  };
}
}  // namespace

void PuzzleCorrectChecker::onStart() {
  released = join(PuzzleInputManager::OnPuzzleItemReleased,
                  [this](eng::GameObject* piece, eng::Vec3 start, const std::string& name) {
                    OnPuzzleItemReleased(piece, start, name);
                  });
}

void PuzzleCorrectChecker::onDisable() { released.reset(); }

void PuzzleCorrectChecker::OnPuzzleItemReleased(eng::GameObject* piece, eng::Vec3 startPosition,
                                                const std::string& name) {
  if (!piece) return;
  eng::RigidBody* body = piece->getComponent<eng::RigidBody>();
  // Undoes the kinematic state set at the press, whatever the verdict turns out to be.
  if (body) body->isKinematic = false;
  isClose = false;

  const eng::Vec3 at = piece->transform().position();
  const eng::Vec3 probe{at.x, transform().position().y, at.z};
  for (eng::GameObject* box : world().findAllWithTag(kBoxTag)) {
    const eng::Vec3 boxAt = box->transform().position();
    // A piece 0.5 away in x and 0.3 in z is about 0.583 from the box and counts; one at exactly
    // 0.6 doesn't.
    if (glm::distance(probe, boxAt) >= kReach) continue;
    isClose = true;
    eng::GameObject* label = box->child(0);
    if (label && name == label->name()) {
      // Finishing the touch tweens first gives the piece its final scale and full lift. The drop's
      // target height is read afterwards, so it includes that lift.
      world().tweens().kill(*piece, true);
      eng::tween::moveTo(*piece, {boxAt.x, piece->transform().position().y, boxAt.z}, kDropSeconds)
          .ease(eng::Ease::OutQuad)
          .onComplete(settleAtEnd(*piece));
      if (body) body->useGravity = true;
      piece->setTag("Untagged");
      piece->setParent(box, true);
      OnItemChecked.raise();
    } else {
      sendBack(*piece, startPosition);
      OnItemCheckedWrong.raise();
    }
    return;
  }
  sendBack(*piece, startPosition);
}

void PuzzleCorrectChecker::sendBack(eng::GameObject& piece, eng::Vec3 startPosition) {
  eng::tween::moveTo(piece, returnPlace(piece, startPosition), kReturnSeconds).onComplete(settleAtEnd(piece));
  eng::tween::scaleTo(piece, 1.0f, kRescaleSeconds).ease(eng::Ease::OutBounce);
}

eng::Vec3 PuzzleCorrectChecker::returnPlace(const eng::GameObject& piece, eng::Vec3 start) const {
  if (start.y <= kOnTheFloor) return start;
  std::vector<eng::Vec2> others;
  for (const eng::GameObject* o : world().findAllWithTag(kItemTag))
    if (o != &piece) others.push_back({o->transform().position().x, o->transform().position().z});
  const float margin = kPieceSize * 0.5f;
  const auto bare = [&](eng::Vec2 at) {
    if (at.x < floorMin.x + margin || at.x > floorMax.x - margin || at.y < floorMin.y + margin ||
        at.y > floorMax.y - margin)
      return false;
    for (eng::Vec2 o : others)
      if (glm::distance(o, at) < kBareSpot) return false;
    return true;
  };
  const eng::Vec2 from{start.x, start.z};
  for (int ring = 1; ring <= kRings; ++ring)
    for (int i = 0; i < kSpotsPerRing; ++i) {
      const float angle = 2.0f * eng::kPi * static_cast<float>(i) / kSpotsPerRing;
      const eng::Vec2 at = from + eng::Vec2{std::sin(angle), -std::cos(angle)} * (kBareSpot * static_cast<float>(ring));
      if (bare(at)) return {at.x, kPieceSize * 0.5f, at.y};
    }
  return start;  // the whole pen is full: back onto the heap after all
}

}  // namespace puzzle
