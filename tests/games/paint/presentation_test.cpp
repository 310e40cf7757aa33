// What the paint scene shows and plays: sounds and particle effects on their
// delays, the walking flag, the candy burst on the HUD, and pictures for
// every sprite.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/audio.h"
#include "engine/render/animator.h"
#include "games/paint/carried_pick.h"
#include "games/paint/paint_sound_manager.h"
#include "games/paint/pictures.h"
#include "games/paint/take_photo.h"
#include "paint_fixture.h"
#include "shell/popup_video.h"

namespace paint::testing {
namespace {

// The tests play the paint scene by taps, walks and saved values, then read what came out of the
// audio source, the particle systems, the animator and the objects' active states. Timed checks
// note a world time at the tap or press, advance to offsets from it with until(), and compare
// start times through sound(). The source reports just its latest clip, so a sound has to be
// checked before the next one replaces it. A test that needs another saved candy count has to go
// home, store it and open the scene again.
class PaintPresentationTest : public PaintTest {
 protected:
  void SetUp() override {
    PaintTest::SetUp();
    // Stored before the scene opens: with 10 the spray area starts open, so sprayTable can be
    // visited without paying candy first.
    store().setInt("sprayCandy", 10);
    openScene();
  }
  // The scene's one source (the HUD has an "audioSource" of its own).
  eng::AudioSource& audio() { return *component<PaintSoundManager>("soundManager")->audioSource.get(); }
  eng::ParticleSystem& burst(const char* name) { return *object(name).getComponent<eng::ParticleSystem>(); }
  // The clip playing and how long after `since` it started; "" when silent.
  std::pair<std::string, double> sound(double since) {
    eng::AudioSource& a = audio();
    if (a.playCount() == 0) return {"", 0.0};
    // A clip left over from before `since` gives a negative offset, so a stale sound cannot pass
    // for a new one in the timing checks.
    return {a.clip, a.startedAt() - since};
  }
  // Offsets count from `since`, not from the last call: after until(t, 1.3), until(t, 1.45) plays
  // just 0.15 s more. The 1e-6 keeps rounding in the summed time from costing an extra frame.
  // Running into the 6 s limit is not reported here; the expectations that follow have to catch
  // it.
  void until(double since, double seconds) {
    game->runUntil([&] { return world().time().time + 1e-6 >= since + seconds; }, 6.0f);
  }
};

TEST_F(PaintPresentationTest, APickSoundsAndAPotSparkles1Point2SecondsAfterTheTap) {
  const struct {
    const char* table;
    std::function<eng::GameObject&()> item;
    const char* clip;
    bool sparkles;
  } cases[] = {
      {"paintTable", [this]() -> eng::GameObject& { return pot(3); }, "paint/select", true},
      {"sprayTable", [this]() -> eng::GameObject& { return can(2); }, "paint/select", false},
      {"stickerTable", [this]() -> eng::GameObject& { return sticker(4); }, "paint/sticker", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    // The last round's pick is still carried, and a character with full hands starts no visit.
    TableSelectionData::of(world()).isPlayerFull = false;
    visit(c.table);
    eng::GameObject& item = c.item();
    auto& sparkle = *item.child(0)->getComponent<eng::ParticleSystem>();
    // The source is shared by the rounds, so its plays are compared with this count; each sparkle
    // belongs to one item and can be checked against 0 or 1.
    const int plays = audio().playCount();
    tapOn(item);
    const double tapped = world().time().time - shell::Game::kFrameSeconds;  // the press frame
    // 1.15 and 1.25 bracket the 1.2 s delay: an unchanged count at the first also proves that the
    // tap itself makes no sound.
    until(tapped, 1.15);
    EXPECT_EQ(audio().playCount(), plays);
    until(tapped, 1.25);
    EXPECT_EQ(sound(tapped).first, c.clip);
    EXPECT_NEAR(sound(tapped).second, 1.2, 0.02);
    EXPECT_EQ(sparkle.playCount(), c.sparkles ? 1 : 0);
    if (c.sparkles) {
      EXPECT_NEAR(sparkle.startedAt() - tapped, 1.2, 0.02);
    }
    // Lets the pick's exit finish before the next visit: a pot's takes 3 s from the tap, and 1.25
    // + 2.0 is past that.
    game->seconds(2.0f);
  }
}

TEST_F(PaintPresentationTest, APaperMarkAndThePhotoPlayTheirSoundsAndTheFlashSparkles) {
  pickPaint();
  visit("paperTable");
  tapAt(onPaper());
  const double tapped = world().time().time - shell::Game::kFrameSeconds;
  until(tapped, 1.4);
  EXPECT_EQ(sound(tapped).first, "paint/paper");
  EXPECT_NEAR(sound(tapped).second, 1.31, 0.03);
  game->seconds(2.0f);

  pressPhoto();
  const double pressed = world().time().time;
  until(pressed, 1.3);
  EXPECT_EQ(sound(pressed).first, "paint/shutter");
  EXPECT_NEAR(sound(pressed).second, 1.2, 0.03);
  EXPECT_EQ(burst("takePhotoParticle").playCount(), 0);
  // With the check at 1.3, this places the flash between 1.3 and 1.45 s, after the shutter and
  // before the happy clip.
  until(pressed, 1.45);
  EXPECT_EQ(burst("takePhotoParticle").playCount(), 1);
  until(pressed, 1.9);
  EXPECT_EQ(sound(pressed).first, "paint/happy");
  EXPECT_NEAR(sound(pressed).second, 1.8, 0.03);
}

TEST_F(PaintPresentationTest, SprayAreaCandyTicksAndItsOpeningChimes) {
  goHome();
  // Two short of the 10 that open the area, so two of the 5 candies are spent and 3 remain.
  store().setInt("sprayCandy", 8);
  openScene();
  coins().SetCandy(5);
  walkInto("sprayTable");
  game->seconds(0.15f);
  EXPECT_EQ(audio().clip, "paint/select");
  game->seconds(0.15f);
  EXPECT_EQ(audio().clip, "paint/unlock") << "the second candy opens the area";
  EXPECT_EQ(coins().GetCandy(), 3);
}

TEST_F(PaintPresentationTest, EveryPressWalksTheCharacterOnTheSpotWhileTheFingerIsDown) {
  eng::Animator& animator = *player().getComponent<eng::Animator>();
  EXPECT_EQ(animator.controllerPath(), "Animator/kv_child_animator_paint");
  visit("paintTable");
  // Held down rather than tapped, because the flag has to last as long as the press; the visit has
  // already hidden the joystick.
  world().input().setPointer(true, {50.0f, 650.0f});
  game->frames(2);
  EXPECT_TRUE(animator.getBool("isWalking")) << "also at a table";
  world().input().setPointer(false, {50.0f, 650.0f});
  game->frames(2);
  EXPECT_FALSE(animator.getBool("isWalking"));
}

TEST_F(PaintPresentationTest, TheCandyBurstPlaysOnTheHudAndLeavesWithTheScene) {
  eng::GameObject* canvas = world().findAnywhere("Canvas_kv_game");
  auto bursts = [&] {
    int n = 0;
    // Destroyed children may still be listed, so they are left out of the count.
    for (eng::GameObject* c : canvas->children()) n += (!c->isDestroyed() && c->name() == "candyParticle") ? 1 : 0;
    return n;
  };
  ASSERT_EQ(bursts(), 1);
  eng::ParticleSystem& candy = burst("candyParticle");
  shell::PopupVideo::OnCandyVideoWatched.raise();
  EXPECT_TRUE(candy.isPlaying());
  // 0.9 s and then 1.1 s after the raise, either side of the stop at 1 s.
  game->seconds(0.9f);
  EXPECT_TRUE(candy.isPlaying());
  game->seconds(0.2f);
  EXPECT_FALSE(candy.isPlaying()) << "stopped after 1 s";
  for (int stay = 0; stay < 2; ++stay) {
    goHome();
    EXPECT_EQ(bursts(), 0);
    openScene();
    EXPECT_EQ(bursts(), 1) << "one burst per stay, never more";
  }
}

TEST_F(PaintPresentationTest, EverySpriteOfTheSceneHasAPicture) {
  // Sticker 6 is the last one free at a first start (000000011111), so no unlock offer interrupts
  // the pick.
  pick("stickerTable", sticker(11 - 5));
  workOnPaper();
  pickPaint();
  workOnPaper(1.0f);
  // Stays in hand, so the carried bubble's picture is among the sprites checked.
  pick("sprayTable", can(3));
  EXPECT_EQ(shell::testing::unregisteredSprites(world()), std::vector<std::string>{});
}

// While the character carries a pick, a bubble over its head shows it: the
// paint's splat or the spray's cloud in the picked colour, or the sticker;
// not during a visit, and gone once the pick is on the paper.
TEST_F(PaintPresentationTest, ABubbleOverTheCharacterShowsWhatItCarries) {
  eng::GameObject& bubble = object("carriedPick");
  const auto* picture = object("carriedPicture").getComponent<eng::SpriteRenderer>();
  EXPECT_FALSE(bubble.activeSelf()) << "nothing carried";
  const struct {
    const char* table;
    std::function<eng::GameObject&()> item;
    std::string sprite;
    bool tinted;
  } picks[] = {
      {"paintTable", [this]() -> eng::GameObject& { return pot(2); }, CarriedPick::kPaintPicture, true},
      {"sprayTable", [this]() -> eng::GameObject& { return can(6); }, CarriedPick::kSprayPicture, true},
      {"stickerTable", [this]() -> eng::GameObject& { return sticker(3); }, stickerPicture(3), false},
  };
  for (const auto& p : picks) {
    SCOPED_TRACE(p.table);
    visit(p.table);
    EXPECT_FALSE(bubble.activeSelf()) << "not during the visit";
    tapOn(p.item());
    ASSERT_TRUE(game->runUntil([&] { return carrying(); }, 4.0f));
    game->frames(1);
    ASSERT_TRUE(bubble.activeSelf());
    EXPECT_EQ(picture->sprite, p.sprite);
    if (p.tinted) {
      // Read from the item itself, so the test holds whatever colours the pots and cans have.
      const eng::Color want = itemColor(p.item().getComponent<eng::MeshRenderer>());
      EXPECT_FLOAT_EQ(picture->color.r, want.r) << "its colour";
      EXPECT_FLOAT_EQ(picture->color.g, want.g);
      EXPECT_FLOAT_EQ(picture->color.b, want.b);
    }
    teleport(kOpenFloor);
    game->frames(1);
    EXPECT_LT(glm::distance(bubble.transform().position(), playerAt() + eng::Vec3{0, 4.2f, 0}), 0.01f)
        << "over the character's head, wherever it goes";
    visit("paperTable");
    EXPECT_FALSE(bubble.activeSelf()) << "not during the paper's visit";
    tapAt(onPaper());
    // The paper has taken the pick, so the next round can start a visit without resetting
    // isPlayerFull.
    ASSERT_TRUE(game->runUntil([&] { return joystickShown(); }, 4.0f));
    EXPECT_FALSE(bubble.activeSelf()) << "put on the paper";
  }
}

// The close-ups show the tables and the paper, not the character standing
// below their cameras: it is hidden once the camera has glided in, shown as
// it glides back, and never left hidden by leaving mid-visit.
TEST_F(PaintPresentationTest, TheCharacterStaysOutOfTheCloseUps) {
  eng::GameObject& model = *player().child(0);  // the girl
  ASSERT_TRUE(model.activeSelf());
  // Stops at the contact, while the camera is still on its way; the 1.1 s below outlast the glide.
  walkInto("stickerTable");
  EXPECT_TRUE(model.activeSelf()) << "while the camera glides in";
  game->seconds(1.1f);
  EXPECT_FALSE(model.activeSelf()) << "in the close-up";
  tapOn(sticker(0));
  ASSERT_TRUE(game->runUntil([&] { return carrying(); }, 4.0f));
  EXPECT_TRUE(model.activeSelf()) << "back in the room view";
  EXPECT_FALSE(player().child(1)->activeSelf()) << "the boy stays away";

  visit("paperTable");
  EXPECT_FALSE(model.activeSelf());
  goHome();
  // Looked up afresh by name, so the check does not rely on `model` after the scene change.
  EXPECT_TRUE(world().findAnywhere(control::kPlayerName)->child(0)->activeSelf()) << "in the menu again";
}

}  // namespace
}  // namespace paint::testing
