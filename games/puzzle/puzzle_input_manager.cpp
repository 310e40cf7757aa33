#include "games/puzzle/puzzle_input_manager.h"

#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_system.h"
#include "games/puzzle/item_kinds.h"
#include "shell/ads_manager.h"

namespace puzzle {

void PuzzleInputManager::onTick() {
  const eng::Input& input = world().input();
  const bool paused = shell::AdsManager::isGamePaused;
  if (input.pointerPressed() && !paused) TouchedObject();
  if (input.pointerHeld() && isHolding && !paused) GetSwerveInput();
  if (input.pointerReleased() && isHolding) Release();
}

void PuzzleInputManager::TouchedObject() {
  touchedItem = eng::ObjectRef{};
  isHolding = false;
  if (world().ui().pointerOverUi()) return;
  auto hit = world().physics().raycastFromCamera(world().input().pointerPosition());
  if (!hit || !hit->gameObject || hit->gameObject->tag() != kItemTag) return;
  eng::GameObject& piece = *hit->gameObject;
  touchedItem = &piece;
  isHolding = true;
  initialPosition = piece.transform().position();
  if (auto* body = piece.getComponent<eng::RigidBody>()) body->isKinematic = true;
  OnPuzzleItemTouched.raise(&piece);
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
  OnPuzzleItemReleased.raise(piece, initialPosition, piece->name());
  if (auto* body = piece->getComponent<eng::RigidBody>()) body->useGravity = true;
}

}  // namespace puzzle
