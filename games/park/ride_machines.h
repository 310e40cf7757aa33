// The seven rides of the park, each a MachineBase on its machine object.
// Each scripts its ride as a chain of tweens and short timed routines:
// approach (walk to machineEnterPosition, turn to machineEnterRotation),
// mount, the tap, the ride, Exit(), the walk back to enterAreaPosition.
// Only the basketball looks different on a missed tap (the ball lands beside
// the hoop); every other ride plays the same and the tap only changes the
// reward. From the tap to Exit(): basketball 1.8 s, horse 1.2 s, pool 4 s,
// slide 1 s, swing 2.6 s, train 4 s, trampoline 1.8 s; the walk back takes
// 2 s more.
//
// Children the kinds rely on (the scene builds them): the horse's child 2
// is the horse (its own Animator plays "deer_animation" at the tap) with the
// saddle at its child 0; the swing's child 4 is its frame pivot, whose child
// 0 is the seat (its local y axis is the swing's axle); the train's child 4
// is the turntable that carries the train round its circle.
//
// Fixed world places of the rides (the scene is laid out around them): the
// pool's walk to the board (-52, 2, 91), (-55, 2, 91), the landing in the
// water (-58, -0.5, 91), the swim out (-57.9, 1.5, 89); the top of the
// slide's climb (-21.3, 5, 23), (-21.3, 5, 21.3); where a good basketball
// throw lands (55, 0.6, 90) and a missed one (52, 0.6, 89).
#pragma once

#include "engine/core/math.h"
#include "games/park/machine_base.h"

namespace park {

class BasketballMachine : public MachineBase {
 public:
  static inline eng::Channel<> OnBasketballSound{"BasketballMachine.OnBasketballSound"};
  static constexpr const char* kRightHandName = "mixamorig:RightHand";
  static constexpr eng::Vec3 kGoodTarget{55.0f, 0.6f, 90.0f};
  static constexpr eng::Vec3 kMissedTarget{52.0f, 0.6f, 89.0f};
  static constexpr eng::Vec3 kBallInHand{0.0f, 0.05f, 0.0f};
  static constexpr eng::Vec3 kBallOnToy{-2.5f, 0.6f, -6.0f};
  // Where the right hand is on the character model, for a character that
  // has no hand object of its own (character units, before its scale).
  static constexpr eng::Vec3 kRightHandPlace{0.075f, 0.075f, 0.02f};

  eng::ObjectRef ball;
  eng::ObjectRef basketballToy;
  eng::ObjectRef playerRightHand;  // "mixamorig:RightHand", found when the scene starts

  void Initialize() override;
  void MachineInteract() override;
  void OnTapTiming(int timingValue) override;

 private:
  eng::Routine Throw(eng::Vec3 target);
};

class HorseMachine : public MachineBase {
 public:
  static inline eng::Channel<> OnHorseSound{"HorseMachine.OnHorseSound"};
  static constexpr size_t kHorseChild = 2;
  static constexpr size_t kSaddleChild = 0;
  static constexpr const char* kHorseState = "deer_animation";

  void MachineInteract() override;
  void OnTapTiming(int timingValue) override;
};

class PoolMachine : public MachineBase {
 public:
  static inline eng::Channel<> OnPoolHit{"PoolMachine.OnPoolHit"};
  static constexpr eng::Vec3 kBoardStart{-52.0f, 2.0f, 91.0f};
  static constexpr eng::Vec3 kBoardEnd{-55.0f, 2.0f, 91.0f};
  static constexpr eng::Vec3 kLanding{-58.0f, -0.5f, 91.0f};
  static constexpr eng::Vec3 kSwimOut{-57.9f, 1.5f, 89.0f};

  void MachineInteract() override;
  void OnTapTiming(int timingValue) override;
};

class SlideMachine : public MachineBase {
 public:
  static inline eng::Channel<> OnSlideSound{"SlideMachine.OnSlideSound"};
  static constexpr eng::Vec3 kClimbTop{-21.3f, 5.0f, 23.0f};
  static constexpr eng::Vec3 kSlideStart{-21.3f, 5.0f, 21.3f};

  void MachineInteract() override;
  void OnTapTiming(int timingValue) override;
};

class SwingMachine : public MachineBase {
 public:
  static inline eng::Channel<> OnSwingSound{"SwingMachine.OnSwingSound"};
  static constexpr size_t kFrameChild = 4;
  static constexpr size_t kSeatChild = 0;

  void MachineInteract() override;
  void OnTapTiming(int timingValue) override;

 private:
  eng::GameObject* seat() const;
};

class TrainMachine : public MachineBase {
 public:
  static inline eng::Channel<> OnTrainSound{"TrainMachine.OnTrainSound"};
  static constexpr size_t kTrainChild = 4;

  void MachineInteract() override;
  void OnTapTiming(int timingValue) override;
};

class TrampolineMachine : public MachineBase {
 public:
  static inline eng::Channel<> OnJumpSound{"TrampolineMachine.OnJumpSound"};

  void MachineInteract() override;
  void OnTapTiming(int timingValue) override;
};

}  // namespace park
