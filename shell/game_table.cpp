/*
 * Describes each mini-game as a row of data: its scene, orientation, menu button, HUD changes and
 * video offers. The constant rows are the starting point, and each GameTable copies them so that
 * games can be added or replaced in one world without touching another. Lookups walk the rows in
 * order, by scene for a game and by type name for an offer.
 */
#include "shell/game_table.h"

#include "shell/popup_video.h"
#include "shell/scene_index.h"

namespace shell {

namespace {
using eng::Orientation;

// The offers of each game: what the popup shows and which reward channel it
// raises when the video has paid.
constexpr OfferRow kPaintOffers[] = {
    {.type = "stickers", .picture = 5, .label = "", .reward = &PopupVideo::OnStickerVideoWatched},
    {.type = "paintboxes", .picture = 3, .label = "", .reward = &PopupVideo::OnPaintVideoWatched},
    {.type = "sprayboxes", .picture = 4, .label = "", .reward = &PopupVideo::OnSprayVideoWatched},
    {.type = "candy", .picture = 2, .label = "2X", .reward = &PopupVideo::OnCandyVideoWatched},
};
constexpr OfferRow kParkOffers[] = {
    {.type = "key", .picture = 0, .label = "4X", .reward = &PopupVideo::OnKeyVideoWatched},
};
constexpr OfferRow kRunnerOffers[] = {
    {.type = "runnerGold", .picture = 1, .label = "2X", .reward = &PopupVideo::OnRunnerGoldVideoWatched},
};
// Same picture and label as the runner's offer, but a type and channel of its own, so the reward
// reaches the puzzle's listeners and not the runner's.
constexpr OfferRow kPuzzleOffers[] = {
    {.type = "puzzleGold", .picture = 1, .label = "2X", .reward = &PopupVideo::OnPuzzleGoldVideoWatched},
};
// The gift button plays its video at once; no game raises "constructFood".
constexpr OfferRow kConstructionOffers[] = {
    {.type = "constructWood", .label = nullptr, .reward = &PopupVideo::OnWoodVideoWatched, .playsAtOnce = true},
    {.type = "constructStone", .label = nullptr, .reward = &PopupVideo::OnStoneVideoWatched, .playsAtOnce = true},
    {.type = "constructIron", .label = nullptr, .reward = &PopupVideo::OnIronVideoWatched, .playsAtOnce = true},
    {.type = "constructFood", .label = nullptr, .reward = &PopupVideo::OnFoodVideoWatched},
};

// Constants with static lifetime, as are the offer arrays, so rows that refer to them stay valid
// however often they are copied.
constexpr const char* kConstructionPanels[] = {"constructionUpperPanel", "constructUpgradeButton"};
constexpr const char* kDecorationPanels[] = {"popupRepair", "roomSelectPanel"};
constexpr float kConstructionJoystickScale = 0.4f;

// Short names that keep the HUD columns below readable.
constexpr Shown keep = Shown::keep, show = Shown::show, hide = Shown::hide;

// In the order of the menu's buttons: the game chooser's five, then the
// decoration button beside the shop's.
constexpr GameRow kGames[] = {
    {.name = "paint",
     .scene = scene::paint,
     .orientation = Orientation::LandscapeLeft,
     .startButton = "StartButton1",
     .icon = "icon/paint",
     .hud = {.keyObject = hide, .candyObject = show, .takePhotoButton = show, .joystick = show},
     .offers = kPaintOffers},
    {.name = "park",
     .scene = scene::park,
     .orientation = Orientation::LandscapeLeft,
     .startButton = "StartButton2",
     .icon = "icon/park",
     .hud = {.keyObject = show, .candyObject = keep, .joystick = show},
     .offers = kParkOffers},
    {.name = "runner",
     .scene = scene::runner,
     .orientation = Orientation::Portrait,
     .startButton = "StartButton3",
     .icon = "icon/runner",
     .hud = {.scoreObject = show, .highScoreObject = keep, .joystick = hide},
     .offers = kRunnerOffers},
    {.name = "puzzle",
     .scene = scene::puzzle,
     .orientation = Orientation::Portrait,
     .startButton = "StartButton4",
     .icon = "icon/puzzle",
     .hud = {.joystick = hide},
     .offers = kPuzzleOffers},
    {.name = "construction",
     .scene = scene::construction,
     .orientation = Orientation::Portrait,
     .startButton = "StartButton5",
     .icon = "icon/construction",
     .hud = {.joystick = show, .alsoShown = kConstructionPanels, .joystickKnobScale = kConstructionJoystickScale},
     .offers = kConstructionOffers},
    {.name = "decoration",
     .scene = scene::decoration,
     .orientation = Orientation::Portrait,
     .startButton = "decorationButton",
     .icon = "icon/decoration",
     .inChapterPanel = false,
     .loadsAfterTheHud = true,
     .hud = {.candyObject = hide, .joystick = hide, .alsoShown = kDecorationPanels}},
};
}  // namespace

// Gives the constant rows as compiled; games put in through add() do not appear here.
std::span<const GameRow> builtInGames() { return kGames; }

// Copies the rows, because add() may overwrite them and the constants must stay as they are.
GameTable::GameTable() : rows_(std::begin(kGames), std::end(kGames)) {}

// The table lives in the world's context, so callers with the same world share its additions.
GameTable& GameTable::of(eng::World& world) { return world.context().get<GameTable>(); }

// The scene is the key. A row for a known scene replaces the old one in place and keeps its
// position, so adding a second row for the paint scene leaves the count at six; a new scene goes
// to the end.
void GameTable::add(const GameRow& row) {
  for (GameRow& r : rows_)
    if (r.scene == row.scene) {
      r = row;
      return;
    }
  // Growing the list may move the rows, so do not hold a pointer from findScene across an add().
  rows_.push_back(row);
}

// Returns nullptr for a scene that has no row, so callers must check before using the result.
const GameRow* GameTable::findScene(int scene) const {
  for (const GameRow& r : rows_)
    if (r.scene == scene) return &r;
  return nullptr;
}

// Searches all games, not just the one being played, and the first match wins, so a type name must
// be unique across the table. "key" is passed over in paint's four offers and found in park's; a
// game without offers, such as decoration, adds nothing to the search. An unknown type gives
// nullptr.
const OfferRow* GameTable::findOffer(std::string_view type) const {
  for (const GameRow& r : rows_)
    for (const OfferRow& o : r.offers)
      if (type == o.type) return &o;
  return nullptr;
}

}  // namespace shell
