/*
 * Checks that memory given to components is not shared while it is still in use, and that a
 * throwing constructor leaves nothing behind. Each component is filled with a byte that is
 * recorded beside a weak Ref to it; after every round of creating and destroying, the survivors
 * are compared with their records. A component overlapping another would show up as a broken
 * pattern.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/scene/world.h"

using namespace eng;

namespace {

// Components of several sizes, each filled with a pattern of its own, so that
// two components sharing memory would overwrite each other's pattern.
template <size_t Bytes>
struct Filled : Component {
  explicit Filled(uint8_t mark) { pattern.fill(mark); }
  bool intact(uint8_t mark) const {
    for (uint8_t b : pattern)
      if (b != mark) return false;
    return true;
  }
  std::array<uint8_t, Bytes> pattern{};
};

struct Refusing : Component {
  Refusing() { throw std::runtime_error("refused"); }
};

TEST(ComponentMemoryTest, ComponentsMadeAndDestroyedOverAndOverNeverShareMemory) {
  World world;
  struct Made {
    Ref<Component> ref;
    uint8_t mark;
    int size;
  };
  std::vector<Made> made;
  uint8_t mark = 1;
  auto make = [&](GameObject& o) {
    // Consecutive marks rotate the sizes: 1 gives 100 bytes, 2 gives 5000, 3 gives 4, so small and
    // large components are interleaved.
    switch (mark % 3) {
      case 0:
        made.push_back({&o.addComponent<Filled<4>>(mark), mark, 4});
        break;
      case 1:
        made.push_back({&o.addComponent<Filled<100>>(mark), mark, 100});
        break;
      default:
        made.push_back({&o.addComponent<Filled<5000>>(mark), mark, 5000});
        break;
    }
    // Runs from 1 to 250 and back to 1; it is never 0, so zeroed memory cannot pass for a pattern.
    mark = static_cast<uint8_t>(mark % 250 + 1);
  };
  // The Ref must still be alive, as its pointer is used unchecked; the recorded size selects the
  // concrete type to cast to.
  auto intact = [](const Made& m) {
    Component* c = m.ref.get();
    switch (m.size) {
      case 4:
        return static_cast<Filled<4>*>(c)->intact(m.mark);
      case 100:
        return static_cast<Filled<100>*>(c)->intact(m.mark);
      default:
        return static_cast<Filled<5000>*>(c)->intact(m.mark);
    }
  };
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    for (int i = 0; i < 600; ++i) make(world.createObject("o"));
    // Every other one goes; the next round's components take their room.
    for (size_t i = 0; i < made.size(); i += 2)
      if (Component* c = made[i].ref.get()) c->gameObject().destroy();
    world.step(1.0f / 60);
    // Dead records have to go before the check below. The first round keeps 300 of 600, the second
    // 450 of 900.
    std::erase_if(made, [](const Made& m) { return !m.ref; });
    for (const Made& m : made) ASSERT_TRUE(intact(m)) << "a component of " << m.size << " bytes was overwritten";
  }
  // One made without addComponent lives and goes on its own.
  auto loose = std::make_unique<Filled<100>>(uint8_t{7});
  EXPECT_TRUE(loose->intact(7));
}

TEST(ComponentMemoryTest, AComponentWhoseConstructorThrowsLeavesItsObjectAsItWas) {
  World world;
  GameObject& o = world.createObject("o");
  EXPECT_THROW(o.addComponent<Refusing>(), std::runtime_error);
  EXPECT_TRUE(o.components().empty());
  world.step(1.0f / 60);
  EXPECT_EQ(o.addComponent<Filled<4>>(uint8_t{3}).intact(3), true) << "the object still takes components";
}

}  // namespace
