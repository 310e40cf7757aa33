// The main menu: the persistent root with the heads-up display, the menu
// panels, the offer popup, the single instances and the shared character,
// plus the menu's own camera and backdrop.
//
// Layout of the persistent root (other scenes rely on names and indices):
//   "kivora_root"                      DontDestroy, CoinManager, AdsManager, BackKey
//     0 "Canvas_kv_game"               Canvas, UIManager
//         0 "Panel"                    the HUD panel; children by index:
//             0 mainMenuPanel  1 switchGirlButton  2 switchBoyButton
//             3 customizeButton  4 decorationButton  5 currencyBar
//             6 homeButton  7 takePhotoButton  8 popupVideo
//             9 constructionUpperPanel  10 foodPopup  11 rewardedGiftButton
//             12 constructUpgradeButton  13 scoreObject  14 highScoreObject
//             15 joystick  16 Popup_repair  17 roomSelectPanel
//         1 "audioSource"              the clothes shop's purchase sound
//       (the canvas also carries the shop's components; see shell/shop_build.cpp)
//     1 "kivora child_girl_boy_rr"     the character (children 0-2: the model)
//     then the advert card and "buttonFeedbackAudio" (ButtonFeedback on the
//     root: the press click and the refused "no")
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/builder.h"
#include "engine/ui/joystick.h"
#include "shell/ads_manager.h"
#include "shell/advert_card.h"
#include "shell/back_key.h"
#include "shell/button_feedback.h"
#include "shell/coin_manager.h"
#include "shell/dont_destroy.h"
#include "shell/game_table.h"
#include "shell/mute_button.h"
#include "shell/palette.h"
#include "shell/parents_corner.h"
#include "shell/popup_video.h"
#include "shell/save_problem_sign.h"
#include "shell/scene_index.h"
#include "shell/scenes.h"
#include "shell/shop_layout.h"
#include "shell/ui_manager.h"

namespace shell {

namespace {
using eng::Color;
using eng::GameObject;
using eng::Vec2;
namespace ui = eng::ui;

// Colours of the menu: bright, warm, easy to tell apart.
const Color kPanelSky = Color::rgb(0x9fe3ff);
// The chooser takes these in turn and starts again after the sixth. buildMenuPanels and buildHud
// also pick single entries by index: 1 for the upgrade button, 2 for the camera, 3 for the clothes
// shop, 4 for the gift and 5 for decoration. Reordering the list recolours those too.
const Color kButtonColors[] = {Color::rgb(0xff8a65), Color::rgb(0x81c784), Color::rgb(0x64b5f6),
                               Color::rgb(0xba68c8), Color::rgb(0xffd54f), Color::rgb(0x4dd0e1)};
const Color kCoinGold = Color::rgb(0xffc107);
const Color kCandyPink = Color::rgb(0xf48fb1);
const Color kKeyBlue = Color::rgb(0x90caf9);
const Color kHomeGreen = Color::rgb(0x66bb6a);
const Color kPopupCream = Color::rgb(0xfff8e1);
const Color kCloseRed = Color::rgb(0xef5350);
const Color kVideoGreen = Color::rgb(0x43a047);
const Color kMenuShadow = Color::rgb(0x000000, 0.25f);

constexpr Vec2 kGameButtonSize{180, 180};
// Measured from centre to centre, so 180 wide buttons stand 30 apart. It has to stay above the
// button width or neighbours overlap.
constexpr float kGameButtonGap = 210.0f;
constexpr float kCurrencyBoxWidth = 190.0f;
constexpr float kCurrencyBoxHeight = 70.0f;
constexpr eng::Vec3 kMenuCameraPosition{0.0f, 3.2f, -14.0f};
constexpr eng::Vec3 kMenuCameraAngles{8.0f, 0.0f, 0.0f};
constexpr eng::Vec3 kMenuCharacterPosition{-4.6f, 0.3f, 0.0f};
constexpr float kMenuCharacterScale = 25.0f;

// Builds one counter and hands its number back through textRef, so the manager can write to the
// text, while the returned box lets the caller hide the whole counter. Callers place the boxes at
// x 230, 440 and 650: steps of 210 leave 20 between boxes 190 wide.
GameObject& currencyBox(GameObject& parent, const std::string& name, const std::string& textName, float x, Color color,
                        const std::string& icon, eng::ObjectRef& textRef) {
  GameObject& box = ui::image(parent, name, ui::kTopLeft, {x, -50}, {kCurrencyBoxWidth, kCurrencyBoxHeight},
                              Color::rgb(0xffffff, 0.85f));
  // Neither the box nor its icon is a raycast target, so a press on them goes to whatever lies
  // beneath.
  box.getComponent<eng::Image>()->raycastTarget = false;
  ui::image(box, name + "Icon", ui::kLeft, {35, 0}, {56, 56}, color, icon).getComponent<eng::Image>()->raycastTarget =
      false;
  GameObject& text = ui::text(box, textName, ui::kRight, {-65, 0}, {120, 60}, "0", 40, Color::rgb(0x5d4037));
  textRef = &text;
  return box;
}

// Builds the popup as child 8 of the panel, so it must be called after exactly eight children
// exist. The two buttons are made first and then handed to the PopupVideo component, which works
// through those references.
void buildPopup(GameObject& panel, UIManager& manager) {
  GameObject& popup = ui::image(panel, "popupVideo", ui::kCenter, {0, 0}, {620, 460}, kPopupCream);
  manager.popupVideo = &popup;
  // A child's index here is the number an OfferRow gives as its picture: 0 key, 1 coins, 2 candy,
  // 3 paint, 4 spray, 5 sticker. Nothing else may be added before or between them.
  GameObject& pictures = ui::node(popup, "offerPictures", ui::kCenter, {0, 75}, {260, 260});
  const char* icons[] = {"icon/key", "icon/coins", "icon/candy", "icon/paint", "icon/spray", "icon/sticker"};
  // The bound must match the icon list. A new picture also moves the amount tag made next away
  // from index 6.
  for (int i = 0; i < 6; ++i)
    ui::image(pictures, "offerPicture" + std::to_string(i), ui::kCenter, {0, 0}, {220, 220}, palette::kWhite, icons[i]);
  // 6: what the offer pays, as a tag on the foot of its picture (shown by
  // the offering game; every new offer hides it).
  GameObject& amount =
      ui::image(pictures, PopupVideo::kAmountName, ui::kBottom, {0, 5}, {220, 56}, Color::rgb(0xfff3c4));
  amount.getComponent<eng::Image>()->raycastTarget = false;
  ui::text(amount, "offerAmountText", ui::kRight, {-70, 0}, {120, 52}, "", 44, Color::rgb(0x5d4037));
  ui::image(amount, "offerAmountCoin", ui::kLeft, {40, 0}, {44, 44}, kCoinGold, "icon/coin")
      .getComponent<eng::Image>()
      ->raycastTarget = false;
  amount.setActive(false);
  ui::image(popup, "popupSparkles", ui::kTop, {0, -10}, {300, 60}, Color::rgb(0xffeb3b), "icon/stars")
      .getComponent<eng::Image>()
      ->raycastTarget = false;
  GameObject& close = ui::button(popup, "closeButton", ui::kTopRight, {-20, -20}, {100, 100}, kCloseRed, "icon/close");
  GameObject& video = ui::button(popup, "videoButton", ui::kBottom, {0, 90}, {300, 120}, kVideoGreen, "icon/video");
  // Starts empty because the words come with the offer: the label of an OfferRow is an empty
  // string unless set, and nullptr there leaves the previous words standing.
  ui::text(video, "multiplierText", ui::kRight, {-60, 0}, {100, 80}, "", 44, palette::kWhite);
  auto& pv = popup.addComponent<PopupVideo>();
  pv.closeButton = &close;
  pv.videoButton = &video;
}

// Adds two children to the panel, the score box and then the record banner, which become 13 and
// 14. Swapping the two halves would swap those indices.
void buildScoreBox(GameObject& panel, UIManager& manager) {
  GameObject& score = ui::image(panel, "scoreObject", ui::kTop, {0, -180}, {420, 110}, Color::rgb(0xffffff, 0.85f));
  ui::image(score, "scoreIcon", ui::kLeft, {50, 0}, {70, 70}, kCoinGold, "icon/flag");
  // The best score: the crown, and beside it (never over it) its number, large and dark on the box.
  GameObject& best = ui::image(score, "highScoreBox", ui::kRight, {-85, 0}, {160, 84}, Color::rgb(0xffe082));
  // Made before the crown icon so that it stays the first child of its box.
  ui::text(best, "highScoreText", ui::kRight, {-44, 0}, {88, 64}, "0", 40, Color::rgb(0x5d4037));  // 0
  ui::image(best, "highScoreCrownIcon", ui::kLeft, {36, 0}, {58, 58}, Color::rgb(0xffffff), "icon/crown")
      .getComponent<eng::Image>()
      ->raycastTarget = false;
  ui::text(score, "scoreText", ui::kCenter, {-20, 0}, {200, 90}, "0", 64, Color::rgb(0x5d4037));
  manager.scoreObject = &score;

  // The record banner: rays of light behind it (child 0, drawn first), the
  // plate with its star (1), the crown (2) and the new best (3).
  GameObject& banner = ui::node(panel, "highScoreObject", ui::kCenter, {0, 150}, {520, 260});
  // The glow is larger than the 520 by 260 banner, reaching 120 past it at each side and 250 above
  // and below. As a raycast target it would catch presses far outside the plate.
  ui::image(banner, "highScoreGlow", ui::kCenter, {0, 0}, {760, 760}, Color::rgb(0xfff59d, 0.85f), "icon/glow")
      .getComponent<eng::Image>()
      ->raycastTarget = false;
  GameObject& plate = ui::image(banner, "highScorePlate", ui::kCenter, {0, 0}, {520, 260}, Color::rgb(0xfff176));
  ui::image(plate, "highScoreStar", ui::kTop, {0, -30}, {110, 110}, Color::rgb(0xffb300), "icon/star");
  ui::image(banner, "highScoreCrown", ui::kLeft, {70, 0}, {90, 90}, Color::rgb(0xffb300), "icon/crown");
  ui::text(banner, "highScoreValue", ui::kBottom, {0, 70}, {400, 100}, "0", 80, Color::rgb(0xe65100));
  // The banner is hidden twice over: inactive, and shrunk to nothing. Setting it active alone
  // shows nothing until its scale is raised as well.
  banner.transform().setLocalScale(eng::Vec3{0.0f});
  banner.setActive(false);
  manager.highScoreObject = &banner;
}

// Makes the panel's first five children, in the order main menu, girl, boy, customize, decoration.
// The chooser and the clothes panel are both children of the main menu panel, so hiding that one
// hides them too.
void buildMenuPanels(GameObject& panel, UIManager& manager) {
  GameObject& menu = ui::fill(panel, "mainMenuPanel");
  manager.mainMenuPanel = &menu;
  GameObject& chapters = ui::node(menu, "chapterPanel", ui::kBottom, {0, 150}, {1200, 220});
  manager.chapterPanel = &chapters;
  // The game chooser's buttons, in the table's order, centred as a row.
  std::vector<const GameRow*> chosen;
  // The table is read once, while the menu is built. A row added to it later gets no button until
  // the menu is built again.
  for (const GameRow& game : GameTable::of(panel.world()).rows())
    if (game.inChapterPanel) chosen.push_back(&game);
  // The index of the row's centre, which may fall between two buttons. Four games give 1.5, so the
  // buttons stand at -315, -105, 105 and 315. With three it is 1, and the second button stands at
  // 0. With no games the subtraction wraps round, but the loop then does not run and the value
  // goes unused.
  const float middle = static_cast<float>(chosen.size() - 1) / 2.0f;
  for (size_t i = 0; i < chosen.size(); ++i) {
    GameObject& b = ui::button(chapters, chosen[i]->startButton, ui::kCenter,
                               {(static_cast<float>(i) - middle) * kGameButtonGap, 0}, kGameButtonSize,
                               kButtonColors[i % std::size(kButtonColors)], chosen[i]->icon);
    // The lookup gives null when the manager has no field of that name, as may be so for a game
    // added by tests. Its button is still made, only no reference to it is kept.
    if (eng::ObjectRef* ref = manager.field(chosen[i]->startButton)) *ref = &b;
  }
  // Left empty here: buildMenuScene hands this panel to the shop, which can be built only once the
  // character exists.
  GameObject& clothes = ui::fill(menu, "clothesPanel");
  clothes.setActive(false);
  manager.clothesPanel = &clothes;

  GameObject& girl =
      ui::button(panel, "switchGirlButton", ui::kBottomLeft, {330, 80}, {110, 110}, kCandyPink, "icon/girl");
  GameObject& boy = ui::button(panel, "switchBoyButton", ui::kBottomLeft, {460, 80}, {110, 110}, kKeyBlue, "icon/boy");
  girl.setActive(false);
  boy.setActive(false);
  manager.switchGirlButton = &girl;
  manager.switchBoyButton = &boy;
  manager.customizeButton =
      &ui::button(panel, "customizeButton", ui::kRight, {-120, 170}, {170, 170}, kButtonColors[3], "icon/shirt");
  // The decoration game's button stands beside the shop's.
  const GameRow* decoration = GameTable::of(panel.world()).findScene(scene::decoration);
  // The button is made even when the table has no row for the decoration scene; only then is the
  // fixed picture name used. It stands 180 below the customize button, which leaves 10 between two
  // buttons 170 high.
  manager.decorationButton = &ui::button(panel, "decorationButton", ui::kRight, {-120, -10}, {170, 170},
                                         kButtonColors[5], decoration ? decoration->icon : "icon/decoration");
}

// Creation order is the index other scenes look up, so the panel must be empty on entry and a new
// piece belongs after 17. One inserted earlier shifts all that follow it. Each piece is also
// stored in the manager, which is the way to reach it without counting.
void buildHud(GameObject& panel, UIManager& manager) {
  buildMenuPanels(panel, manager);  // children 0 to 4

  // A node without size that puts the three counters under one index. Being at the panel's top
  // left corner, it lets their offsets count from that corner.
  GameObject& bar = ui::node(panel, "currencyBar", ui::kTopLeft, {0, 0}, {0, 0});  // 5
  currencyBox(bar, "coinObject", "goldText", 230, kCoinGold, "icon/coin", manager.goldText);
  GameObject& candy = currencyBox(bar, "candyObject", "candyText", 440, kCandyPink, "icon/candy", manager.candyText);
  GameObject& key = currencyBox(bar, "keyObject", "keyText", 650, kKeyBlue, "icon/key", manager.keyText);
  // Only the coin counter starts shown. A game's HudPieces decide about the other two: by default
  // opening a game hides the keys and leaves the candy as it was.
  candy.setActive(false);
  key.setActive(false);
  manager.candyObject = &candy;
  manager.keyObject = &key;

  GameObject& home =
      ui::button(panel, "homeButton", ui::kTopLeft, {70, -60}, {110, 110}, kHomeGreen, "icon/home");  // 6
  home.setActive(false);
  manager.homeButton = &home;
  GameObject& photo = ui::button(panel, "takePhotoButton", ui::kBottomRight, {-110, 110}, {150, 150}, kButtonColors[2],
                                 "icon/camera");  // 7
  photo.setActive(false);
  manager.takePhotoButton = &photo;

  buildPopup(panel, manager);  // 8

  // This plate and all pieces after it up to 17 are inactive when buildHud returns. A game's row
  // brings up those it needs, through its own switches or by naming the manager's field in
  // alsoShown.
  GameObject& upper =
      ui::image(panel, "constructionUpperPanel", ui::kTop, {0, -175}, {700, 100}, Color::rgb(0xffffff, 0.85f));  // 9
  upper.setActive(false);
  manager.constructionUpperPanel = &upper;
  GameObject& food = ui::image(panel, "foodPopup", ui::kCenter, {0, 0}, {600, 460}, kPopupCream);  // 10
  food.setActive(false);
  manager.foodPopup = &food;
  GameObject& gift = ui::button(panel, "rewardedGiftButton", ui::kRight, {-100, 200}, {150, 150}, kButtonColors[4],
                                "icon/gift");  // 11
  gift.setActive(false);
  manager.rewardedGiftButton = &gift;
  GameObject& upgrade = ui::button(panel, "constructUpgradeButton", ui::kBottomLeft, {110, 110}, {150, 150},
                                   kButtonColors[1], "icon/food");  // 12
  upgrade.setActive(false);
  manager.constructUpgradeButton = &upgrade;

  buildScoreBox(panel, manager);  // 13, 14
  // buildScoreBox hides its banner but leaves the box shown, so the box is hidden here. The
  // reference is set inside that call, so this line must follow it.
  manager.scoreObject->setActive(false);

  // The joystick component goes on this 720 by 460 node, much larger than the 220 ring drawn in
  // it. Ring and knob are pictures only and take no presses themselves. The knob is the ring's
  // child, so it moves along with the ring.
  GameObject& stick = ui::node(panel, "joystick", ui::kBottom, {0, 230}, {720, 460});  // 15
  stick.setTag("JoyStick");
  GameObject& base =
      ui::image(stick, "joystickBase", ui::kCenter, {0, 0}, {220, 220}, Color::rgb(0xffffff, 0.35f), "icon/ring");
  base.getComponent<eng::Image>()->raycastTarget = false;
  ui::image(base, "joystickKnob", ui::kCenter, {0, 0}, {110, 110}, Color::rgb(0xffffff, 0.8f), "icon/dot")
      .getComponent<eng::Image>()
      ->raycastTarget = false;
  stick.addComponent<eng::Joystick>();
  stick.setActive(false);
  manager.joystick = &stick;

  GameObject& repair = ui::image(panel, "Popup_repair", ui::kBottom, {0, 160}, {680, 260}, kPopupCream);  // 16
  repair.setActive(false);
  manager.popupRepair = &repair;
  GameObject& rooms = ui::node(panel, "roomSelectPanel", ui::kTop, {0, -170}, {600, 120});  // 17
  rooms.setActive(false);
  manager.roomSelectPanel = &rooms;
}

// Sources of their own, so a press click never cuts off a game's sound.
void buildButtonFeedback(GameObject& root) {
  // Placed under the persistent root, so the sources last as long as the ButtonFeedback component
  // that refers to them.
  GameObject& audio = root.world().createObject("buttonFeedbackAudio", &root);
  auto& feedback = root.addComponent<ButtonFeedback>();
  auto& press = audio.addComponent<eng::AudioSource>();
  press.clip = ButtonFeedback::kPressClip;
  feedback.pressSource = &press;
  // The refused sound has an object and a source of its own, so each source keeps one clip and
  // neither has to be swapped before playing.
  GameObject& no = root.world().createObject("refusedAudio", &audio);
  auto& refused = no.addComponent<eng::AudioSource>();
  refused.clip = ButtonFeedback::kRefusedClip;
  feedback.refusedSource = &refused;
}

// These objects get no parent, so they belong to the menu scene and not to the persistent root.
void buildBackdrop(eng::World& world) {
  GameObject& cam = world.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition(kMenuCameraPosition);
  cam.transform().setEulerAngles(kMenuCameraAngles);
  cam.addComponent<eng::Camera>().background = kPanelSky;
  GameObject& light = world.createObject("Directional Light");
  light.transform().setEulerAngles({50, -30, 0});
  GameObject& floor = world.createObject("menuFloor");
  // With a mesh one unit high, a thickness of 0.1 centred at -0.05 puts the floor's top at exactly
  // 0. The trees follow the same sum: 3 high and centred at 1.5, they stand on it.
  floor.transform().setPosition({0, -0.05f, 0});
  floor.transform().setLocalScale({80, 0.1f, 60});
  floor.addComponent<eng::MeshRenderer>().setColor(Color::rgb(0xa5d6a7));
  const Color treeColors[] = {Color::rgb(0x66bb6a), Color::rgb(0x43a047), Color::rgb(0x81c784)};
  for (int i = 0; i < 3; ++i) {
    GameObject& tree = world.createObject("menuTree" + std::to_string(i));
    // The trees step away to the right and back: x 6, 9.5, 13 and z 8, 9, 10. The character stands
    // at x -4.6, so they stay clear of it.
    tree.transform().setPosition({6.0f + static_cast<float>(i) * 3.5f, 1.5f, 8.0f + static_cast<float>(i)});
    tree.transform().setLocalScale({2.2f, 3.0f, 2.2f});
    auto& r = tree.addComponent<eng::MeshRenderer>();
    r.mesh = eng::Mesh::Cone;
    r.setColor(treeColors[i]);
  }
}
}  // namespace

// The order matters: the HUD makes the clothes panel, the shop needs that panel and the character,
// and the manager's last references are looked up after the shop. Extensions come after all of
// these and so find a fully wired manager.
void buildMenuScene(eng::World& world) {
  buildBackdrop(world);

  GameObject& root = world.createObject("kivora_root");
  // resetProgress finds the root through this component and destroys it to forget the old game.
  // Anything that holds progress in memory must therefore live on the root or below it.
  root.addComponent<DontDestroy>();
  root.addComponent<CoinManager>();
  root.addComponent<AdsManager>();
  root.addComponent<BackKey>();

  GameObject& canvas = ui::canvas(world, "Canvas_kv_game", 0, &root);
  auto& manager = canvas.addComponent<UIManager>();
  GameObject& panel = ui::fill(canvas, "Panel");
  buildHud(panel, manager);

  GameObject& player = buildCharacter(root);
  player.transform().setPosition(kMenuCharacterPosition);
  // The half turn points the model's forward axis towards negative z, the side where the camera
  // stands.
  player.transform().setEulerAngles({0, 180, 0});
  player.transform().setLocalScale(eng::Vec3{kMenuCharacterScale});
  player.addComponent<eng::Animator>().setController(UIManager::kMainController);
  manager.playerObject = &player;
  // Dereferences the panel reference that buildHud stored, so it cannot move above that call.
  shop::buildShop(canvas, *manager.clothesPanel.get(), player);  // the clothes shop in clothesPanel
  // These two go by position, the girl first and the boy second, while the caps and hand items
  // below go by name. A change to the order or names in the character must be matched here.
  manager.girlCharacter = player.child(0);
  manager.boyCharacter = player.child(1);
  manager.girlCaps = player.findDescendant("girlCaps");
  manager.boyCaps = player.findDescendant("boyCaps");
  manager.girlHandItems = player.findDescendant("girlHandItems");
  manager.boyHandItems = player.findDescendant("boyHandItems");
  // buildHud makes no object of this name or the next one, so both searches have to wait until the
  // shop has been built into the canvas.
  manager.girlItemsPanel = canvas.findDescendant("girlItemButtons");
  manager.boyItemsPanel = canvas.findDescendant("boyItemButtons");

  const Hud hud{&root, &canvas, &panel, &player};
  // Children an extension adds to the panel come after index 17 and ahead of the mute button and
  // the save sign. Those two therefore have no fixed index and should not be looked up by one.
  for (const auto& extend : HudExtensions::of(world).all()) extend(hud);
  // Besides making the button, this call puts the saved mute switch into force for the whole
  // world.
  addMuteButton(panel);
  addSaveProblemSign(panel);
  buildAdvertCard(root);
  buildButtonFeedback(root);
  // Takes the world and not the root: the corner has its own canvas at order 900, above the HUD's
  // 0. After a reset this call also opens the panel with the waiting notice, then clears it so
  // that it shows once.
  buildParentsCorner(world);
}

}  // namespace shell
