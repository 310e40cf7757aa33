// A headless game with the puzzle installed, on a fresh memory store, and
// helpers that play it the way a finger does: press a piece where it shows on
// screen, move the pointer, lift it.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/picking.h"
#include "engine/scene/world.h"
#include "games/puzzle/install.h"
#include "games/puzzle/item_kinds.h"
#include "games/puzzle/level_tables.h"
#include "games/puzzle/puzzle_correct_checker.h"
#include "games/puzzle/puzzle_input_manager.h"
#include "games/puzzle/puzzle_movement_manager.h"
#include "games/puzzle/puzzle_rewarded_ad_manager.h"
#include "games/puzzle/puzzle_target_creator.h"
#include "shell/coin_manager.h"
#include "shell/scene_index.h"
#include "tests/shell/harness.h"

namespace puzzle::testing {

// Pointer movement that moves a held piece by one world unit along x and z.
inline constexpr float kPixelsPerUnitX = 1.0f / (0.02f * eng::kPointerAxisScale);
inline constexpr float kPixelsPerUnitZ = 1.0f / (0.03f * eng::kPointerAxisScale);

// Counts the puzzle's events for a test's lifetime.
struct PuzzleEvents {
  int touched = 0, released = 0, checked = 0, wrong = 0, boxCompleted = 0, levelCompleted = 0, offers = 0;
  std::vector<int> gold;
  std::vector<eng::Subscription> subscriptions;
  PuzzleEvents() {
    subscriptions.push_back(PuzzleInputManager::OnPuzzleItemTouched.join([this](eng::GameObject*) { ++touched; }));
    subscriptions.push_back(PuzzleInputManager::OnPuzzleItemReleased.join(
        [this](eng::GameObject*, eng::Vec3, const std::string&) { ++released; }));
    subscriptions.push_back(PuzzleCorrectChecker::OnItemChecked.join([this] { ++checked; }));
    subscriptions.push_back(PuzzleCorrectChecker::OnItemCheckedWrong.join([this] { ++wrong; }));
    subscriptions.push_back(PuzzleTargetCreator::OnBoxCompleted.join([this] { ++boxCompleted; }));
    subscriptions.push_back(PuzzleTargetCreator::OnLevelCompleted.join([this] { ++levelCompleted; }));
    subscriptions.push_back(PuzzleTargetCreator::OnLevelCompletedWithGold.join([this](int g) { gold.push_back(g); }));
    subscriptions.push_back(PuzzleRewardedAdManager::OnPopUpOpened.join([this](const std::string&) { ++offers; }));
  }
};

class PuzzleTest : public shell::testing::GameTest {
 protected:
  PuzzleTest() { install(world()); }

  // Boots, opens the puzzle from the menu and plays until its objects exist.
  void toPuzzle(std::optional<int> level = std::nullopt) {
    toMenu();
    if (level) store().setInt(kCurrentLevelKey, *level);
    ASSERT_TRUE(press("StartButton4"));
    ASSERT_TRUE(game->runUntil([&] { return world().activeSceneIndex() == shell::scene::puzzle && creator(); }, 5.0f));
    game->frames(2);
  }
  // Lets the heap fall, the walls go and the pieces come to rest.
  void settle() { game->seconds(3.0f); }

  PuzzleTargetCreator* creator() { return world().findComponent<PuzzleTargetCreator>(); }
  PuzzleRewardedAdManager* adManager() { return world().findComponent<PuzzleRewardedAdManager>(); }
  int coins() { return store().getInt(shell::CoinManager::coin); }
  eng::GameObject* box(int i) { return world().find("instantiatedBox" + std::to_string(i)); }
  int levelKind(int boxIndex) {
    return levelBoxKinds()[static_cast<size_t>(creator()->currentLevel)][static_cast<size_t>(boxIndex)];
  }
  const std::string& kindName(int kind) { return itemKinds()[static_cast<size_t>(kind)].name; }

  // The live models of the heap that may still be picked up.
  std::vector<eng::GameObject*> freePieces(std::optional<int> kind = std::nullopt) {
    std::vector<eng::GameObject*> out;
    for (eng::GameObject* o : world().findAllWithTag(kItemTag))
      if (o->parent() && o->parent()->name().rfind("piece", 0) == 0 && (!kind || o->name() == kindName(*kind)))
        out.push_back(o);
    return out;
  }
  eng::Vec2 screenOf(eng::Vec3 p) {
    auto s = world().mainCamera()->worldToScreenPoint(p);
    return s ? eng::Vec2{s->x, s->y} : eng::Vec2{-1.0f};
  }
  // A point on screen where `piece` shows on top (its centre, else a spot
  // on its visible top), as a child presses whatever part of it shows.
  std::optional<eng::Vec2> spotOn(eng::GameObject& piece) {
    const eng::Vec3 c = piece.transform().position();
    const float e = kPieceSize * 0.35f;
    for (eng::Vec3 offset : {eng::Vec3{0.0f}, eng::Vec3{0, e, 0}, eng::Vec3{e, e, 0}, eng::Vec3{-e, e, 0},
                             eng::Vec3{0, e, e}, eng::Vec3{0, e, -e}, eng::Vec3{e, 0, -e}, eng::Vec3{-e, 0, -e}}) {
      const eng::Vec2 pixel = screenOf(c + offset);
      auto hit = eng::meshUnderPixel(world(), pixel);
      if (hit && hit->gameObject->parent() == &piece) return pixel;
    }
    return std::nullopt;
  }
  // A spot where a press takes `piece`: where it shows, or, when another piece
  // lies over it (a heap at rest stays piled), where it shows once that one has
  // been lifted off towards the near fence, as a child digs (it flies back
  // afterwards). Nothing when neither.
  std::optional<eng::Vec2> uncover(eng::GameObject& piece) {
    if (auto spot = spotOn(piece)) return spot;
    const eng::Vec2 spot = screenOf(piece.transform().position());
    auto cover = world().physics().raycastFromCamera(spot);
    if (!cover || !cover->gameObject || cover->gameObject == &piece || cover->gameObject->tag() != kItemTag)
      return std::nullopt;
    pressAt(spot);
    moveFinger({0.0f, -0.25f * kPixelsPerUnitZ}, 5);
    lift();
    return spotOn(piece);
  }
  // A free piece of `kind` that a press reaches, and where.
  std::optional<std::pair<eng::GameObject*, eng::Vec2>> reachablePiece(int kind) {
    for (eng::GameObject* p : freePieces(kind))
      if (auto spot = spotOn(*p)) return std::make_pair(p, *spot);
    return std::nullopt;
  }

  // Finger down on a screen point for one frame; the pointer stays down.
  void pressAt(eng::Vec2 pixel) {
    pointer = pixel;
    world().input().setPointer(true, pointer);
    game->frame();
  }
  void pressOn(eng::GameObject& o) { pressAt(screenOf(o.transform().position())); }
  // Moves the finger by a pixel delta over `steps` frames.
  void moveFinger(eng::Vec2 delta, int steps = 1) {
    for (int i = 0; i < steps; ++i) {
      pointer += delta / static_cast<float>(steps);
      world().input().setPointer(true, pointer);
      game->frame();
    }
  }
  void lift() {
    world().input().setPointer(false, pointer);
    game->frame();
  }
  // Moves the held piece (after its lift) to world x, z with the finger.
  void moveHeldTo(eng::GameObject& piece, float x, float z) {
    game->seconds(0.25f);  // the lift and the punch are over
    const eng::Vec3 at = piece.transform().position();
    moveFinger({(x - at.x) * kPixelsPerUnitX, (z - at.z) * kPixelsPerUnitZ});
  }
  // Picks up `piece`, carries it to world x, z and lets go there.
  void dropAt(eng::GameObject& piece, float x, float z) {
    pressOn(piece);
    moveHeldTo(piece, x, z);
    lift();
  }
  // Drops a free piece of `kind` over the front box, as a child would: a
  // piece that shows is taken at once; a buried one is freed by lifting the
  // piece on top of it away and taking it while that one flies back.
  // False when no piece of the kind is left.
  bool placeOne(int kind) {
    eng::GameObject* piece = nullptr;
    if (auto reach = reachablePiece(kind)) {
      piece = reach->first;
      pressAt(reach->second);
    } else {
      const auto buried = freePieces(kind);
      if (buried.empty()) return false;
      piece = buried[static_cast<size_t>(digs++) % buried.size()];
      const eng::Vec2 spot = screenOf(piece->transform().position());
      auto cover = eng::meshUnderPixel(world(), spot);
      if (cover && cover->gameObject->parent() && cover->gameObject->parent()->tag() == kItemTag) {
        pressAt(spot);
        moveFinger({0.0f, 0.25f * kPixelsPerUnitZ}, 5);
        lift();
      }
      pressAt(spot);
      if (world().findComponent<PuzzleInputManager>()->touchedItem.get() != piece) {
        lift();
        game->seconds(0.6f);
        return true;  // the heap moved; try again
      }
    }
    const eng::Vec3 front = box(creator()->currentBox)->transform().position();
    moveHeldTo(*piece, front.x, front.z - 0.2f);
    lift();
    game->seconds(0.3f);
    return true;
  }
  // Puts pieces into the front box until `missing` of its pieces are left out.
  void fillFrontBox(int missing = 0) {
    const int b = creator()->currentBox;
    const int wanted = levelPieceCounts()[static_cast<size_t>(creator()->currentLevel)][static_cast<size_t>(b)];
    for (int guard = 0; guard < 300 && static_cast<int>(box(b)->childCount()) - 1 < wanted - missing; ++guard)
      if (!placeOne(levelKind(b))) game->seconds(0.5f);
    ASSERT_EQ(static_cast<int>(box(b)->childCount()) - 1, wanted - missing) << "box " << b;
  }
  // Fills every box of the level in order.
  void solveLevel() {
    const int boxes = creator()->boxCount();
    for (int b = creator()->currentBox; b < boxes; ++b) {
      fillFrontBox();
      ASSERT_TRUE(game->runUntil([&] { return creator()->currentBox > b; }, 2.0f)) << "box " << b << " never left";
      game->seconds(1.1f);  // the row slides the next box in
    }
  }
  // Solves the level and waits for the coin offer.
  void solveToOffer() {
    solveLevel();
    ASSERT_TRUE(game->runUntil([&] { return adManager() && adManager()->offerOpen(); }, 4.0f));
    game->frames(2);
  }
  // Answers the open offer by closing the popup or watching the video.
  void answerOffer(bool watch) {
    if (watch) {
      ASSERT_TRUE(press("videoButton"));
      game->frames(3);
      game->ads().endAdvertWithReward();
    } else {
      ASSERT_TRUE(press("closeButton"));
    }
    game->frames(3);
  }
  // Plays on until the puzzle has been loaded again and its level is built.
  void toNextLevel() {
    const uint64_t loads = world().sceneLoadCount();
    ASSERT_TRUE(game->runUntil(
        [&] { return world().sceneLoadCount() > loads && creator() && creator()->totalGold > 0; }, 3.0f));
    settle();
  }

  eng::Vec2 pointer{0.0f};
  int digs = 0;
};

}  // namespace puzzle::testing
