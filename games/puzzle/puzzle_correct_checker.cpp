/*
 * Settles the fate of a released piece: it searches the tagged boxes for the first one in reach,
 * compares names and starts the tweens that carry the piece into the box or back to its pick-up
 * point. The result is announced as the movement starts, not when it ends.
 */
#include "games/puzzle/puzzle_correct_checker.h"

#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "games/puzzle/puzzle_input_manager.h"
#include "games/puzzle/puzzle_templates.h"

namespace puzzle {

namespace {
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

// Both tweens run side by side. The scale is done after 0.1 s, so the velocity is cleared at the
// end of the longer move.
void PuzzleCorrectChecker::sendBack(eng::GameObject& piece, eng::Vec3 startPosition) {
  eng::tween::moveTo(piece, startPosition, kReturnSeconds).onComplete(settleAtEnd(piece));
  eng::tween::scaleTo(piece, 1.0f, kRescaleSeconds).ease(eng::Ease::OutBounce);
}

}  // namespace puzzle
