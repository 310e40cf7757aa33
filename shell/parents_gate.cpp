#include "shell/parents_gate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <random>

#include "engine/scene/world.h"
#include "engine/ui/builder.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_system.h"
#include "platform/texts.h"
#include "shell/palette.h"

namespace shell {

namespace {
using eng::Color;
using eng::GameObject;
using eng::Vec2;
namespace ui = eng::ui;

const Color kShade = Color::rgb(0x000000, 0.6f);
const Color kCard = palette::kCream;
const Color kHoldColor = palette::kBlue;
const Color kHoldFill = palette::kGreen;
const Color kKeyColor = palette::kPurple;
const Color kTextColor = palette::kInk;
// The card fits a portrait screen's 720 pixels too. The prompt is in the
// parent's language and has room for two lines; the number's words for three
// of the longest digit words a language has.
constexpr Vec2 kCardSize{680.0f, 560.0f};
constexpr Vec2 kTitleBox{480.0f, 60.0f};  // clear of the close button
constexpr Vec2 kPromptBox{620.0f, 80.0f};
constexpr Vec2 kWordsBox{620.0f, 70.0f};
constexpr Vec2 kHoldSize{320.0f, 120.0f};
constexpr Vec2 kKeySize{100.0f, 100.0f};
constexpr float kKeyGap = 118.0f;
constexpr int kKeysPerRow = 5;
constexpr float kTitleSize = 44.0f;
constexpr float kPromptSize = 30.0f;
constexpr float kWordsSize = 46.0f;
constexpr float kKeyTextSize = 56.0f;

using platform::tr;
using platform::trContext;

std::string holdPrompt() {
  const auto seconds = static_cast<unsigned long>(std::lround(ParentsGate::kHoldSeconds));
  // TRANSLATORS: the adult gate's first step; the button is the blue bar under this line.
  return platform::formatText(
      platform::trPlural("Hold the blue button for %s second", "Hold the blue button for %s seconds", seconds),
      {std::to_string(seconds)});
}
}  // namespace

const char* digitWord(int digit) {
  switch (digit) {
    // TRANSLATORS: the adult gate writes a number digit by digit in words ("six, seven, zero")
    // and the parent taps the digits on a keypad: each word names one digit, 0 to 9.
    case 0:
      return trContext("digit", "zero");
    case 1:
      return trContext("digit", "one");
    case 2:
      return trContext("digit", "two");
    case 3:
      return trContext("digit", "three");
    case 4:
      return trContext("digit", "four");
    case 5:
      return trContext("digit", "five");
    case 6:
      return trContext("digit", "six");
    case 7:
      return trContext("digit", "seven");
    case 8:
      return trContext("digit", "eight");
    case 9:
      return trContext("digit", "nine");
    default:
      return "";
  }
}

// A gate that has closed is skipped even while the world still lists it, so open() can follow
// close() at once.
ParentsGate* ParentsGate::find(eng::World& world) {
  for (ParentsGate* gate : world.findComponents<ParentsGate>())
    if (!gate->isDestroyed() && !gate->closed_) return gate;
  return nullptr;
}

ParentsGate& ParentsGate::open(eng::World& world, std::function<void()> onPass) {
  if (ParentsGate* old = find(world)) old->close();

  world.beginBuild();
  GameObject& canvas = ui::canvas(world, "parentsGateCanvas", kCanvasOrder);
  // The shade takes every press beside the card (nothing below is reached):
  // a press there closes the gate (onTick). Pictures take presses too, so a
  // press on the card never reaches the shade.
  GameObject& shade = ui::image(canvas, "parentsGate", ui::kCenter, {0, 0}, {0, 0}, kShade);
  shade.getComponent<eng::RectTransform>()->stretch();
  shade.getComponent<eng::Image>()->cornerRadius = 0.0f;
  auto& gate = shade.addComponent<ParentsGate>();
  gate.onPass_ = std::move(onPass);

  GameObject& card = ui::image(shade, "parentsGateCard", ui::kCenter, {0, 0}, kCardSize, kCard);
  ui::text(card, "parentsGateTitle", ui::kTop, {0, -45}, kTitleBox, tr("For grown-ups"), kTitleSize, kTextColor);
  GameObject& prompt =
      ui::text(card, "parentsGatePrompt", ui::kTop, {0, -118}, kPromptBox, holdPrompt(), kPromptSize, kTextColor);
  prompt.getComponent<eng::Text>()->wrap = true;
  gate.prompt = &prompt;
  GameObject& close =
      ui::button(card, "parentsGateClose", ui::kTopRight, {-45, -45}, {70, 70}, palette::kRed, "icon/close");

  // Not a button: holding it is what counts, and a click does nothing.
  GameObject& hold = ui::image(card, "parentsGateHold", ui::kCenter, {0, -10}, kHoldSize, kHoldColor);
  GameObject& bar = ui::image(hold, "parentsGateHoldBar", ui::kLeft, {0, 0}, {0, kHoldSize.y}, kHoldFill);
  bar.getComponent<eng::RectTransform>()->pivot = {0.0f, 0.5f};
  bar.getComponent<eng::Image>()->raycastTarget = false;
  gate.holdButton = &hold;
  gate.holdBar = &bar;

  std::mt19937& random = world.random();
  std::uniform_int_distribution<int> pick(0, 9);
  for (int i = 0; i < kDigits; ++i) gate.answer_.push_back(pick(random));
  GameObject& words =
      ui::text(card, "parentsGateWords", ui::kTop, {0, -200}, kWordsBox, gate.answerWords(), kWordsSize, kTextColor);
  words.setActive(false);
  gate.words = &words;

  std::array<int, 10> places{};
  std::iota(places.begin(), places.end(), 0);
  std::shuffle(places.begin(), places.end(), random);
  GameObject& keypad = ui::node(card, "parentsGateKeypad", ui::kBottom, {0, 170}, {kKeyGap * kKeysPerRow, 240});
  for (int d = 0; d < 10; ++d) {
    const int column = places[d] % kKeysPerRow, row = places[d] / kKeysPerRow;
    const Vec2 at{(static_cast<float>(column) - (kKeysPerRow - 1) * 0.5f) * kKeyGap,
                  (0.5f - static_cast<float>(row)) * kKeyGap};
    GameObject& key = ui::button(keypad, "parentsGateDigit" + std::to_string(d), ui::kCenter, at, kKeySize, kKeyColor);
    ui::text(key, "label", ui::kCenter, {0, 0}, kKeySize, std::to_string(d), kKeyTextSize, palette::kWhite);
    eng::Ref<ParentsGate> self = &gate;
    key.getComponent<eng::Button>()->addListener([self, d] {
      if (self) self->digit(d);
    });
  }
  keypad.setActive(false);
  gate.keypad = &keypad;

  eng::Ref<ParentsGate> self = &gate;
  const auto closeGate = [self] {
    if (self) self->close();
  };
  close.getComponent<eng::Button>()->addListener(closeGate);
  world.endBuild();
  return gate;
}

std::string ParentsGate::answerWords() const {
  std::string out;
  for (int d : answer_) {
    // TRANSLATORS: between the words of the adult gate's number ("six, seven, zero").
    if (!out.empty()) out += trContext("between digits in words", ", ");
    out += digitWord(d);
  }
  return out;
}

void ParentsGate::onTick() {
  if (closed_) return;
  eng::World& w = world();
  const eng::Input& input = w.input();
  GameObject* hold = holdButton.get();
  const GameObject* under = input.pointerHeld() ? w.ui().hitTest(w, input.pointerPosition()) : nullptr;
  if (input.pointerPressed() && under == &gameObject()) {
    close();  // a press beside the card
    return;
  }
  const bool onHold = hold && under == hold;
  // Only a press that began on the button counts, and only while it stays there.
  if (input.pointerPressed()) holding_ = onHold;
  // Past the hold only the shade test above still matters here; the keys have their own listeners.
  if (holdDone_) return;
  if (!onHold) holding_ = false;
  // Any break puts the time back to zero, so separate short holds do not add up.
  held_ = holding_ ? held_ + w.time().unscaledDeltaTime : 0.0f;
  // The fill is capped at full width: 1.5 of 3 seconds gives 320 * 0.5 = 160.
  if (GameObject* bar = holdBar.get())
    bar->getComponent<eng::RectTransform>()->size.x = kHoldSize.x * std::min(held_ / kHoldSeconds, 1.0f);
  if (held_ >= kHoldSeconds) showKeypad();
}

void ParentsGate::showKeypad() {
  holdDone_ = true;
  if (GameObject* h = holdButton.get()) h->setActive(false);
  if (GameObject* k = keypad.get()) k->setActive(true);
  if (GameObject* t = words.get()) t->setActive(true);
  if (GameObject* p = prompt.get())
    if (auto* text = p->getComponent<eng::Text>()) text->text = tr("Tap these numbers in order:");
}

void ParentsGate::digit(int value) {
  if (closed_ || !holdDone_) return;
  // The size test comes first, as it keeps the index inside answer_.
  if (tapped_ >= static_cast<int>(answer_.size()) || answer_[static_cast<size_t>(tapped_)] != value) {
    close();
    return;
  }
  if (++tapped_ == static_cast<int>(answer_.size())) pass();
}

void ParentsGate::pass() {
  // Taken out before close(), which clears onPass_. Running it last from a local lets the action
  // open another gate, since this one already counts as closed.
  std::function<void()> action = std::move(onPass_);
  close();
  if (action) action();
}

void ParentsGate::close() {
  if (closed_) return;
  closed_ = true;
  onPass_ = nullptr;
  // The whole canvas goes; nothing of the gate is left to press meanwhile.
  if (GameObject* canvas = gameObject().parent()) {
    canvas->setActive(false);
    canvas->destroy();
  }
}

}  // namespace shell
