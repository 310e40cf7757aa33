// Heaps of material: wood, stone, iron and food. Walking into a heap takes it
// whole: its items (the heap's children, at most 10) fly one after another
// onto the character, 0.1 s apart, each adding one unit to the matching total
// of CoinManager when it arrives. A contact while a pickup runs takes nothing. The character is taken over (joystick
// hidden) until the last item has been sent off. An emptied heap vanishes
// (scale zero, trigger off) and grows back 100 s later with its items in
// their first places.
//
// A wood, stone or iron heap is taken only while the character's total of
// that material is below its carrying capacity; the test is made once, at the
// touch, so a total may end above its capacity by up to the heap's items less
// one. Food has no capacity. Heaps are not saved: every scene start shows
// them full.
#pragma once

#include <array>
#include <cstddef>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "games/construction/collidable_construct.h"

namespace construction {

class CollectibleBase : public eng::Component, public ICollidableConstruct {
 public:
  // The item that reached the character, once per item.
  static inline eng::Channel<eng::GameObject&> OnCollectibleHitPlayer{"CollectibleBase.OnCollectibleHitPlayer"};
  // True when a pickup starts, false when the last item has been sent off (takes the character over).
  static inline eng::Channel<bool> OnCollectibleHit{"CollectibleBase.OnCollectibleHit"};

  static constexpr size_t kMaxItems = 10;
  static constexpr float kItemGapSeconds = 0.1f;
  static constexpr float kItemShrinkSeconds = 0.3f;
  static constexpr float kItemFlightSeconds = 0.2f;
  static constexpr float kItemLandingHeight = 2.0f;
  static constexpr float kRegrowSeconds = 100.0f;
  static constexpr float kRegrownHeapScale = 0.5f;
  static constexpr float kRegrownItemScale = 2.86f;

  // Local position of item i as the scene placed it, taken when the scene starts.
  std::array<eng::Vec3, kMaxItems> itemInitialPositions{};

  // Adds one unit of the heap's material to the character's total.
  virtual void IncreaseMaterial() = 0;
  // Whether the character may take this heap now.
  virtual bool GetItemAmount() = 0;

  void Collide(eng::GameObject& playerObject) override;
  // Sends one item to the character: it shrinks and flies to 2 units above
  // the target's position of this moment, then counts.
  void MoveObject(eng::GameObject& item, eng::GameObject& target);

 protected:
  void onStart() override;
  eng::Routine moveObject(eng::ObjectRef playerObject);
  eng::Routine RearrangeItems();
  void setTriggerOn(bool on);
  bool pickingUp = false;  // items are on their way; a new contact takes nothing
};

class CollectibleFood : public CollectibleBase {
 public:
  void IncreaseMaterial() override;
  bool GetItemAmount() override;
};

class CollectibleWood : public CollectibleBase {
 public:
  void IncreaseMaterial() override;
  bool GetItemAmount() override;
};

class CollectibleStone : public CollectibleBase {
 public:
  void IncreaseMaterial() override;
  bool GetItemAmount() override;
};

class CollectibleIron : public CollectibleBase {
 public:
  void IncreaseMaterial() override;
  bool GetItemAmount() override;
};

}  // namespace construction
