/*
 * Drives the menu and the in-game HUD by showing and hiding objects and moving between scenes.
 * Start buttons lead to openGame, which applies the game's table row to the HUD; homeButton leads
 * to GoMainMenu, which undoes that and returns the player model to its menu state. CustomizeMenu
 * and the two switch methods handle the shop view, with the chosen character kept in the store
 * under keys::gender. Coin and score channels feed the text fields while the component is enabled.
 * A play timer runs from openGame to GoMainMenu and is reported through sendComplete.
 */
#include "shell/ui_manager.h"

#include <cmath>
#include <string>

#include "engine/render/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "shell/coin_manager.h"
#include "shell/game_table.h"
#include "shell/saved_state.h"
#include "shell/scene_index.h"
#include "shell/services.h"

namespace shell {

// onEnable reads these channels from the world context, so they have to be registered before this
// component is enabled; a null member just leaves that display without updates.
void UIManager::registerScoreChannels(eng::World& world, ScoreChannels channels) {
  world.context().get<ScoreChannels>() = channels;
}

namespace {
constexpr eng::Vec3 kMenuCharacterPosition{-4.6f, 0.3f, 0.0f};
constexpr eng::Vec3 kMenuCharacterRotation{0.0f, 180.0f, 0.0f};
constexpr float kMenuCharacterScale = 25.0f;
// GoMainMenu destroys the player's children from this index up, so a further permanent child of
// the model needs a higher number here.
constexpr size_t kModelChildren = 3;

std::string levelName(int buildIndex) { return "Level " + std::to_string(buildIndex); }

void bind(const eng::ObjectRef& ref, std::function<void()> fn) {
  if (eng::GameObject* o = ref.get())
    if (auto* b = o->getComponent<eng::Button>()) b->addListener(std::move(fn));
}
}  // namespace

void setShown(const eng::ObjectRef& ref, bool shown) {
  if (eng::GameObject* o = ref.get()) o->setActive(shown);
}

// Text wins where an object has both components; TextLabel is the fallback, and an object with
// neither is left alone.
void setText(eng::GameObject* object, const std::string& text) {
  if (!object) return;
  if (auto* t = object->getComponent<eng::Text>())
    t->text = text;
  else if (auto* l = object->getComponent<eng::TextLabel>())
    l->text = text;
}

void UIManager::onCreate() {
  // The copy of a reloaded menu dies with its root; only the first one serves.
  if (!Instance.in(world())) Instance.set(*this);
}

void UIManager::onDestroy() { Instance.clearIf(*this); }

// Each join is kept in subscriptions; onDisable clears the list, so enabling again does not leave
// two handlers on one channel.
void UIManager::onEnable() {
  subscriptions.push_back(join(CoinManager::OnGoldChanged, [this](int v) { OnGoldChanged(v); }));
  subscriptions.push_back(join(CoinManager::OnCandyChanged, [this](int v) { OnCandyChanged(v); }));
  subscriptions.push_back(join(CoinManager::OnKeyChanged, [this](int v) { OnKeyChanged(v); }));
  const ScoreChannels& score = world().context().get<ScoreChannels>();
  if (score.score) subscriptions.push_back(join(*score.score, [this](int v) { OnScoreChanged(v); }));
  if (score.highScore)
    subscriptions.push_back(join(*score.highScore, [this](int v, bool once) { OnHighScoreChanged(v, once); }));
}

void UIManager::onDisable() { subscriptions.clear(); }

void UIManager::onStart() {
  world().setOrientation(eng::Orientation::LandscapeLeft);
  // Each game's start button.
  for (const GameRow& game : GameTable::of(world()).rows()) {
    // The scene number is copied into the listener, as the loop's reference to the row lasts for
    // one turn only.
    bind(hudObject(game.startButton), [this, scene = game.scene] { openGame(scene); });
  }
  bind(customizeButton, [this] { CustomizeMenu(); });
  bind(switchGirlButton, [this] { SwitchToGirl(); });
  bind(switchBoyButton, [this] { SwitchToBoy(); });
  bind(homeButton, [this] { GoMainMenu(); });
  eng::Store& store = world().store();
  if (!store.hasKey(keys::gender)) store.setInt(keys::gender, 0);
  // Found by position, the ninth child of the first child, so reordering that panel would hide
  // something else.
  if (eng::GameObject* panel = gameObject().child(0))
    if (eng::GameObject* popup = panel->child(8)) popup->setActive(false);
  setShown(keyObject, false);
  setShown(joystick, false);
  setShown(rewardedGiftButton, false);
}

void UIManager::onTick() {
  if (isTimerStarted) timer += world().time().deltaTime;
}

// The flag is ignored, so pausing and resuming both report and restart the count.
void UIManager::onAppPause(bool) { sendComplete(); }

// Reports the whole seconds since the last report, 95.7 going out as 95, under the active scene's
// name. The timer is zeroed even without an analytics service.
void UIManager::sendComplete() {
  if (auto* a = Services::get().analytics)
    a->progressionComplete(levelName(world().activeSceneIndex()), static_cast<int>(std::trunc(timer)));
  timer = 0.0f;
}

void UIManager::OnGoldChanged(int value) { setText(goldText.get(), std::to_string(value)); }
void UIManager::OnCandyChanged(int value) { setText(candyText.get(), std::to_string(value)); }
void UIManager::OnKeyChanged(int value) { setText(keyText.get(), std::to_string(value)); }

void UIManager::OnScoreChanged(int score) {
  if (eng::GameObject* s = scoreObject.get()) setText(s->child(2), std::to_string(score));
}

// The small high score text follows each value; the banner appears only when changedOnce is true.
// Once it has grown to full size, HighScoreObjectClose waits, shrinks it to nothing and switches
// it off, so the next showing grows from zero.
void UIManager::OnHighScoreChanged(int value, bool changedOnce) {
  eng::GameObject* s = scoreObject.get();
  if (s && s->child(1)) setText(s->child(1)->child(0), std::to_string(value));
  if (!changedOnce) return;
  eng::GameObject* banner = highScoreObject.get();
  if (!banner) return;
  banner->setActive(true);
  setText(banner->child(3), std::to_string(value));
  eng::tween::scaleTo(*banner, eng::Vec3{1.0f}, kHighScoreGrowSeconds)
      .ease(eng::Ease::InOutElastic)
      .onComplete(*this, [this] { startRoutine(HighScoreObjectClose()); });
}

eng::Routine UIManager::HighScoreObjectClose() {
  co_await eng::seconds(kHighScoreShowSeconds);
  // Looked up again after the wait, since the banner may be gone by then; the shrink callback
  // holds a reference rather than a pointer for the same reason.
  eng::GameObject* banner = highScoreObject.get();
  if (!banner) co_return;
  eng::ObjectRef ref = banner;
  eng::tween::scaleTo(*banner, eng::Vec3{0.0f}, kHighScoreShrinkSeconds).ease(eng::Ease::OutQuad).onComplete([ref] {
    if (eng::GameObject* b = ref.get()) b->setActive(false);
  });
}

// Starts the game whose table row names this scene; without a row nothing changes. The scene is
// loaded once, before or after the HUD is arranged, as loadsAfterTheHud says.
void UIManager::openGame(int scene) {
  const GameRow* game = GameTable::of(world()).findScene(scene);
  if (!game) return;
  world().setOrientation(game->orientation);
  if (!game->loadsAfterTheHud) world().loadScene(scene);
  // Named from the requested scene, not the active one, because a game with loadsAfterTheHud is
  // not loaded yet at this point.
  if (auto* a = Services::get().analytics) a->progressionStart(levelName(scene));
  isTimerStarted = true;

  const HudPieces& hud = game->hud;
  const std::pair<eng::ObjectRef*, Shown> pieces[] = {
      {&keyObject, hud.keyObject},     {&candyObject, hud.candyObject},         {&takePhotoButton, hud.takePhotoButton},
      {&scoreObject, hud.scoreObject}, {&highScoreObject, hud.highScoreObject}, {&joystick, hud.joystick},
  };
  for (const auto& [ref, shown] : pieces)
    if (shown != Shown::keep) setShown(*ref, shown == Shown::show);
  for (const char* name : hud.alsoShown) setShown(hudObject(name), true);
  // Zero or less means the row asks for no special knob size; GoMainMenu sets the knob back to 1.
  if (hud.joystickKnobScale > 0.0f)
    if (eng::GameObject* j = joystick.get())
      if (eng::GameObject* knob = j->child(0)) knob->transform().setLocalScale(eng::Vec3{hud.joystickKnobScale});
  ChapterSelect();
  // A scene that finds HUD pieces by name when it starts (the decoration's
  // repair popup) is loaded once they are shown.
  if (game->loadsAfterTheHud) world().loadScene(scene);
}

void UIManager::StartLevel1() { openGame(scene::paint); }
void UIManager::StartLevel2() { openGame(scene::park); }
void UIManager::StartLevel3() { openGame(scene::runner); }
void UIManager::StartLevel4() { openGame(scene::puzzle); }
void UIManager::StartLevel5() { openGame(scene::construction); }
void UIManager::DecorationMenu() { openGame(scene::decoration); }

// Returns the reference itself, so an empty field still gives a non-null result; nullptr means the
// name is not in the list. A new member has to be added here for its name to lead to it.
eng::ObjectRef* UIManager::field(std::string_view name) {
  const std::pair<const char*, eng::ObjectRef UIManager::*> fields[] = {
      {"goldText", &UIManager::goldText},
      {"candyText", &UIManager::candyText},
      {"keyText", &UIManager::keyText},
      {"StartButton1", &UIManager::StartButton1},
      {"StartButton2", &UIManager::StartButton2},
      {"StartButton3", &UIManager::StartButton3},
      {"StartButton4", &UIManager::StartButton4},
      {"StartButton5", &UIManager::StartButton5},
      {"homeButton", &UIManager::homeButton},
      {"takePhotoButton", &UIManager::takePhotoButton},
      {"switchGirlButton", &UIManager::switchGirlButton},
      {"switchBoyButton", &UIManager::switchBoyButton},
      {"customizeButton", &UIManager::customizeButton},
      {"decorationButton", &UIManager::decorationButton},
      {"keyObject", &UIManager::keyObject},
      {"candyObject", &UIManager::candyObject},
      {"scoreObject", &UIManager::scoreObject},
      {"highScoreObject", &UIManager::highScoreObject},
      {"joystick", &UIManager::joystick},
      {"mainMenuPanel", &UIManager::mainMenuPanel},
      {"chapterPanel", &UIManager::chapterPanel},
      {"clothesPanel", &UIManager::clothesPanel},
      {"girlItemsPanel", &UIManager::girlItemsPanel},
      {"boyItemsPanel", &UIManager::boyItemsPanel},
      {"girlCharacter", &UIManager::girlCharacter},
      {"boyCharacter", &UIManager::boyCharacter},
      {"girlCaps", &UIManager::girlCaps},
      {"boyCaps", &UIManager::boyCaps},
      {"girlHandItems", &UIManager::girlHandItems},
      {"boyHandItems", &UIManager::boyHandItems},
      {"playerObject", &UIManager::playerObject},
      {"popupRepair", &UIManager::popupRepair},
      {"roomSelectPanel", &UIManager::roomSelectPanel},
      {"constructionUpperPanel", &UIManager::constructionUpperPanel},
      {"constructUpgradeButton", &UIManager::constructUpgradeButton},
      {"rewardedGiftButton", &UIManager::rewardedGiftButton},
      {"foodPopup", &UIManager::foodPopup},
      {"popupVideo", &UIManager::popupVideo},
  };
  for (const auto& [fieldName, member] : fields)
    if (name == fieldName) return &(this->*member);
  return nullptr;
}

// A listed field is final even when empty: the search through descendants is only for names
// field() does not know.
eng::GameObject* UIManager::hudObject(std::string_view name) {
  if (eng::ObjectRef* ref = field(name)) return ref->get();
  return gameObject().findDescendant(name);
}

void UIManager::ChapterSelect() {
  setShown(mainMenuPanel, false);
  setShown(switchGirlButton, false);
  setShown(switchBoyButton, false);
  setShown(customizeButton, false);
  setShown(decorationButton, false);
  setShown(homeButton, true);
}

void UIManager::GoMainMenu() {
  isTimerStarted = false;
  // Goes before loadScene because the report takes its level name from the active scene.
  sendComplete();
  world().loadScene(scene::mainMenu);
  world().setOrientation(eng::Orientation::LandscapeLeft);

  setShown(mainMenuPanel, true);
  setShown(chapterPanel, true);
  setShown(switchGirlButton, false);
  setShown(switchBoyButton, false);
  setShown(customizeButton, true);
  setShown(clothesPanel, false);
  setShown(girlItemsPanel, false);
  setShown(boyItemsPanel, false);

  if (eng::GameObject* j = joystick.get())
    if (eng::GameObject* knob = j->child(0)) knob->transform().setLocalScale(eng::Vec3{1.0f});
  for (auto* ref : {&joystick, &scoreObject, &highScoreObject, &keyObject, &candyObject, &takePhotoButton})
    setShown(*ref, false);
  if (eng::GameObject* photo = takePhotoButton.get())
    if (auto* b = photo->getComponent<eng::Button>()) b->interactable = true;
  for (auto* ref :
       {&homeButton, &constructionUpperPanel, &constructUpgradeButton, &rewardedGiftButton, &foodPopup, &popupVideo})
    setShown(*ref, false);

  if (eng::GameObject* player = playerObject.get()) {
    player->setParent(gameObject().parent(), true);
    // Tweens are killed before the pose is set; one still running could move the model away from
    // it.
    world().tweens().kill(*player, true);
    player->transform().setPosition(kMenuCharacterPosition);
    player->transform().setEulerAngles(kMenuCharacterRotation);
    player->transform().setLocalScale(eng::Vec3{kMenuCharacterScale});
    if (auto* animator = player->getComponent<eng::Animator>())
      animator->setController(kMainController);
    else
      player->addComponent<eng::Animator>().setController(kMainController);
    // Removes what was attached to the model beyond its first three children, then every component
    // but Animators, so one game's additions do not reach the menu or the next game.
    for (size_t i = kModelChildren; i < player->childCount(); ++i) player->child(i)->destroy();
    player->destroyComponentsExcept(
        [](const eng::Component& c) { return dynamic_cast<const eng::Animator*>(&c) != nullptr; });
  }

  setShown(popupRepair, false);
  setShown(roomSelectPanel, false);
  // The loop below comes last, so a name in any row's alsoShown ends up hidden even if it was
  // shown above.
  setShown(decorationButton, true);
  // What any game showed of its own goes too (ours are hidden above).
  for (const GameRow& game : GameTable::of(world()).rows())
    for (const char* name : game.hud.alsoShown) setShown(hudObject(name), false);
}

// Each girl and boy pair gets opposite values, so one character is on view; any stored gender
// other than 0 counts as the boy. Caps and hand items are left alone here, while the switch
// methods do toggle them.
void UIManager::CustomizeMenu() {
  setShown(mainMenuPanel, true);
  setShown(switchGirlButton, true);
  setShown(switchBoyButton, true);
  setShown(customizeButton, false);
  setShown(chapterPanel, false);
  setShown(clothesPanel, true);
  setShown(homeButton, true);
  const bool girl = world().store().getInt(keys::gender) == 0;
  setShown(girlItemsPanel, girl);
  setShown(girlCharacter, girl);
  setShown(boyItemsPanel, !girl);
  setShown(boyCharacter, !girl);
}

// The stored choice is what CustomizeMenu and UIItemObjectsSaveLoad::Restore read to pick the
// character.
void UIManager::SwitchToGirl() {
  world().store().setInt(keys::gender, 0);
  for (auto* ref : {&girlItemsPanel, &girlCharacter, &girlCaps, &girlHandItems}) setShown(*ref, true);
  for (auto* ref : {&boyItemsPanel, &boyCharacter, &boyCaps, &boyHandItems}) setShown(*ref, false);
}

// Mirror of SwitchToGirl: a piece added to one list belongs in both methods, or it stays in view
// with the wrong character.
void UIManager::SwitchToBoy() {
  world().store().setInt(keys::gender, 1);
  for (auto* ref : {&girlItemsPanel, &girlCharacter, &girlCaps, &girlHandItems}) setShown(*ref, false);
  for (auto* ref : {&boyItemsPanel, &boyCharacter, &boyCaps, &boyHandItems}) setShown(*ref, true);
}

}  // namespace shell
