/*
 * Builds the park's two HUD pieces in code: the tap-timing panel under the HUD panel and the key
 * burst under the canvas. The panel's bar and good zone are sized from TapTiming's constants, so
 * the picture follows the rule that judges the tap. Object names come from the classes that use
 * the pieces, which ties each lookup to what is built here.
 */
#include "games/park/park_hud.h"

#include "engine/audio/audio.h"
#include "engine/scene/game_object.h"
#include "engine/ui/builder.h"
#include "engine/ui/ui.h"
#include "games/park/machine_base.h"
#include "games/park/park_particle_manager.h"
#include "games/park/tap_timing.h"

namespace park {

namespace {
using eng::Color;
using eng::GameObject;
using eng::Vec2;
namespace ui = eng::ui;

const Color kPanelCream = Color::rgb(0xfff8e1, 0.92f);
const Color kMissOrange = Color::rgb(0xff8a65);
const Color kGoodGreen = Color::rgb(0x43a047);
const Color kStarGold = Color::rgb(0xffeb3b);
const Color kArrowColor = Color::rgb(0xffffff);
const Color kKeyBurst = Color::rgb(0xffc107);

constexpr Vec2 kPanelPosition{0, 150};  // from the bottom centre; the joystick's place, hidden during rides
constexpr Vec2 kPanelSize{820, 190};
constexpr Vec2 kArrowPosition{0, 35};
constexpr Vec2 kArrowSize{80, 80};
constexpr Vec2 kBarPosition{0, -30};
constexpr float kBarHeight = 56.0f;
constexpr Vec2 kHandPosition{-355, -10};
constexpr Vec2 kHandSize{80, 80};
constexpr int kKeyBurstCount = 70;

GameObject& picture(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
                    const std::string& sprite = "") {
  GameObject& o = ui::image(parent, name, anchor, pos, size, color, sprite);
  // These pictures are decoration, so they must not catch touches meant for controls behind them.
  // The line relies on ui::image having put an Image on the object.
  o.getComponent<eng::Image>()->raycastTarget = false;
  return o;
}

void buildTapPanel(GameObject& hudPanel) {
  GameObject& panel =
      picture(hudPanel, MachineBase::kTapTimingName, ui::kBottom, kPanelPosition, kPanelSize, kPanelCream);
  GameObject& arrow = picture(panel, "arrow", ui::kCenter, kArrowPosition, kArrowSize, kArrowColor, "park/arrow");
  // The bar spans the arrow's sweep; the good zone sits where the arrow's
  // stops count as good, slightly right of the middle.
  const float px = TapTiming::kPixelsPerUnit;
  // The bar is centred on x = 0, so it covers the sweep exactly only while kSweepFrom and kSweepTo
  // are equal and opposite.
  const float barWidth = (TapTiming::kSweepTo - TapTiming::kSweepFrom) * px;
  GameObject& bar = picture(panel, "tapBar", ui::kCenter, kBarPosition, {barWidth, kBarHeight}, kMissOrange);
  const float goodWidth = (TapTiming::kGoodTo - TapTiming::kGoodFrom) * px;
  // The midpoint of the zone, as an offset from the bar's centre: a zone from 0.5 to 1.5 at 100
  // pixels a unit would be 100 wide and centred at 100.
  const float goodCentre = (TapTiming::kGoodTo + TapTiming::kGoodFrom) * 0.5f * px;
  GameObject& good = picture(bar, "goodZone", ui::kCenter, {goodCentre, 0}, {goodWidth, kBarHeight}, kGoodGreen);
  // The star is 56 - 8 = 48 pixels square, which leaves 4 above and below it inside the bar.
  picture(good, "goodStar", ui::kCenter, {0, 0}, {kBarHeight - 8, kBarHeight - 8}, kStarGold, "icon/star");
  picture(panel, "tapHand", ui::kCenter, kHandPosition, kHandSize, Color::rgb(0xffffff), "park/tap");
  panel.addComponent<TapTiming>().arrow = &arrow;
  // Built hidden; MachineBase::requestTap shows it when a ride wants its tap.
  panel.setActive(false);
}

void buildKeyBurst(GameObject& canvas) {
  GameObject& o = ui::node(canvas, ParkParticleManager::kKeyParticleName, ui::kCenter, {0, 0}, {10, 10});
  auto& burst = o.addComponent<eng::ParticleSystem>();
  burst.color = kKeyBurst;
  burst.burstCount = kKeyBurstCount;
  // Taken from the manager's constant so that the emitter and its manager agree on the length.
  burst.duration = ParkParticleManager::kKeyBurstSeconds;
}
}  // namespace

void buildParkHud(const shell::Hud& hud) {
  // Either parent may be null, and then only the piece that belongs to it is left out.
  if (hud.panel) buildTapPanel(*hud.panel);
  if (hud.canvas) buildKeyBurst(*hud.canvas);
}

}  // namespace park
