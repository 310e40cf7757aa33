// The photo: its timeline, the coins per piece of work, the candy offer, the
// button, the paper kinds and the hook that hands the paper over.
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "games/paint/paper_picture.h"
#include "games/paint/take_photo.h"
#include "paint_fixture.h"
#include "shell/popup_video.h"
#include "shell/services.h"
#include "tests/support/temp_dir.h"

namespace paint::testing {
namespace {

// Builds up work on the paper through real picks and visits, presses the photo button and follows
// what comes after by game time from the press: the effect, the payout with the clearing of the
// marks, the button's return and the candy offer. The photo turns the work counted so far into
// coins and resets the count, while the candy waits for the answer to an offer. Other tests cover
// which paper kind answers a visit, when the button hides and what is handed on as a picture. A
// press works only outside a visit and while no photo is running.
class PaintPhotoTest : public PaintTest {
 protected:
  void SetUp() override {
    PaintTest::SetUp();
    openScene();
  }
  // Pieces of work: paint, then stickers, then paint again, on spots along the paper.
  void work(int pieces) {
    // Each piece needs its own pick, since a paper visit uses up the one carried. For three pieces
    // this gives pot 0, sticker 1 and pot 2, at -1.0, -0.4 and 0.2 along the paper and 0, 0.3 and
    // 0.6 up.
    for (int i = 0; i < pieces; ++i) {
      if (i % 2 == 0)
        pickPaint(i % 4);
      else
        pick("stickerTable", sticker(i));
      workOnPaper(-1.0f + 0.6f * static_cast<float>(i), 0.3f * static_cast<float>(i % 3));
    }
  }
  int liveMarks() {
    int n = 0;
    // Destroyed marks may still be found by their tag, so they count as zero.
    for (eng::GameObject* o : world().findAllWithTag(HandController::kMarkTag)) n += o->isDestroyed() ? 0 : 1;
    return n;
  }
  void until(double since, double seconds) {
    game->runUntil([&] { return world().time().time + 1e-6 >= since + seconds; }, 6.0f);
  }
  bool offerShown() { return shown("popupVideo"); }
};

TEST_F(PaintPhotoTest, ThreePiecesOfWorkAndAPhotoPay150CoinsThenTheCandyOfferPaysThem) {
  const struct {
    bool watch;
    // Three pieces count three candies; the close button pays 3 and the video doubles them to 6.
    int candy;
  } cases[] = {{true, 6}, {false, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.watch ? "video" : "close");
    freshGame();
    toMenu();
    openScene();
    work(3);
    ASSERT_EQ(liveMarks(), 3);
    game->seconds(1.0f);
    pressPhoto();
    const double pressed = world().time().time;
    until(pressed, 0.25);
    EXPECT_TRUE(shown("photoEffect"));
    // The checks at 1.35 and 1.42 close in on the moment of the payout: nothing is paid before it,
    // then three pieces at 50 coins give 150 as the marks go and the flash comes on.
    until(pressed, 1.35);
    EXPECT_EQ(coins().GetCoin(), 0);
    EXPECT_FALSE(shown("photoFlash"));
    until(pressed, 1.42);
    EXPECT_EQ(coins().GetCoin(), 150);
    EXPECT_EQ(liveMarks(), 0);
    EXPECT_TRUE(shown("photoFlash"));
    // The counts go back to zero with the payout, so the next photo pays only for new work.
    EXPECT_EQ(paperKind<PaperPaint>().totalProcess + paperKind<PaperSticker>().totalProcess, 0);
    until(pressed, 1.52);
    EXPECT_FALSE(shown("photoFlash"));
    until(pressed, 2.22);
    EXPECT_FALSE(shown("photoEffect"));
    EXPECT_TRUE(object("takePhotoButton").getComponent<eng::Button>()->interactable);
    // The offer opens about 3.5 s after the press, well after the button is usable again.
    until(pressed, 3.45);
    EXPECT_FALSE(offerShown());
    until(pressed, 3.55);
    ASSERT_TRUE(offerShown());
    EXPECT_EQ(object("popupVideo").getComponent<shell::PopupVideo>()->videoType, "candy");
    EXPECT_EQ(text("multiplierText"), "2X");
    answerOffer(c.watch);
    EXPECT_EQ(coins().GetCandy(), c.candy);
    EXPECT_FALSE(offerShown());
    // The video multiplies the candy only; the coins were settled by the photo.
    EXPECT_EQ(coins().GetCoin(), 150);
  }
}

TEST_F(PaintPhotoTest, APhotoOfAnEmptyPaperPaysNothingAndStillOffersItsCandy) {
  pressPhoto();
  game->seconds(3.6f);
  EXPECT_EQ(coins().GetCoin(), 0);
  ASSERT_TRUE(offerShown());
  answerOffer(true);
  // Doubling a count of zero still gives zero.
  EXPECT_EQ(coins().GetCandy(), 0);
}

TEST_F(PaintPhotoTest, ClosingAnUnlockOfferPaysTheCandyCountedSoFar) {
  const bool watchAnswers[] = {true, false};
  for (const bool watch : watchAnswers) {
    SCOPED_TRACE(watch ? "video" : "close");
    freshGame();
    toMenu();
    openScene();
    work(2);
    visit("stickerTable");
    tapOn(sticker(8));  // locked
    answerOffer(false);
    EXPECT_EQ(coins().GetCandy(), 2) << "paid at the close";
    // A free sticker is picked so that the visit can end; the photo button cannot be pressed
    // during one.
    tapOn(sticker(0));
    game->seconds(2.5f);
    pressPhoto();
    game->seconds(3.6f);
    // Coins and candy are settled apart: the two pieces still pay 2 x 50 coins although their
    // candy has already been paid.
    EXPECT_EQ(coins().GetCoin(), 100);
    answerOffer(watch);
    EXPECT_EQ(coins().GetCandy(), 2) << "nothing left to pay";
  }
}

TEST_F(PaintPhotoTest, ThePhotoButtonTakesOnePressAtATimeAndReportsIt) {
  Recorder<> photos(TakePhoto::OnPhotoTaken, world());
  pressPhoto();
  const double pressed = world().time().time;
  game->frames(2);
  EXPECT_FALSE(press("takePhotoButton")) << "busy";
  until(pressed, 2.15);
  EXPECT_FALSE(press("takePhotoButton"));
  ASSERT_EQ(photos.count(), 1u);
  // The event comes 0.2 s after the press, and the refused presses in between raise no second one.
  EXPECT_NEAR(photos.times[0] - pressed, 0.2, 0.02);
  const auto designEvents = [&] {
    int n = 0;
    // Counts only events that match in type, name and value, so other analytics of the session do
    // not disturb the number.
    for (const auto& e : game->analytics().events())
      if (e.type == platform::AnalyticsEventType::Design && e.name == TakePhoto::kDesignEvent && e.value == 1.0f) ++n;
    return n;
  };
  // The report is sent when the button is freed, not when it is pressed: none at 2.15 s, one at
  // 2.25 s.
  EXPECT_EQ(designEvents(), 0);
  until(pressed, 2.25);
  EXPECT_EQ(designEvents(), 1);
  EXPECT_TRUE(press("takePhotoButton")) << "usable again";
}

TEST_F(PaintPhotoTest, ThePhotoButtonHidesDuringEveryVisitAlsoAfterOneCutShortByHome) {
  auto hidden = [&] {
    eng::GameObject& photo = object("takePhotoButton");
    // The object itself may stay active; hidden means that its image is off and it takes no click.
    return !photo.getComponent<eng::Image>()->enabled() && !photo.getComponent<eng::Button>()->canClick();
  };
  visit("paintTable");
  EXPECT_TRUE(hidden());
  EXPECT_FALSE(press("takePhotoButton"));
  // Leaving in the middle of a visit skips whatever would show the button again, so the next stay
  // must not inherit the hidden state.
  goHome();  // the visit never ends
  openScene();
  EXPECT_FALSE(hidden()) << "a new stay starts with the button there";
  EXPECT_TRUE(object("photoCoin").getComponent<eng::Image>()->enabled());
  visit("paintTable");
  EXPECT_TRUE(hidden()) << "and it still hides on a second stay";
  tapOn(pot(0));
  game->seconds(3.1f);
  EXPECT_FALSE(hidden());
}

TEST_F(PaintPhotoTest, OnlyTheKindOfTheLastPickAnswersAtThePaper) {
  // The scene is already open here, so it is left and entered again to start with the stored
  // value.
  store().setInt("sprayCandy", 10);
  goHome();
  openScene();
  pick("sprayTable", can(7));
  EXPECT_TRUE(paperKind<PaperSpray>().isPaint);
  EXPECT_FALSE(paperKind<PaperPaint>().isPaint);
  EXPECT_FALSE(paperKind<PaperSticker>().isSticker);
  visit("paperTable");
  EXPECT_TRUE(paperKind<PaperSpray>().isTableCollided);
  EXPECT_FALSE(paperKind<PaperPaint>().isTableCollided);
  EXPECT_FALSE(paperKind<PaperSticker>().isTableCollided);
  tapAt(onPaper());
  // The work counts at the tap itself, before the hand has reached the paper and the mark is down.
  EXPECT_EQ(paperKind<PaperSpray>().totalProcess, 1);
  EXPECT_EQ(paperKind<PaperPaint>().totalProcess, 0);
  EXPECT_TRUE(paperKind<PaperSpray>().isPaint) << "a tap does not disarm";
  game->seconds(2.5f);
  // Arming one kind disarms the one before it, so a later paper visit has a single kind to answer
  // it.
  pickPaint();
  EXPECT_FALSE(paperKind<PaperSpray>().isPaint);
  EXPECT_TRUE(paperKind<PaperPaint>().isPaint);
}

TEST_F(PaintPhotoTest, APaperVisitNeedsACarriedPick) {
  walkInto("paperTable");
  game->seconds(1.0f);
  // The joystick still shows because no visit began; the contact alone is not enough.
  EXPECT_TRUE(joystickShown());
  EXPECT_FALSE(paperKind<PaperPaint>().isTableCollided);
  tapAt(onPaper());
  EXPECT_EQ(paperKind<PaperPaint>().totalProcess, 0);
}

TEST_F(PaintPhotoTest, ThePhotoHandsThePaperOverOnceJustBeforeClearingIt) {
  work(2);
  std::vector<int> marksSeen;
  auto subscription = PaperTable::OnPaperPhotographed.join([&](eng::GameObject& paper) {
    EXPECT_EQ(&paper, &object("paper"));
    // Stores the number of marks at each call, so one list tells both how often the paper was
    // handed over and whether the marks were still on it.
    marksSeen.push_back(liveMarks());
  });
  pressPhoto();
  game->seconds(2.0f);
  EXPECT_EQ(marksSeen, std::vector<int>{2}) << "once, with the marks still there";
  EXPECT_EQ(liveMarks(), 0);
  // Brings the time to about 4 s after the press, past the opening of the offer, which has to be
  // answered before the next photo.
  game->seconds(2.0f);
  answerOffer(false);
  pressPhoto();
  game->seconds(2.0f);
  EXPECT_EQ(marksSeen.size(), 1u) << "an empty paper is no picture";
}

// The photo keeps the painted paper as a picture in the pictures folder:
// the marks where they stand on the paper, the paper around them.
class PaperKeptTest : public PaintPhotoTest {
 protected:
  struct Kept {
    std::string path;
    shell::PhotoImage image;
  };
  void SetUp() override {
    PaintPhotoTest::SetUp();
    shell::Services::of(world()).settings.paths.picturesDir = dir.path("pictures");
    // Takes the place of the writer that would save the file: it keeps path and pixels in memory
    // and reports success.
    shell::setPhotoWriter(world(), [this](const std::string& path, const shell::PhotoImage& image, std::string*) {
      kept.push_back({path, image});
      return true;
    });
  }
  // The first shown paint mark on the paper.
  const eng::SpriteRenderer* paintMark() {
    // A mark still being carried has its sprite switched off, so it is passed over.
    for (eng::GameObject* o : world().findAllWithTag(HandController::kMarkTag))
      if (auto* s = o->getComponent<eng::SpriteRenderer>(); s && s->enabled() && !o->isDestroyed()) return s;
    return nullptr;
  }
  void photo() {
    pressPhoto();
    // Long enough for the clearing at about 1.4 s, and short of the offer at about 3.5 s.
    game->seconds(2.0f);
  }
  testsupport::TempDir dir;
  std::vector<Kept> kept;
};

TEST_F(PaperKeptTest, APhotoKeepsThePaintedPaperWithItsMarkWhereItStands) {
  pickPaint(1);
  workOnPaper(0.8f, 0.5f);  // right of the centre and up
  game->seconds(1.0f);
  const eng::SpriteRenderer* mark = paintMark();
  ASSERT_NE(mark, nullptr);
  // Colour and position are copied now, because the photo destroys the mark before the picture is
  // checked.
  const eng::Color markColor = mark->color;
  const eng::Vec3 markAt = mark->gameObject().transform().position();
  pick("stickerTable", sticker(2));
  workOnPaper(-0.9f, 0.6f);  // left and up
  game->seconds(1.0f);
  eng::Vec3 stickerAt{0.0f};
  // Finds the sticker through its one active child with a sprite. A z of zero afterwards is taken
  // to mean that none was found.
  for (eng::GameObject* o : world().findAllWithTag(HandController::kMarkTag))
    for (eng::GameObject* c : o->children())
      if (c->activeInHierarchy() && c->getComponent<eng::SpriteRenderer>()) stickerAt = c->transform().position();
  ASSERT_NE(stickerAt.z, 0.0f) << "the sticker is on the paper";
  photo();
  EXPECT_EQ(liveMarks(), 0) << "the marks are still cleared";
  ASSERT_EQ(kept.size(), 1u);
  const std::filesystem::path path(kept[0].path);
  EXPECT_EQ(path.parent_path(), std::filesystem::path(dir.path("pictures")));
  EXPECT_TRUE(path.filename().string().starts_with("drawing-")) << path;
  EXPECT_EQ(path.extension(), ".png");

  const shell::PhotoImage& image = kept[0].image;
  ASSERT_TRUE(image.valid());
  eng::GameObject& sheet = *object("paper").findChild("sheet");
  const eng::Vec3 centre = sheet.transform().position(), size = sheet.transform().lossyScale();
  EXPECT_EQ(image.width, static_cast<int>(std::lround(size.z * kPaperPixelsPerUnit)));
  EXPECT_EQ(image.height, static_cast<int>(std::lround(size.y * kPaperPixelsPerUnit)));
  // Turns a point on the paper into a pixel: columns grow with z, rows run down from the top edge.
  // At 100 pixels per unit, on a sheet 4 long and 2 high centred on z 0 and y 1, the point z 1, y
  // 1.5 falls in column 300, row 50.
  const auto pixel = [&](float z, float y) {
    const int x = static_cast<int>((z - (centre.z - size.z * 0.5f)) * kPaperPixelsPerUnit);
    const int row = static_cast<int>(((centre.y + size.y * 0.5f) - y) * kPaperPixelsPerUnit);
    const uint8_t* p =
        &image.rgba[(static_cast<size_t>(row) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
    return eng::Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  };
  const eng::Color paper = sheet.getComponent<eng::MeshRenderer>()->material()->color;
  // Just inside the low corner, away from both marks, which lie above the centre.
  const eng::Color corner = pixel(centre.z - size.z * 0.45f, centre.y - size.y * 0.45f);
  EXPECT_NEAR(corner.r, paper.r, 0.01f);
  EXPECT_NEAR(corner.b, paper.b, 0.01f);
  EXPECT_EQ(corner.a, 1.0f);
  const eng::Color onMark = pixel(markAt.z, markAt.y);
  EXPECT_NEAR(onMark.r, markColor.r, 0.1f);
  EXPECT_NEAR(onMark.g, markColor.g, 0.1f);
  EXPECT_NEAR(onMark.b, markColor.b, 0.1f);
  // The sticker's picture stands where it was put; mirrored across the
  // paper's centre from the paint mark there is only paper.
  const eng::Color onSticker = pixel(stickerAt.z, stickerAt.y);
  // The sticker's own colours are not known here, so it is enough that the three channels together
  // differ clearly from the paper.
  EXPECT_GT(std::abs(onSticker.r - paper.r) + std::abs(onSticker.g - paper.g) + std::abs(onSticker.b - paper.b), 0.2f);
  // Reflects the mark through the centre: 0.8 along and 0.5 up becomes -0.8 and -0.5. A picture
  // turned upside down and left to right would show the mark there.
  const eng::Color mirrored = pixel(2.0f * centre.z - markAt.z, 2.0f * centre.y - markAt.y);
  EXPECT_NEAR(mirrored.g, paper.g, 0.01f);
}

TEST_F(PaperKeptTest, NothingIsKeptWhenTurnedOffOrWhenThePaperIsEmpty) {
  shell::Services::of(world()).settings.parents.savePhotos = false;
  pickPaint(0);
  workOnPaper();
  photo();
  EXPECT_TRUE(kept.empty()) << "turned off";
  EXPECT_EQ(liveMarks(), 0) << "the marks are cleared all the same";
  game->seconds(2.0f);
  answerOffer(false);
  // Switched on again, so that only the empty paper can be the reason why the second photo keeps
  // nothing.
  shell::Services::of(world()).settings.parents.savePhotos = true;
  photo();
  EXPECT_TRUE(kept.empty()) << "an empty paper";
}

}  // namespace
}  // namespace paint::testing
