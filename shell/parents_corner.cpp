#include "shell/parents_corner.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/audio/audio.h"
#include "engine/scene/world.h"
#include "engine/ui/builder.h"
#include "engine/ui/ui.h"
#include "platform/texts.h"
#include "shell/dont_destroy.h"
#include "shell/mute_button.h"
#include "shell/palette.h"
#include "shell/parents_gate.h"
#include "shell/scene_index.h"
#include "shell/services.h"

namespace shell {

namespace {
using eng::Color;
using eng::GameObject;
using eng::Vec2;
namespace ui = eng::ui;
using platform::formatText;
using platform::tr;

constexpr int kCornerOrder = 900;                 // above the HUD, below the gate
constexpr Vec2 kButtonPosition{-150.0f, -55.0f};  // left of the mute switch
constexpr Vec2 kButtonSize{70.0f, 70.0f};
// The card fits a portrait screen's 720 pixels too. Its texts are in the
// parent's language: each has room for the longer words of some languages,
// the sentences break into lines, and a label too long still for its button
// is drawn smaller (never cut).
constexpr Vec2 kCardSize{700.0f, 620.0f};
constexpr Vec2 kTitleBox{520.0f, 60.0f};  // clear of the close button
constexpr float kRowWidth = 660.0f;
constexpr Vec2 kStepButtonSize{90.0f, 90.0f};
constexpr Vec2 kWideButtonSize{310.0f, 90.0f};
constexpr float kLabelPadding = 14.0f;  // between a button's edge and its label
constexpr float kResetY = 215.0f;       // the reset button and its question, from the card's bottom
constexpr Vec2 kConfirmSize{680.0f, 200.0f};
constexpr Vec2 kQuestionBox{620.0f, 80.0f};  // two lines
constexpr Vec2 kNoticeBox{640.0f, 108.0f};   // four lines: a notice names a file
constexpr float kNoticeY = 98.0f;
// Where the platform keeps copies of the save outside the game (the web
// version), their two buttons share the reset's row: three narrower buttons.
constexpr Vec2 kRowButtonSize{210.0f, 90.0f};
constexpr float kRowButtonStep = 225.0f;
constexpr float kTitleSize = 44.0f;
constexpr float kLabelSize = 34.0f;
constexpr float kSmallSize = 24.0f;
constexpr float kQuestionSize = 28.0f;
const Color kShade = Color::rgb(0x000000, 0.6f);
const Color kTextColor = palette::kInk;
const Color kButtonColor = palette::kGrey;

// What the next menu tells the parent after a reset (kept per world: the
// save was just cleared).
struct PendingNotice {
  // Empty means there is nothing to tell.
  std::string text;
};

std::string percent(float volume) {
  // TRANSLATORS: a volume in percent, "80%"; %% is the percent sign.
  return formatText(tr("%s%%"), {std::to_string(static_cast<int>(std::lround(volume * 100.0f)))});
}

// Null in, null out, so callers can pass the result of a lookup straight on.
eng::Text* textOf(GameObject* o) { return o ? o->getComponent<eng::Text>() : nullptr; }

GameObject& labelButton(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
                        const std::string& label, std::function<void()> onClick) {
  GameObject& b = ui::button(parent, name, anchor, pos, size, color);
  ui::text(b, "label", ui::kCenter, {0, 0}, {size.x - 2.0f * kLabelPadding, size.y}, label, kLabelSize,
           palette::kWhite);
  b.getComponent<eng::Button>()->addListener(std::move(onClick));
  return b;
}

// One volume row: "-", the value, "+".
void volumeRow(GameObject& card, const char* key, const std::string& label, float y) {
  eng::World& world = card.world();
  GameObject& row = ui::node(card, key, ui::kTop, {0, y}, {kRowWidth, 100});
  ui::text(row, std::string(key) + "Label", ui::kLeft, {120, 0}, {240, 80}, label, kLabelSize, kTextColor);
  GameObject& value = ui::text(row, std::string(key) + "Value", ui::kCenter, {110, 0}, {140, 80},
                               percent(savedVolume(world.store(), key)), kLabelSize, kTextColor);
  eng::ObjectRef valueRef = &value;
  const auto step = [&world, key, valueRef](float delta) {
    setVolume(world, key, savedVolume(world.store(), key) + delta);
    if (eng::Text* t = textOf(valueRef.get())) t->text = percent(savedVolume(world.store(), key));
  };
  labelButton(row, std::string(key) + "Down", ui::kCenter, {0, 0}, kStepButtonSize, palette::kBlue, "-",
              [step] { step(-kVolumeStep); });
  labelButton(row, std::string(key) + "Up", ui::kCenter, {220, 0}, kStepButtonSize, palette::kBlue, "+",
              [step] { step(kVolumeStep); });
}

void setShown(const eng::ObjectRef& ref, bool shown) {
  if (GameObject* o = ref.get()) o->setActive(shown);
}

// Tells the parent in the panel's notice line.
void tell(const eng::ObjectRef& notice, const std::string& message) {
  if (GameObject* o = notice.get()) {
    o->setActive(true);
    if (eng::Text* t = textOf(o)) t->text = message;
  }
}

// "Keep a copy" hands a copy of the save to the parent; "Bring back a copy"
// asks for one, which replaces the save once it is found to be one.
void copyButtons(GameObject& card, platform::SaveCopies& copies, const eng::ObjectRef& notice) {
  eng::World& world = card.world();
  // TRANSLATORS: a button: a copy of the saved game is downloaded, to keep.
  labelButton(card, "keepCopyButton", ui::kBottom, {-kRowButtonStep, kResetY}, kRowButtonSize, palette::kBlue,
              tr("Keep a copy"), [&world, &copies, notice] {
                const eng::StoreBackup backup = world.store().backUp();
                std::string why;
                if (!backup.ok()) {
                  tell(notice, formatText(tr("No copy was made: %s"), {backup.error}));
                } else if (backup.path.empty()) {
                  tell(notice, tr("This game is kept in memory only: there is nothing to copy."));
                } else {
                  const std::string name = std::filesystem::path(backup.path).filename().string();
                  const bool kept = copies.keep(backup.path, name, &why);
                  std::error_code ec;
                  std::filesystem::remove(backup.path, ec);  // handed on: not kept beside the save too
                  tell(notice, kept ? formatText(tr("A copy of the game was handed over as %s"), {name})
                                    : formatText(tr("No copy was made: %s"), {why}));
                }
              });
  // TRANSLATORS: a button: a copy kept earlier is chosen and replaces the game.
  labelButton(card, "bringBackCopyButton", ui::kBottom, {0, kResetY}, kRowButtonSize, palette::kBlue,
              tr("Bring back a copy"),
              [&copies, notice] { copies.bringBack([notice](const std::string& message) { tell(notice, message); }); });
}

// The panel, hidden until the gate is passed.
GameObject& buildPanel(GameObject& canvas) {
  eng::World& world = canvas.world();
  GameObject& panel = ui::image(canvas, "parentsPanel", ui::kCenter, {0, 0}, {0, 0}, kShade);
  panel.getComponent<eng::RectTransform>()->stretch();
  panel.getComponent<eng::Image>()->cornerRadius = 0.0f;
  // The shade takes every press beside the card, so nothing of the menu is reached.
  GameObject& card = ui::image(panel, "parentsPanelCard", ui::kCenter, {0, 0}, kCardSize, palette::kCream);
  ui::text(card, "parentsPanelTitle", ui::kTop, {0, -50}, kTitleBox, tr("For grown-ups"), kTitleSize, kTextColor);
  eng::ObjectRef panelRef = &panel;
  ui::button(card, "parentsPanelClose", ui::kTopRight, {-50, -50}, {70, 70}, palette::kRed, "icon/close")
      .getComponent<eng::Button>()
      ->addListener([panelRef] { setShown(panelRef, false); });

  volumeRow(card, kMusicVolumeKey, tr("Music"), -140);
  // TRANSLATORS: the volume of every sound that is not music (clicks, splashes, cheers).
  volumeRow(card, kEffectsVolumeKey, tr("Effects"), -245);

  platform::SaveCopies* copies = Services::of(world).copies;
  GameObject& reset = labelButton(card, "resetProgressButton", ui::kBottom, {copies ? kRowButtonStep : 0.0f, kResetY},
                                  copies ? kRowButtonSize : kWideButtonSize, palette::kOrange, tr("Start over"), [] {});
  GameObject& confirm = ui::image(card, "resetConfirm", ui::kBottom, {0, kResetY}, kConfirmSize, palette::kWhite);
  ui::text(confirm, "resetConfirmText", ui::kTop, {0, -50}, kQuestionBox,
           tr("Start a new game? The old one is kept in a copy."), kQuestionSize, kTextColor)
      .getComponent<eng::Text>()
      ->wrap = true;
  GameObject& notice =
      ui::text(card, "parentsNotice", ui::kBottom, {0, kNoticeY}, kNoticeBox, "", kSmallSize, kTextColor);
  notice.getComponent<eng::Text>()->wrap = true;
  notice.setActive(false);
  eng::ObjectRef resetRef = &reset, confirmRef = &confirm, noticeRef = &notice;
  if (copies) {
    copyButtons(card, *copies, noticeRef);
    confirm.setSiblingIndex(card.childCount() - 1);  // the question stands over the whole row
  }
  labelButton(confirm, "resetConfirmButton", ui::kBottom, {-165, 55}, kWideButtonSize, palette::kRed, tr("Start over"),
              [&world, resetRef, confirmRef] {
                setShown(confirmRef, false);  // asked and answered: nothing to press twice
                if (!resetProgress(world).reset) setShown(resetRef, true);
              });
  labelButton(confirm, "resetCancelButton", ui::kBottom, {165, 55}, kWideButtonSize, kButtonColor, tr("Keep playing"),
              [resetRef, confirmRef] {
                setShown(confirmRef, false);
                setShown(resetRef, true);
              });
  confirm.setActive(false);
  reset.getComponent<eng::Button>()->addListener([resetRef, confirmRef, noticeRef] {
    setShown(resetRef, false);
    setShown(noticeRef, false);  // an earlier notice is old news beside the new question
    setShown(confirmRef, true);
  });

  ui::text(card, "appVersion", ui::kBottom, {0, 22}, {400, 30},
           formatText(tr("Version %s"), {Services::of(world).settings.app.versionName}), kSmallSize, kTextColor);
  panel.setActive(false);
  return panel;
}
}  // namespace

// A missing key, or one that reads as text, gives full volume, so a damaged save never silences
// the game. A stored 0 is a real choice and stays silent; 1.7 comes back as 1.
float savedVolume(const eng::Store& store, const char* key) {
  if (!store.hasKey(key) || !store.getString(key).empty()) return 1.0f;
  return eng::AudioClips::clampVolume(store.getFloat(key));
}

void applySavedVolumes(eng::World& world) {
  eng::AudioClips& clips = eng::AudioClips::of(world);
  clips.setMusicVolume(savedVolume(world.store(), kMusicVolumeKey));
  clips.setEffectsVolume(savedVolume(world.store(), kEffectsVolumeKey));
}

// Rounds to the nearest tenth: 0.57 becomes 5.7 steps, then 6, and is saved as 0.6. Saving comes
// before applying, because applySavedVolumes reads the store; it knows only the two volume keys,
// so another key would be saved without changing any sound.
void setVolume(eng::World& world, const char* key, float volume) {
  // Whole steps only, so ten presses down always reach silence.
  // Divided, not multiplied: 9 steps are saved as 0.9, not 0.90000004.
  const float steps = std::round(eng::AudioClips::clampVolume(volume) * kVolumeSteps);
  world.store().setFloat(key, eng::AudioClips::clampVolume(steps / kVolumeSteps));
  applySavedVolumes(world);
}

ResetResult resetProgress(eng::World& world) {
  ResetResult result;
  // A second confirmation before the fresh start loads would copy the
  // cleared save and clear it again.
  if (world.pendingSceneIndex() == scene::boot) {
    result.message = tr("A new game is starting already.");
    return result;
  }
  eng::Store& store = world.store();
  const eng::StoreBackup backup = store.backUp();
  if (!backup.ok()) {
    // TRANSLATORS: %s says why no copy of the save could be made (it comes from the system, often in English).
    result.message = formatText(tr("Nothing was reset: %s"), {backup.error});
  } else {
    // Every sound setting is the parent's, not the game's: it stays.
    const bool keepMusic = store.hasKey(kMusicVolumeKey), keepEffects = store.hasKey(kEffectsVolumeKey);
    const bool keepMute = store.hasKey(keys::muted);
    const float music = savedVolume(store, kMusicVolumeKey), effects = savedVolume(store, kEffectsVolumeKey);
    const bool muted = savedMuted(store);
    {
      eng::StoreTransaction tx(store);
      store.deleteAll();
      if (keepMusic) store.setFloat(kMusicVolumeKey, music);
      if (keepEffects) store.setFloat(kEffectsVolumeKey, effects);
      if (keepMute) store.setInt(keys::muted, muted ? 1 : 0);
    }
    result.reset = true;
    result.backupPath = backup.path;
    result.message = backup.path.empty()
                         ? tr("A new game has started (this save is kept in memory only).")
                         : formatText(tr("A new game has started. The old one was copied to %s"), {backup.path});
    // The menu's root keeps the old game in its components: it goes, and the
    // game starts again from the boot scene as on a first launch.
    if (DontDestroy* root = DontDestroy::instance.in(world)) root->gameObject().destroy();
    world.loadScene(scene::boot);
  }
  if (result.reset) {
    world.context().get<PendingNotice>().text = result.message;
  } else if (GameObject* notice = world.findAnywhere("parentsNotice")) {
    notice->setActive(true);
    if (eng::Text* t = textOf(notice)) t->text = result.message;
  }
  return result;
}

void buildParentsCorner(eng::World& world) {
  GameObject& canvas = ui::canvas(world, "parentsCorner", kCornerOrder);
  GameObject& button =
      ui::button(canvas, "parentsButton", ui::kTopRight, kButtonPosition, kButtonSize, palette::kGrey, "icon/lock");
  // Half of the 70 unit side, 35, makes the square button a circle.
  button.getComponent<eng::Image>()->cornerRadius = kButtonSize.x * 0.5f;
  GameObject& panel = buildPanel(canvas);  // drawn over the button
  eng::ObjectRef panelRef = &panel;
  button.getComponent<eng::Button>()->addListener(
      [&world, panelRef] { ParentsGate::open(world, [panelRef] { setShown(panelRef, true); }); });

  // Right after a reset the parent who asked for it sees where the copy went.
  if (PendingNotice* pending = world.context().find<PendingNotice>(); pending && !pending->text.empty()) {
    if (GameObject* notice = panel.findDescendant("parentsNotice")) {
      notice->setActive(true);
      if (eng::Text* t = textOf(notice)) t->text = pending->text;
    }
    // Opens directly, not through ParentsGate. Clearing the text afterwards keeps later menu
    // builds from opening the panel again.
    panel.setActive(true);
    pending->text.clear();
  }
}

}  // namespace shell
