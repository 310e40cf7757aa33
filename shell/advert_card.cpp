/*
 * Builds the advert card once and then redraws it from the network's state. buildAdvertCard makes
 * the parts at a placeholder size, keeps references to them in the component and leaves the card
 * inactive. onLateTick polls the current advert, switches the card on or off and, while one is on,
 * has layOut place the parts again from the screen size and the seconds left, so a resized screen
 * needs no extra handling.
 */
#include "shell/advert_card.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/builder.h"
#include "engine/ui/ui.h"
#include "shell/palette.h"
#include "shell/services.h"

namespace shell {

namespace {
const eng::Color kDim = eng::Color::rgb(0x1a1030, 0.82f);
const eng::Color kCardShadow = eng::Color::rgb(0x000000, 0.3f);
const eng::Color kFace = eng::Color::rgb(0xfffdf7);
const eng::Color kRewardedBand = eng::Color::rgb(0xffb300);
const eng::Color kInterstitialBand = eng::Color::rgb(0x7e57c2);
const eng::Color kDial = eng::Color::rgb(0xff7043);
const eng::Color kTrack = eng::Color::rgb(0xe0e0e0);
const eng::Color kProgress = eng::Color::rgb(0x66bb6a);
constexpr float kCardCorner = 48.0f;

// Places a child of the card in screen pixels (bottom-left corner, size).
void place(const eng::ObjectRef& ref, eng::Rect r, float corner = -1.0f) {
  eng::GameObject* o = ref.get();
  if (!o) return;
  if (auto* rt = o->getComponent<eng::RectTransform>()) {
    // Both anchors and the pivot go to the bottom-left corner, so position and size are plain
    // pixels with y growing upwards.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {r.x, r.y};
    rt->size = {r.width, r.height};
  }
  if (corner >= 0)
    if (auto* img = o->getComponent<eng::Image>()) img->cornerRadius = corner;
}

eng::ObjectRef part(eng::GameObject& parent, const std::string& name, eng::Color color,
                    const std::string& sprite = "") {
  eng::GameObject& o = eng::ui::image(parent, name, eng::ui::kBottomLeft, {0, 0}, {1, 1}, color, sprite);
  // Decoration must not catch presses; the dim layer, made separately, is the part that takes
  // them.
  o.getComponent<eng::Image>()->raycastTarget = false;
  return &o;
}
}  // namespace

eng::GameObject& buildAdvertCard(eng::GameObject& parent) {
  eng::GameObject& canvas = eng::ui::canvas(parent.world(), "advertCanvas", AdvertCard::kSortOrder, &parent);
  // The component sits on the canvas and not on the card it switches off, so its own object stays
  // active between adverts.
  auto& c = canvas.addComponent<AdvertCard>();
  eng::GameObject& card = eng::ui::fill(canvas, "advertCard");
  c.card = &card;
  // The dim layer takes every press: nothing below it is reachable.
  eng::GameObject& dim = eng::ui::image(card, "advertDim", eng::ui::kBottomLeft, {0, 0}, {1, 1}, kDim);
  dim.getComponent<eng::Image>()->raycastTarget = true;
  c.dim = &dim;
  c.shadow = part(card, "advertShadow", kCardShadow);
  c.face = part(card, "advertFace", kFace);
  c.band = part(card, "advertBand", kRewardedBand);
  c.bandFoot = part(card, "advertBandFoot", kRewardedBand);
  c.picture = part(card, "advertPicture", palette::kWhite, "icon/gift");
  c.ring = part(card, "advertRing", palette::kWhite);
  c.dial = part(card, "advertDial", kDial);
  eng::GameObject& count =
      eng::ui::text(card, "advertCountdown", eng::ui::kBottomLeft, {0, 0}, {1, 1}, "", 32.0f, palette::kWhite);
  c.countdown = &count;
  for (int i = 0; i < 3; ++i) c.stars[i] = part(card, "advertStar" + std::to_string(i), palette::kWhite, "icon/star");
  c.track = part(card, "advertTrack", kTrack);
  c.progress = part(card, "advertProgress", kProgress);
  card.setActive(false);
  return canvas;
}

void AdvertCard::onLateTick() {
  const platform::AdNetwork* ads = Services::of(world()).ads;
  const platform::AdvertOnScreen ad = ads ? ads->currentAdvert() : platform::AdvertOnScreen{};
  // This must compare with the kind of the frame before, so it runs ahead of the update of shown.
  // The seconds left at that moment serve as the full length for the progress bar.
  if (ad.kind != shown) total = ad.secondsLeft;  // a new advert: its length
  shown = ad.kind;
  eng::GameObject* root = card.get();
  if (!root) return;
  const bool on = ad.kind != platform::AdvertKind::None;
  if (root->activeSelf() != on) root->setActive(on);
  if (on) layOut(ad);
}

void AdvertCard::layOut(const platform::AdvertOnScreen& ad) {
  const float W = static_cast<float>(world().screen().width), H = static_cast<float>(world().screen().height);
  const bool rewarded = ad.kind == platform::AdvertKind::RewardedVideo;
  const eng::Color bandColor = rewarded ? kRewardedBand : kInterstitialBand;
  place(dim, {0, 0, W, H}, 0);
  // On a 1080 by 1920 screen the card is 885.6 wide (82% of the width) and 600 high (the cap, as
  // 72% would be 1382), with its lower-left corner at 97.2, 660.
  const float cw = std::min(W * 0.82f, 900.0f), ch = std::min(H * 0.72f, 600.0f);
  const eng::Rect r{(W - cw) * 0.5f, (H - ch) * 0.5f, cw, ch};
  place(shadow, {r.x, r.y - 10, r.width, r.height}, kCardCorner);
  place(face, r, kCardCorner);
  const eng::Rect head{r.x, r.y + r.height * 0.45f, r.width, r.height * 0.55f};
  place(band, head, kCardCorner);
  // The strip's height of 60 exceeds the corner radius of 48, so it covers the rounding
  // completely.
  place(bandFoot, {head.x, head.y, head.width, 60}, 0);  // squares the band's lower corners
  for (const eng::ObjectRef& b : {band, bandFoot})
    if (eng::GameObject* o = b.get()) o->getComponent<eng::Image>()->color = bandColor;
  const float icon = head.height * 0.8f;
  place(picture, {head.center().x - icon * 0.5f, head.center().y - icon * 0.5f, icon, icon});
  if (eng::GameObject* o = picture.get()) o->getComponent<eng::Image>()->sprite = rewarded ? "icon/gift" : "icon/video";

  // The countdown: a big number in a circle.
  const float d = std::min(r.height * 0.3f, 150.0f);
  // The circle is centred 45% up the card, on the lower edge of the band, so it lies half over the
  // band and half over the face.
  const eng::Rect circle{r.center().x - d * 0.5f, r.y + r.height * 0.45f - d * 0.5f, d, d};
  place(ring, circle, d * 0.5f);
  place(dial, {circle.x + 6, circle.y + 6, d - 12, d - 12}, d * 0.5f);
  place(countdown, circle);
  if (eng::GameObject* o = countdown.get()) {
    auto* text = o->getComponent<eng::Text>();
    // Rounding up shows 5 for 4.2 seconds left and keeps 0 for the very end; a negative rest
    // counts as 0.
    text->text = std::to_string(static_cast<int>(std::ceil(std::max(ad.secondsLeft, 0.0))));
    text->fontSize = d * 0.55f;
  }
  const float star = r.height * 0.13f;
  for (int i = -1; i <= 1; ++i) {
    // The middle star is 1.35 times as large, and subtracting half of each side keeps all three
    // centred on one line.
    const float side = i == 0 ? star * 1.35f : star;
    place(stars[i + 1], {r.center().x + static_cast<float>(i) * star * 1.5f - side * 0.5f,
                         r.y + r.height * 0.25f - side * 0.5f, side, side});
  }
  // A bar that fills as the advert plays.
  const eng::Rect bar{r.x + r.width * 0.12f, r.y + r.height * 0.08f, r.width * 0.76f, 28};
  place(track, bar, 14);
  // With a length of 15 seconds and 5 left, done is 1 - 5/15, about 0.67. A length of 0 gives 0
  // instead of a division by zero.
  const float done = total > 0 ? static_cast<float>(1.0 - ad.secondsLeft / total) : 0.0f;
  // The width never falls below the bar's height of 28, so the radius of 14 still gives round ends
  // at the start.
  place(progress, {bar.x, bar.y, std::max(bar.width * std::clamp(done, 0.0f, 1.0f), 28.0f), bar.height}, 14);
}

}  // namespace shell
