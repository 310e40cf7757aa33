/*
 * Sets up one level from two parallel tables, the kind each box wants and how many pieces it
 * needs, and then runs it by events. A correct piece makes OnItemChecked compare the front box's
 * child count with its target; a full box starts MoveBox, which moves the row and advances
 * currentBox. After the last box, LoadNewScene waits and announces the coins. The level must be
 * read before the boxes and pieces are made, since both are looked up by it.
 */
#include "games/puzzle/puzzle_target_creator.h"

#include <algorithm>
#include <random>
#include <string>

#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "games/puzzle/puzzle_correct_checker.h"

namespace puzzle {

namespace {
// The models of the other kinds are never shown: they go at the end of the
// frame, so that a heap of 82 pieces does not carry 3,000 dormant objects
// through every frame. The kept model is then the holder's only child.
void keepOnly(eng::GameObject& holder, const eng::GameObject& model) {
  for (eng::GameObject* c : holder.children())
    if (c != &model) c->destroy();
}
}  // namespace

// A negative level turns into a huge index in the cast and gives 0 boxes, like a level past the
// table. The cap keeps every box index inside instantiatedBox.
int PuzzleTargetCreator::boxCount() const {
  const auto level = static_cast<size_t>(currentLevel);
  if (level >= puzzleTargetArray.size()) return 0;
  return std::min(static_cast<int>(puzzleTargetArray[level].size()), kMaxBoxes);
}

void PuzzleTargetCreator::onStart() {
  itemChecked = join(PuzzleCorrectChecker::OnItemChecked, [this] { OnItemChecked(); });
  currentLevel = readCurrentLevel(world().store());
  CreateTarget();
  CreateCollectable();
}

void PuzzleTargetCreator::CreateTarget() {
  eng::GameObject* parent = boxParent.get();
  if (!parent) return;
  const std::vector<int>& kinds = puzzleTargetArray[static_cast<size_t>(currentLevel)];
  for (int i = 0; i < boxCount(); ++i) {
    eng::GameObject& box = boxTemplate.instantiate(world(), parent->transform().position(), parent);
    box.setName("instantiatedBox" + std::to_string(i));
    instantiatedBox[static_cast<size_t>(i)] = &box;
    eng::GameObject* label = box.child(0);
    eng::GameObject* holder = label ? label->child(0) : nullptr;
    eng::GameObject* model = holder ? holder->child(static_cast<size_t>(kinds[static_cast<size_t>(i)])) : nullptr;
    if (!model) continue;
    model->setActive(true);
    label->setName(model->name());
    model->setTag("Untagged");
    box.transform().setLocalPosition({0.0f, 0.0f, -kBoxSpacing * static_cast<float>(i)});
    // Kinematic, so the model on the sign stays put instead of falling.
    if (auto* body = model->getComponent<eng::RigidBody>()) body->isKinematic = true;
    keepOnly(*holder, *model);
  }
}

void PuzzleTargetCreator::CreateCollectable() {
  // The draws are made in box order, so changing the loops or adding a draw changes the heap of a
  // level.
  std::mt19937 random(kHeapSeed + static_cast<uint32_t>(currentLevel));
  std::uniform_real_distribution<float> x(kSpawnMinX, kSpawnMaxX), y(kSpawnMinY, kSpawnMaxY), z(kSpawnMinZ, kSpawnMaxZ);
  const std::vector<int>& kinds = puzzleTargetArray[static_cast<size_t>(currentLevel)];
  const std::vector<int>& counts = puzzleCollectableArray[static_cast<size_t>(currentLevel)];
  for (int i = 0; i < boxCount() && static_cast<size_t>(i) < counts.size(); ++i) {
    for (int n = 0; n < counts[static_cast<size_t>(i)]; ++n) {
      // Careful: the three draws are separate statements so their order is fixed.
      const float px = x(random);
      const float py = y(random);
      const float pz = z(random);
      eng::GameObject& piece = foodTemplate.instantiate(world(), {px, py, pz});
      // totalGold doubles as the running piece number: counts of 3 and 4 give piece0 to piece6 and
      // leave it at 7.
      piece.setName("piece" + std::to_string(totalGold));
      if (eng::GameObject* model = piece.child(static_cast<size_t>(kinds[static_cast<size_t>(i)]))) {
        model->setActive(true);
        if (auto* body = model->getComponent<eng::RigidBody>()) body->useGravity = true;
        keepOnly(piece, *model);
      }
      ++totalGold;
    }
  }
}

void PuzzleTargetCreator::OnItemChecked() {
  // Once the last box is done, currentBox equals boxCount() and further pieces are ignored.
  if (currentBox < 0 || currentBox >= boxCount()) return;
  eng::GameObject* box = instantiatedBox[static_cast<size_t>(currentBox)].get();
  if (!box) return;
  const int wanted = puzzleCollectableArray[static_cast<size_t>(currentLevel)][static_cast<size_t>(currentBox)];
  // The extra 1 is the box's own label child, so a box wanting 3 pieces is full at 4 children. The
  // piece must already be a child of the box when the event arrives, or it is not counted. Testing
  // for equality keeps a piece beyond the target from completing the box again.
  if (box->childCount() != static_cast<size_t>(wanted) + 1) return;
  OnBoxCompleted.raise();
  startRoutine(MoveBox());
}

eng::Routine PuzzleTargetCreator::MoveBox() {
  co_await eng::seconds(kMoveBoxWait);
  if (eng::GameObject* parent = boxParent.get())
    eng::tween::moveAxisTo(*parent, 0, parent->transform().position().x - kBoxSpacing, kMoveBoxSeconds)
        .ease(eng::Ease::OutQuad);
  // Advances as the slide starts, not when it ends; during the wait before it, the full box is
  // still the current one. With 3 boxes, the third step makes 3 == 3 and ends the level.
  ++currentBox;
  if (currentBox == boxCount()) {
    OnLevelCompleted.raise();
    startRoutine(LoadNewScene());
  }
}

eng::Routine PuzzleTargetCreator::LoadNewScene() {
  co_await eng::seconds(kRewardWait);
  OnLevelCompletedWithGold.raise(kCoinsPerPiece * totalGold);
}

}  // namespace puzzle
