// Passing the adult gate as a grown-up does, through the input: a finger held
// on the hold button, then the digits shown in words tapped on their keys.
#pragma once

#include <gtest/gtest.h>

#include "engine/ui/ui.h"
#include "shell/game.h"
#include "shell/parents_gate.h"

namespace shell::testing {

inline eng::Vec2 centreOf(const eng::ObjectRef& ref) {
  eng::GameObject* o = ref.get();
  auto* rect = o ? o->getComponent<eng::RectTransform>() : nullptr;
  return rect ? rect->screenRect().center() : eng::Vec2{-1.0f, -1.0f};
}

inline void tapAt(Game& game, eng::Vec2 at, int heldFrames = 1) {
  game.world().input().setPointer(true, at);
  game.frames(heldFrames);
  game.world().input().setPointer(false, at);
  game.frames(1);
}

// Holds the gate's button for `seconds` (then lets go).
inline void holdGate(Game& game, ParentsGate& gate, float seconds) {
  const eng::Vec2 at = centreOf(gate.holdButton);
  game.world().input().setPointer(true, at);
  game.seconds(seconds);
  game.world().input().setPointer(false, at);
  game.frames(1);
}

inline void tapDigit(Game& game, ParentsGate& gate, int digit) {
  eng::GameObject* keypad = gate.keypad.get();
  ASSERT_NE(keypad, nullptr);
  eng::GameObject* key = keypad->findChild("parentsGateDigit" + std::to_string(digit));
  ASSERT_NE(key, nullptr);
  tapAt(game, centreOf(key));
}

// The whole right answer; the gate is gone afterwards.
inline void passGate(Game& game) {
  ParentsGate* gate = ParentsGate::find(game.world());
  ASSERT_NE(gate, nullptr) << "no gate open";
  eng::Ref<ParentsGate> ref = gate;
  holdGate(game, *gate, ParentsGate::kHoldSeconds + 0.1f);
  ASSERT_TRUE(ref && ref->holdDone());
  for (int digit : std::vector<int>(ref->answer())) {
    ASSERT_TRUE(ref) << "the gate closed on a right digit";
    tapDigit(game, *ref, digit);
  }
}

}  // namespace shell::testing
