// The adult gate and the parents' panel in every language the game ships (and
// English): each text, measured with the window's own font, fits where it is
// drawn at nearly its size, inside its card and clear of the other texts, at
// 1280 x 720 and in a portrait scene. Set KIVORA_TEST_PICTURES to a folder to
// look at every state in every language.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/ui.h"
#include "shell/parents_gate.h"
#include "tests/platform/languages.h"
#include "tests/shell/gate_fixture.h"
#include "tests/window/frame_view.h"
#include "window/text_cache.h"
#include "window/text_fit.h"

namespace window::testing {
namespace {

using eng::Orientation;
using eng::Text;
using platform::testing::ScopedLanguage;

// Drawn smaller than this, a label reads as another, lesser kind of text.
constexpr float kSmallestFit = 0.8f;
// A notice names a file: a long one may be drawn smaller still, never cut.
constexpr float kSmallestNoticeFit = 0.7f;
// Where a parent's save and its copy typically lie.
constexpr const char* kTypicalCopy = "/home/parent/.local/share/kivora/save-backup-20261224T101500Z.db";

struct Showing {
  std::string language;
  Orientation orientation;
};

std::string nameOf(const Showing& showing) {
  return showing.language + (showing.orientation == Orientation::Portrait ? "_portrait" : "_landscape");
}

std::vector<Showing> everyShowing() {
  std::vector<std::string> languages = platform::testing::shippedLanguages();
  languages.insert(languages.begin(), "en");
  std::vector<Showing> out;
  for (const std::string& language : languages)
    for (Orientation o : {Orientation::LandscapeLeft, Orientation::Portrait}) out.push_back({language, o});
  return out;
}

bool inside(const Rect& inner, const Rect& outer) {
  constexpr float kSlack = 0.5f;
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.width <= outer.x + outer.width + kSlack &&
         inner.y + inner.height <= outer.y + outer.height + kSlack;
}

bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class ParentsTextsTest : public WindowGameTest, public ::testing::WithParamInterface<Showing> {
 protected:
  void SetUp() override {
    WindowGameTest::SetUp();
    language = std::make_unique<ScopedLanguage>(GetParam().language);
    ASSERT_TRUE(language->chosen) << "no catalog built for " << GetParam().language;
    ASSERT_TRUE(fonts.ok()) << "no font installed";
    world().seedRandom(20261224);
    toMenu();
    if (GetParam().orientation == Orientation::Portrait) {
      world().setOrientation(Orientation::Portrait);
      game->frames(1);
    }
  }
  void TearDown() override {
    WindowGameTest::TearDown();
    language.reset();
  }

  // Every text shown under `card`, checked; the frame kept as `state`.
  void check(const char* cardName, const std::string& state) {
    SCOPED_TRACE(state);
    game->frames(1);
    shot("parents-" + nameOf(GetParam()) + "-" + state);
    GameObject* card = find(cardName);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->activeInHierarchy());
    const Rect cardRect = card->getComponent<RectTransform>()->screenRect();
    const eng::Screen& screen = world().screen();
    EXPECT_TRUE(inside(cardRect, {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)}))
        << "the card leaves the screen";
    // What is drawn where: each text's picture as the renderer places it, and the buttons.
    std::vector<std::pair<const GameObject*, Rect>> drawn, buttons;
    for (const eng::Button* button : world().findComponents<eng::Button>())
      if (button->gameObject().isDescendantOf(*card))
        buttons.emplace_back(&button->gameObject(), button->gameObject().getComponent<RectTransform>()->screenRect());
    for (const Text* text : world().findComponents<Text>()) {
      const GameObject& o = text->gameObject();
      if (!o.activeInHierarchy() || text->text.empty() || !o.isDescendantOf(*card)) continue;
      const Rect r = o.getComponent<RectTransform>()->screenRect();
      const int pixels = static_cast<int>(std::lround(text->fontSize));
      const int align = text->align == eng::TextAlign::Left ? 0 : text->align == eng::TextAlign::Right ? 2 : 1;
      const TextPicture size = fonts.measure(text->text, pixels, align, text->wrap ? static_cast<int>(r.width) : 0);
      const float fit =
          textFitScale(static_cast<float>(size.width), static_cast<float>(size.height), r.width, r.height);
      const float smallest = o.name() == "parentsNotice" ? kSmallestNoticeFit : kSmallestFit;
      EXPECT_GE(fit, smallest) << o.name() << " '" << text->text << "' is drawn at " << fit << " of its size ("
                               << size.width << " x " << size.height << " in " << r.width << " x " << r.height << ")";
      const float w = static_cast<float>(size.width) * fit, h = static_cast<float>(size.height) * fit;
      const float x = align == 0 ? r.x : align == 2 ? r.x + r.width - w : r.x + (r.width - w) * 0.5f;
      const Rect picture{x, r.y + (r.height - h) * 0.5f, w, h};
      EXPECT_TRUE(inside(picture, cardRect)) << o.name() << " '" << text->text << "' leaves its card";
      for (const auto& [other, otherPicture] : drawn)
        EXPECT_FALSE(overlap(picture, otherPicture))
            << o.name() << " '" << text->text << "' runs into " << other->name();
      for (const auto& [button, buttonRect] : buttons) {
        if (!o.isDescendantOf(*button)) {
          EXPECT_FALSE(overlap(picture, buttonRect))
              << o.name() << " '" << text->text << "' runs into " << button->name();
        }
      }
      drawn.emplace_back(&o, picture);
    }
    const auto& shown = drawn;
    EXPECT_FALSE(shown.empty());
  }

  std::unique_ptr<ScopedLanguage> language;
  TextCache fonts;
};

TEST_P(ParentsTextsTest, TheGateFitsWithTheLongestNumberItCanAsk) {
  ASSERT_TRUE(press("parentsButton"));
  game->frames(1);
  shell::ParentsGate* gate = shell::ParentsGate::find(world());
  ASSERT_NE(gate, nullptr);
  check("parentsGateCard", "gate-hold");

  shell::testing::holdGate(*game, *gate, shell::ParentsGate::kHoldSeconds + 0.1f);
  ASSERT_TRUE(gate->holdDone());
  // The widest of the ten words, three times: the longest the gate can show.
  std::string widest;
  int widestPixels = 0;
  for (int d = 0; d < 10; ++d) {
    const int pixels = fonts.measure(shell::digitWord(d), 46, 1).width;
    if (pixels > widestPixels) widest = shell::digitWord(d), widestPixels = pixels;
  }
  const std::string separator = platform::trContext("between digits in words", ", ");
  find("parentsGateWords")->getComponent<Text>()->text = widest + separator + widest + separator + widest;
  check("parentsGateCard", "gate-keys");
}

TEST_P(ParentsTextsTest, ThePanelFitsInEachOfItsStates) {
  ASSERT_TRUE(press("parentsButton"));
  game->frames(1);
  shell::testing::passGate(*game);
  check("parentsPanelCard", "panel");

  ASSERT_TRUE(press("resetProgressButton"));
  check("parentsPanelCard", "question");
  ASSERT_TRUE(press("resetCancelButton"));

  // The notices a reset leaves, as resetProgress() words them.
  const std::string notices[] = {
      platform::formatText(platform::tr("A new game has started. The old one was copied to %s"), {kTypicalCopy}),
      platform::tr("A new game has started (this save is kept in memory only)."),
      platform::formatText(platform::tr("Nothing was reset: %s"),
                           {"the save file cannot be written now: database or disk is full"}),
  };
  GameObject* notice = find("parentsNotice");
  ASSERT_NE(notice, nullptr);
  int n = 0;
  for (const std::string& words : notices) {
    notice->setActive(true);
    notice->getComponent<Text>()->text = words;
    check("parentsPanelCard", "notice" + std::to_string(++n));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, ParentsTextsTest, ::testing::ValuesIn(everyShowing()),
                         [](const ::testing::TestParamInfo<Showing>& row) { return nameOf(row.param); });

}  // namespace
}  // namespace window::testing
