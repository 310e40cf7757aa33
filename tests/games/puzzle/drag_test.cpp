// Picking up, dragging and dropping pieces with the finger, and how a drop is
// judged.
#include "engine/audio/audio.h"
#include "engine/render/picking.h"
#include "engine/tween/tween.h"
#include "games/puzzle/puzzle_scene.h"
#include "games/puzzle/puzzle_sound_manager.h"
#include "games/puzzle/puzzle_templates.h"
#include "tests/games/puzzle/puzzle_fixture.h"

namespace puzzle::testing {
namespace {

class DragTest : public PuzzleTest {
 protected:
  void SetUp() override {
    toPuzzle();  // level 7: boxes of kinds 1, 2, 3, 4
    settle();
  }
  PuzzleInputManager* input() { return world().findComponent<PuzzleInputManager>(); }
  // A piece of `kind` taken with the finger and lifted.
  eng::GameObject& take(int kind) {
    auto reach = reachablePiece(kind);
    EXPECT_TRUE(reach.has_value());
    eng::GameObject& p = *reach->first;
    pressAt(reach->second);
    game->seconds(0.25f);
    return p;
  }
  // Lets go with the held piece exactly at world x, z.
  void releaseAt(eng::GameObject& piece, float x, float z) {
    const eng::Vec3 at = piece.transform().position();
    piece.transform().setPosition({x, at.y, z});
    lift();
  }
  std::string clip() { return world().findComponent<PuzzleSoundManager>()->audioSource->clip; }
  // A piece sent back lies where it was picked up, or, taken off the heap,
  // on a bare spot of the floor near it (back on the heap it would bury a
  // piece again).
  void expectSentBack(eng::GameObject& p, eng::Vec3 start) {
    const eng::Vec3 back = p.transform().position();
    if (start.y <= kPieceSize) {
      EXPECT_NEAR(glm::distance(back, start), 0.0f, 0.02f) << "flies back to where it was picked up";
      return;
    }
    EXPECT_NEAR(back.y, kPieceSize * 0.5f, 0.01f) << "on the floor, not on the heap";
    for (eng::GameObject* other : freePieces()) {
      if (other == &p) continue;
      const eng::Vec3 o = other->transform().position();
      EXPECT_GE(glm::distance(eng::Vec2{back.x, back.z}, eng::Vec2{o.x, o.z}), kPieceSize) << "on a bare spot";
    }
    EXPECT_LT(glm::distance(eng::Vec2{back.x, back.z}, eng::Vec2{start.x, start.z}), 0.5f) << "near where it lay";
  }
  // The piece whose picture shows at a pixel, if any.
  eng::GameObject* shownAt(eng::Vec2 pixel) {
    auto hit = eng::meshUnderPixel(world(), pixel);
    return hit ? hit->gameObject->parent() : nullptr;
  }
  // Plays until a released piece's flight back ends, within its 0.5 s.
  void flyBack(eng::GameObject& piece) {
    const float sent = world().time().time;
    ASSERT_TRUE(game->runUntil([&] { return world().tweens().activeCountOf(piece) == 0; }, 1.0f));
    EXPECT_LE(world().time().time - sent, PuzzleCorrectChecker::kReturnSeconds + 0.05f);
  }
  PuzzleEvents events;
};

TEST_F(DragTest, APressOnAPieceHoldsItAndLiftsIt) {
  auto reach = reachablePiece(1);
  ASSERT_TRUE(reach);
  eng::GameObject& p = *reach->first;
  const eng::Vec3 before = p.transform().position();
  pressAt(reach->second);
  EXPECT_EQ(input()->touchedItem.get(), &p);
  // The pick-up point is the base for the lift, for the strip and for the flight back, so the
  // tests measure from it and not from the position before the press.
  const eng::Vec3 start = input()->initialPosition;
  EXPECT_LT(glm::distance(start, before), 1e-2f);
  // Kinematic while held, so gravity and the other pieces cannot move it.
  EXPECT_TRUE(p.getComponent<eng::RigidBody>()->isKinematic);
  EXPECT_EQ(events.touched, 1);
  EXPECT_EQ(clip(), "puzzle/touch");
  game->seconds(0.3f);
  const eng::Vec3 lifted = p.transform().position();
  // Held, it is kept in the strip at once (a piece from the heap's edge snaps in).
  EXPECT_NEAR(lifted.x, std::clamp(start.x, -0.3f, 0.3f), 1e-4f);
  EXPECT_NEAR(lifted.y, start.y + 0.3f, 1e-4f);
  // The lift's 0.1 is added after the clamp: a piece picked up at z = -0.25 is first brought to
  // -0.1 and ends at 0.0, and one at 0.5 ends at 0.6.
  EXPECT_NEAR(lifted.z, std::clamp(start.z, -0.1f, 1.5f) + 0.1f, 1e-4f);
  EXPECT_NEAR(p.transform().localScale().x, 1.0f, 1e-4f) << "the punch ends where it began";
}

TEST_F(DragTest, TheLiftKeepsTheFingersFirstSteps) {
  eng::GameObject* p = nullptr;
  std::optional<eng::Vec2> spot;
  // The start must lie within 0.15 of the middle: the finger then moves 0.1, reaching at most
  // 0.25, so the strip's edge at 0.3 cannot cut the step short and spoil the sum. A piece with no
  // spot to press is passed over.
  for (eng::GameObject* candidate : freePieces(1))
    if (std::abs(candidate->transform().position().x) < 0.15f && (spot = spotOn(*candidate))) {
      p = candidate;
      break;
    }
  ASSERT_NE(p, nullptr);
  pressAt(*spot);
  const eng::Vec3 start = input()->initialPosition;
  // Converted to pixels so that the piece should move 0.1 along x and 0.2 along z in world units.
  moveFinger({0.1f * kPixelsPerUnitX, 0.2f * kPixelsPerUnitZ}, 4);  // all within the 0.1 s lift
  game->seconds(0.3f);
  const eng::Vec3 at = p->transform().position();
  EXPECT_NEAR(at.x, start.x + 0.1f, 1e-3f);
  // The lift's own 0.1 and the finger's 0.2 must add up; a lift that ran to a fixed end point
  // would lose the finger's part. From z = 0.4 the piece ends at 0.7.
  EXPECT_NEAR(at.z, start.z + 0.1f + 0.2f, 1e-3f);
}

TEST_F(DragTest, AHeldPieceStaysInTheStripHoweverFarTheFingerGoes) {
  eng::GameObject& p = take(1);
  // Read after take, so the lift is already in it.
  const float height = p.transform().position().y;
  struct Push {
    eng::Vec2 pixels;
    float x, z;  // where the piece must end
  };
  // The pushes build on each other: the second starts at the right edge the first one reached, so
  // x stays 0.3 while z runs to 1.5. After the first push z still depends on which piece was
  // taken, hence NAN for "not checked".
  const Push pushes[] = {
      {{5000, 0}, 0.3f, NAN}, {{0, 9000}, 0.3f, 1.5f}, {{-9000, 0}, -0.3f, 1.5f}, {{0, -9000}, -0.3f, -0.1f}};
  for (const Push& push : pushes) {
    moveFinger(push.pixels, 3);
    const eng::Vec3 at = p.transform().position();
    EXPECT_FLOAT_EQ(at.x, push.x);
    // NAN equals nothing, itself included, so comparing against it would fail.
    if (!std::isnan(push.z)) {
      EXPECT_FLOAT_EQ(at.z, push.z);
    }
    EXPECT_FLOAT_EQ(at.y, height) << "dragging never changes the height";
  }
}

// distance is subtracted from the box's z, as the player is on the -z side. placed and wrongEvents
// are both empty for a drop out of reach, whatever its kind.
struct Drop {
  const char* what;
  int kind;        // the piece's kind (the front box wants 1, the next 2)
  float distance;  // from the front box's centre, towards the player
  bool placed;
  int wrongEvents;
};

class DropTest : public DragTest, public ::testing::WithParamInterface<Drop> {};

TEST_P(DropTest, TheFrontBoxTakesOnlyItsOwnKindWithinReach) {
  const Drop c = GetParam();
  eng::GameObject& p = take(c.kind);
  const eng::Vec3 start = input()->initialPosition;
  eng::GameObject* front = box(0);
  releaseAt(p, kFrontBoxPosition.x, kFrontBoxPosition.z - c.distance);
  EXPECT_EQ(events.released, 1);
  EXPECT_EQ(events.checked, c.placed ? 1 : 0);
  EXPECT_EQ(events.wrong, c.wrongEvents);
  EXPECT_FALSE(p.getComponent<eng::RigidBody>()->isKinematic);
  if (c.placed) {
    EXPECT_EQ(p.parent(), front);
    EXPECT_EQ(p.tag(), "Untagged");
    EXPECT_EQ(clip(), "puzzle/correct");
    game->seconds(1.0f);
    const eng::Vec3 at = p.transform().position();
    EXPECT_NEAR(at.x, kFrontBoxPosition.x, kTrayHalfWidth);
    EXPECT_NEAR(at.z, kFrontBoxPosition.z, kTrayHalfWidth);
    EXPECT_LT(at.y, 0.12f) << "it fell into the tray";
    // A placed piece can no longer be picked up.
    const int touched = events.touched;
    pressOn(p);
    lift();
    EXPECT_EQ(events.touched, touched);
    return;
  }
  EXPECT_EQ(front->childCount(), 1u) << "nothing counted";
  EXPECT_EQ(p.tag(), kItemTag);
  if (c.wrongEvents) {
    EXPECT_EQ(clip(), "puzzle/wrong");
  }
  // Measured as its flight ends: the heap it lands on may nudge it after.
  flyBack(p);
  expectSentBack(p, start);
  EXPECT_NEAR(p.transform().localScale().x, 1.0f, 1e-4f);
  // ... and does it again the next time.
  auto spot = uncover(p);
  ASSERT_TRUE(spot);
  pressAt(*spot);
  ASSERT_EQ(input()->touchedItem.get(), &p);
  game->seconds(0.25f);
  const eng::Vec3 secondStart = input()->initialPosition;
  releaseAt(p, kFrontBoxPosition.x, kFrontBoxPosition.z - c.distance);
  flyBack(p);
  expectSentBack(p, secondStart);
  EXPECT_EQ(events.checked, 0);
}

// The reach ends just below 0.6: 0.59 is taken in and 0.6 is not. Another kind raises the wrong
// event at 0.1 but not at 0.8, so distance counts before kind does.
INSTANTIATE_TEST_SUITE_P(Distances, DropTest,
                         ::testing::Values(Drop{"own kind at 0.59", 1, 0.59f, true, 0},
                                           Drop{"own kind at 0.2", 1, 0.2f, true, 0},
                                           Drop{"own kind at 0.6", 1, 0.6f, false, 0},
                                           Drop{"own kind at 0.9", 1, 0.9f, false, 0},
                                           Drop{"other kind on the box", 2, 0.1f, false, 1},
                                           Drop{"other kind out of reach", 2, 0.8f, false, 0}),
                         [](const auto& test) {
                           std::string n = test.param.what;
                           // Test names may hold only letters, digits and underscores, so "own
                           // kind at 0.59" becomes own_kind_at_0_59. The cast matters because
                           // isalnum is undefined for negative char values.
                           for (char& ch : n)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST_F(DragTest, ASecondPressForgetsTheFirstPiece) {
  eng::GameObject& first = take(2);
  releaseAt(first, 0.0f, 0.6f);  // out of reach: it flies back
  game->seconds(1.0f);
  // Taken after the flight back, so any later shift can only come from the second drag.
  const eng::Vec3 firstStart = first.transform().position();
  auto reach = reachablePiece(3);
  ASSERT_TRUE(reach);
  eng::GameObject& second = *reach->first;
  pressAt(reach->second);
  EXPECT_EQ(input()->touchedItem.get(), &second);
  // The movement manager keeps its own pointer to the piece, which has to change together with the
  // input manager's.
  EXPECT_EQ(world().findComponent<PuzzleMovementManager>()->touchedObject.get(), &second);
  // 30 x 0.01 = 0.3 world units along each axis, far more than the 0.02 the first piece may differ
  // by.
  moveFinger({30.0f * kPixelsPerUnitX * 0.01f, 30.0f * kPixelsPerUnitZ * 0.01f}, 10);
  game->seconds(0.6f);
  EXPECT_NEAR(glm::distance(first.transform().position(), firstStart), 0.0f, 0.02f)
      << "the second drag does not move the first piece";
  lift();
}

// Presses that must hold nothing and raise nothing.
enum class Target { Ground, Tray, ShownModel, PlacedPiece };

// Each target is a thing a ray can hit but the finger must not pick up. target finds it in the
// built level, or for PlacedPiece first makes one by a real drop; null means that the set-up
// failed.
class MissTest : public DragTest, public ::testing::WithParamInterface<Target> {
 protected:
  eng::GameObject* target(Target t) {
    switch (t) {
      case Target::Ground:
        return world().find("ground");
      case Target::Tray:
        return box(0)->child(0)->findChild("trayFloor");
      case Target::ShownModel:
        return box(0)->child(0)->child(0)->child(0);
      case Target::PlacedPiece: {
        eng::GameObject& p = take(1);
        releaseAt(p, kFrontBoxPosition.x, kFrontBoxPosition.z);
        game->seconds(1.0f);
        // Null if the box did not take the piece, so the test stops there and does not press on a
        // loose piece.
        return p.parent() == box(0) ? &p : nullptr;
      }
    }
    return nullptr;
  }
};

TEST_P(MissTest, HoldsNothing) {
  eng::GameObject* o = target(GetParam());
  ASSERT_NE(o, nullptr);
  // Read after target, because making a placed piece raises one touched and one released event of
  // its own.
  const int touched = events.touched, released = events.released;
  // Where the ground shows beside the front box.
  const eng::Vec3 at = GetParam() == Target::Ground ? eng::Vec3{0.6f, 0.0f, 1.3f} : o->transform().position();
  pressAt(screenOf(at));
  // Without this check a press that missed the target altogether would pass as well.
  auto hit = world().physics().raycastFromCamera(pointer);
  ASSERT_TRUE(hit.has_value());
  EXPECT_TRUE(hit->gameObject == o || hit->gameObject->isDescendantOf(*o)) << "the press lands on it";
  // The drag and the lift are part of the test: with nothing held, letting go must not raise a
  // released event either.
  moveFinger({200, 200}, 4);
  lift();
  EXPECT_EQ(input()->touchedItem.get(), nullptr);
  EXPECT_EQ(events.touched, touched);
  EXPECT_EQ(events.released, released);
}

INSTANTIATE_TEST_SUITE_P(Targets, MissTest,
                         ::testing::Values(Target::Ground, Target::Tray, Target::ShownModel, Target::PlacedPiece));

// A pear lying on the orange the front box wants, the two alone on the
// floor: where the orange shows round the pear, the pear's box collider
// stands in front of it. A press there takes the orange, the piece the child
// sees.
TEST_F(DragTest, APressTakesThePieceShowingUnderTheFinger) {
  eng::GameObject* bottom = freePieces(1).front();
  eng::GameObject* top = freePieces(3).front();
  for (eng::GameObject* p : freePieces())
    if (p != bottom && p != top) p->setActive(false);
  const auto lay = [](eng::GameObject& p, float height) {
    p.transform().setPosition({0.15f, height, 0.1f});
    p.transform().setRotation(eng::Quat{1, 0, 0, 0});
    p.getComponent<eng::RigidBody>()->setVelocity(eng::Vec3{0.0f});
  };
  lay(*bottom, kPieceSize * 0.5f);
  lay(*top, kPieceSize * 1.5f);
  game->seconds(1.0f);
  ASSERT_GT(top->transform().position().y, kPieceSize) << "the pear lies on the orange";

  const eng::Vec2 centre = screenOf(bottom->transform().position());
  std::optional<eng::Vec2> edge;
  for (float dy = -40; dy <= 40 && !edge; dy += 1)
    for (float dx = -40; dx <= 40 && !edge; dx += 1) {
      const eng::Vec2 at = centre + eng::Vec2{dx, dy};
      auto body = world().physics().raycastFromCamera(at);
      if (shownAt(at) == bottom && body && body->gameObject == top) edge = at;
    }
  ASSERT_TRUE(edge) << "no spot where the orange shows in front of the pear's collider";
  pressAt(*edge);
  EXPECT_EQ(input()->touchedItem.get(), bottom);
  lift();
}

struct LetGo {
  const char* where;
  eng::Vec2 at;  // world x, z of the release
  int wrong;     // wrong-drop events
};

class BuryTest : public DragTest, public ::testing::WithParamInterface<LetGo> {};

// The piece highest on the heap, lifted off the pieces it lies on and let go
// where it does not belong, flies to a bare spot of the floor beside the
// heap, never back on top of them.
TEST_P(BuryTest, APieceLetGoNeverBuriesThePiecesItLayOn) {
  const LetGo c = GetParam();
  eng::GameObject* top = nullptr;
  for (eng::GameObject* p : freePieces(2))  // bananas: level 7's front box wants oranges
    if (spotOn(*p) && (!top || p->transform().position().y > top->transform().position().y)) top = p;
  ASSERT_NE(top, nullptr);
  const eng::Vec3 start = top->transform().position();
  ASSERT_GT(start.y, kPieceSize) << "the banana lies on other pieces";
  pressAt(*spotOn(*top));
  ASSERT_EQ(input()->touchedItem.get(), top);
  game->seconds(0.25f);
  releaseAt(*top, c.at.x, c.at.y);
  EXPECT_EQ(events.wrong, c.wrong);
  game->seconds(1.5f);
  const eng::Vec3 back = top->transform().position();
  EXPECT_LT(back.y, kPieceSize) << "on the floor, not on the heap";
  for (eng::GameObject* other : freePieces()) {
    if (other == top) continue;
    const eng::Vec3 o = other->transform().position();
    EXPECT_GE(glm::distance(eng::Vec2{back.x, back.z}, eng::Vec2{o.x, o.z}), kPieceSize * 0.9f)
        << "nothing lies under it or beside it on the floor";
  }
}

INSTANTIATE_TEST_SUITE_P(Releases, BuryTest,
                         ::testing::Values(LetGo{"on_the_wrong_box", {kFrontBoxPosition.x, kFrontBoxPosition.z}, 1},
                                           LetGo{"out_of_every_boxs_reach", {-0.2f, -0.05f}, 0}),
                         [](const auto& test) { return std::string(test.param.where); });

}  // namespace
}  // namespace puzzle::testing
