// Controller of the main menu and of the heads-up display that every
// mini-game uses. Lives on the menu's persistent root, so the same panels,
// labels, home button and character serve every scene. Opens each mini-game
// as its row in the game table says (shell/game_table.h: scene, orientation,
// HUD pieces), times the visit for analytics and, on the way home, resets the
// shared character.
#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/world_instance.h"

namespace shell {

class UIManager : public eng::Component {
 public:
  static inline eng::WorldInstance<UIManager> Instance;  // per world

  // Set by the menu builder; every field names an object of the same name.
  eng::ObjectRef goldText, candyText, keyText;
  eng::ObjectRef StartButton1, StartButton2, StartButton3, StartButton4, StartButton5;
  eng::ObjectRef homeButton, takePhotoButton, switchGirlButton, switchBoyButton, customizeButton, decorationButton;
  eng::ObjectRef keyObject, candyObject, scoreObject, highScoreObject, joystick;
  eng::ObjectRef mainMenuPanel, chapterPanel, clothesPanel, girlItemsPanel, boyItemsPanel;
  eng::ObjectRef girlCharacter, boyCharacter, girlCaps, boyCaps, girlHandItems, boyHandItems;
  eng::ObjectRef playerObject;
  eng::ObjectRef popupRepair, roomSelectPanel;
  eng::ObjectRef constructionUpperPanel, constructUpgradeButton, rewardedGiftButton, foodPopup, popupVideo;
  float timer = 0.0f;
  bool isTimerStarted = false;

  static constexpr const char* kMainController = "Animator/kv_child_animator_main";
  static constexpr float kHighScoreGrowSeconds = 1.0f;
  static constexpr float kHighScoreShowSeconds = 2.0f;
  static constexpr float kHighScoreShrinkSeconds = 0.5f;

  // The runner's score channels, registered with the world at install time.
  struct ScoreChannels {
    eng::Channel<int>* score = nullptr;
    eng::Channel<int, bool>* highScore = nullptr;
  };
  static void registerScoreChannels(eng::World& world, ScoreChannels channels);

  // Opens the game of `scene` as its row in the game table says; nothing
  // for a scene no row names.
  void openGame(int scene);
  void StartLevel1();  // paint
  void StartLevel2();  // park
  void StartLevel3();  // runner
  void StartLevel4();  // puzzle
  void StartLevel5();  // construction
  void DecorationMenu();
  void GoMainMenu();
  void CustomizeMenu();
  void SwitchToGirl();
  void SwitchToBoy();
  void ChapterSelect();
  // The field of that name ("StartButton1", "keyObject"); nullptr for none.
  eng::ObjectRef* field(std::string_view name);
  // The HUD object a game's row names: a field's object, else the object of
  // that name under this one (a piece a game added); nullptr for none.
  eng::GameObject* hudObject(std::string_view name);

  void OnGoldChanged(int value);
  void OnCandyChanged(int value);
  void OnKeyChanged(int value);
  void OnScoreChanged(int score);
  void OnHighScoreChanged(int value, bool changedOnce);

 protected:
  void onCreate() override;
  void onEnable() override;
  void onStart() override;
  void onTick() override;
  void onDisable() override;
  void onDestroy() override;
  void onAppPause(bool paused) override;

 private:
  void sendComplete();
  eng::Routine HighScoreObjectClose();
  std::vector<eng::Subscription> subscriptions;
};

// Shows or hides the object behind a ref; nothing for a missing one.
void setShown(const eng::ObjectRef& ref, bool shown);
// Writes into the Text (or world TextLabel) of an object; nothing if it has none.
void setText(eng::GameObject* object, const std::string& text);

}  // namespace shell
