// The adult gate: what stands between a child and everything meant for a
// parent (the parents' panel, a link out of the app). A reading adult passes
// it at once; a child who cannot read yet, tapping about, does not:
//   1. hold the button ("parentsGateHold") for kHoldSeconds without sliding
//      off it (game time unscaled: an advert's freeze does not stop it);
//   2. tap the digits of a number written in words ("seven, two, five") in
//      order on a keypad whose keys ("parentsGateDigit0".."9", named by
//      their digit) stand in shuffled places.
// The number and the places are drawn from the world's random source at each
// opening (World::seedRandom makes them repeatable). A wrong digit, a tap
// beside the card or the close button ("parentsGateClose") closes the gate;
// nothing is told to the caller then.
//
// Lifetime: the gate is its own canvas ("parentsGateCanvas") in the current
// scene, made by open() and destroyed when it closes or passes, or with the
// scene. The action it guards runs once, after the last right digit, and is
// dropped unrun when the gate closes any other way.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace eng {
class World;
}

namespace shell {

class ParentsGate : public eng::Component {
 public:
  static constexpr float kHoldSeconds = 3.0f;
  static constexpr int kDigits = 3;
  // Above every HUD and game canvas, below a full-screen advert
  // (AdvertCard::kSortOrder), which covers the gate while it shows.
  static constexpr int kCanvasOrder = 950;

  // Opens the gate over the current scene; `onPass` runs once if it is passed.
  // A gate already open is closed first (its action is dropped).
  static ParentsGate& open(eng::World& world, std::function<void()> onPass);
  // The gate open in `world`, or nullptr.
  static ParentsGate* find(eng::World& world);

  // The digits to tap, in order (scripted play and tests read them).
  const std::vector<int>& answer() const { return answer_; }
  // The answer written as the gate shows it: "seven, two, five".
  std::string answerWords() const;
  bool holdDone() const { return holdDone_; }
  float heldSeconds() const { return held_; }
  // How many right digits were tapped so far.
  int tapped() const { return tapped_; }

  // A key's digit was tapped (the keypad's buttons call it).
  void digit(int value);
  // Closes the gate without running its action.
  void close();

  eng::ObjectRef holdButton, holdBar, keypad, words, prompt;

 protected:
  void onTick() override;

 private:
  void pass();
  void showKeypad();

  std::function<void()> onPass_;
  std::vector<int> answer_;
  bool holdDone_ = false;
  bool holding_ = false;
  bool closed_ = false;
  float held_ = 0.0f;
  int tapped_ = 0;
};

// The digit's word, "zero" to "nine" ("" outside).
const char* digitWord(int digit);

}  // namespace shell
