// The table of mini-games: one row per game, saying what the shell and the
// app need to know of it. The menu makes each game's start button from its
// row (name, picture, place in the game chooser), UIManager opens the game
// from it (scene, orientation, the HUD pieces shown), the offer popup finds
// the game's offers in it (picture, label, reward channel), the scene
// registry stands a placeholder in for a scene no game has built yet, and the
// app's tour visits the games in its order. docs/adding-a-game.md says how a
// new game plugs in.
//
// Lifetime: the rows are constant data of the program; a world's table
// (GameTable::of) starts as the game's own rows and lives as long as the
// world. A game added for tests only appends its row at install time.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/events/channel.h"
#include "engine/scene/world.h"

namespace shell {

// What opening a game does to one piece of the persistent HUD.
enum class Shown : unsigned char {
  keep,  // left as the game before left it
  show,
  hide,
};

// The HUD pieces a game shows or hides when it opens (UIManager's fields of
// those names), set in this order.
struct HudPieces {
  Shown keyObject = Shown::hide;
  Shown candyObject = Shown::keep;
  Shown takePhotoButton = Shown::hide;
  Shown scoreObject = Shown::hide;
  Shown highScoreObject = Shown::hide;
  Shown joystick = Shown::show;
  std::span<const char* const> alsoShown;  // further UIManager fields shown, after the above
  float joystickKnobScale = 0.0f;          // the joystick knob's scale in this game; 0: unchanged
};

// One rewarded offer a game raises on its offer channel.
struct OfferRow {
  const char* type;                  // the offer type the game raises ("key", "puzzleGold")
  int picture = -1;                  // the popup's offer picture (child of "offerPictures"); -1: none
  const char* label = "";            // the video button's label; nullptr: left as it was
  eng::Channel<>* reward = nullptr;  // raised when the advert network pays the video
  bool playsAtOnce = false;          // the video plays without the popup (the construction gift)
};

struct GameRow {
  const char* name;  // the game's folder (games/<name>), its name in tours and messages
  int scene;         // the build index of its scene
  eng::Orientation orientation = eng::Orientation::LandscapeLeft;
  const char* startButton;        // the menu button that opens it (an object and, for our own, a UIManager field)
  const char* icon;               // the button's picture
  bool inChapterPanel = true;     // the button stands in the game chooser's row; else the menu places it itself
  bool loadsAfterTheHud = false;  // the load is asked for last: the scene finds HUD pieces by name when it starts
  HudPieces hud;
  std::span<const OfferRow> offers;
};

// The game's own rows, in the order of the menu's buttons.
std::span<const GameRow> builtInGames();

// The games of one world: the built-in rows, then any added.
class GameTable {
 public:
  GameTable();
  static GameTable& of(eng::World& world);

  // Adding a row for a scene already in the table replaces that row (installing twice is harmless).
  void add(const GameRow& row);
  std::span<const GameRow> rows() const { return rows_; }
  const GameRow* findScene(int scene) const;
  // The offer of `type` in any game's row; nullptr for a type no game offers.
  const OfferRow* findOffer(std::string_view type) const;

 private:
  std::vector<GameRow> rows_;
};

}  // namespace shell
