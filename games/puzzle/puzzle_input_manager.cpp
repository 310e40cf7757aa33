#include "games/puzzle/puzzle_input_manager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/physics.h"
#include "engine/render/picking.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_system.h"
#include "games/puzzle/item_kinds.h"
#include "shell/ads_manager.h"

namespace puzzle {

namespace {
// The screen a finger's size is given for.
constexpr float kShownWidth = 1280.0f, kShownHeight = 720.0f;
}  // namespace

void PuzzleInputManager::onTick() {
  const eng::Input& input = world().input();
  const bool paused = shell::AdsManager::isGamePaused;
  if (input.pointerPressed() && !paused) TouchedObject();
  if (input.pointerHeld() && isHolding && !paused) GetSwerveInput();
  if (input.pointerReleased() && isHolding) Release();
}

void PuzzleInputManager::TouchedObject() {
  // Cleared before the early returns, so a press on the HUD or on empty ground can't leave an
  // earlier piece selected.
  touchedItem = eng::ObjectRef{};
  isHolding = false;
  if (world().ui().pointerOverUi()) return;
  eng::GameObject* found = pieceUnderFinger(world().input().pointerPosition());
  if (!found) return;
  eng::GameObject& piece = *found;
  touchedItem = &piece;
  isHolding = true;
  // Recorded before the touch event, whose listener starts lifting the piece; a wrong drop then
  // returns it to where it lay, not to a point in mid-air.
  initialPosition = piece.transform().position();
  if (auto* body = piece.getComponent<eng::RigidBody>()) body->isKinematic = true;
  OnPuzzleItemTouched.raise(&piece);
}

eng::GameObject* PuzzleInputManager::pieceUnderFinger(eng::Vec2 pixel) {
  // What the picture shows there, not the colliders: a piece's box collider
  // stands out beyond its round picture and would take the presses meant for
  // the piece showing beside or below it. A piece's picture is its parts,
  // the children of the model.
  const auto pieceAt = [&](eng::Vec2 at) -> eng::GameObject* {
    auto hit = eng::meshUnderPixel(world(), at);
    eng::GameObject* model = hit ? hit->gameObject->parent() : nullptr;
    return model && model->tag() == kItemTag ? model : nullptr;
  };
  if (eng::GameObject* piece = pieceAt(pixel)) return piece;
  // Rings of rays around the press, the nearer ring first.
  constexpr int kDirections = 8;
  const float fullReach = reachInScenePixels();
  for (float reach : {fullReach * 0.5f, fullReach}) {
    for (int d = 0; d < kDirections; ++d) {
      const float angle = static_cast<float>(d) * 2.0f * std::numbers::pi_v<float> / kDirections;
      if (eng::GameObject* piece = pieceAt(pixel + eng::Vec2{std::cos(angle), std::sin(angle)} * reach)) return piece;
    }
  }
  return nullptr;
}

float PuzzleInputManager::reachInScenePixels() const {
  // The scene as a 1280 x 720 screen shows it whole.
  const eng::Screen& s = world().screen();
  const float shown = std::min(kShownWidth / static_cast<float>(std::max(s.width, 1)),
                               kShownHeight / static_cast<float>(std::max(s.height, 1)));
  return fingerReach / shown;
}

void PuzzleInputManager::GetSwerveInput() {
  const eng::Input& input = world().input();
  movementVector = eng::Vec3{input.axis("Mouse X"), input.axis("Mouse Y"), 0.0f};
  OnPuzzleInputInteract.raise(movementVector);
}

void PuzzleInputManager::Release() {
  isHolding = false;
  eng::GameObject* piece = touchedItem.get();
  if (!piece) return;
  // Gravity is switched on after this event whatever the verdict, so pieces sent back get it too.
  OnPuzzleItemReleased.raise(piece, initialPosition, piece->name());
  if (auto* body = piece->getComponent<eng::RigidBody>()) body->useGravity = true;
}

}  // namespace puzzle
