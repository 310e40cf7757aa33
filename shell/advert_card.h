// The card the local advert network's full-screen adverts show: the screen
// dimmed, a card with the advert's picture (a gift for a rewarded video, a
// film for an interstitial), a countdown in a circle, three stars and a bar
// that fills up. It lies over everything and takes every press, so no tap
// reaches the game below while an advert is on screen.
//
// The card follows the advert network of the world's services each frame; a
// device's advert SDK draws its own adverts and the card never shows.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "platform/ads.h"

namespace shell {

class AdvertCard : public eng::Component {
 public:
  static constexpr int kSortOrder = 1000;  // above every other canvas

  // Children of the canvas the card lives on, made by buildAdvertCard.
  eng::ObjectRef card;  // "advertCard": everything below, shown while an advert is on screen
  eng::ObjectRef dim, shadow, face, band, bandFoot, picture, ring, dial, countdown, track, progress;
  eng::ObjectRef stars[3];

 protected:
  void onLateTick() override;

 private:
  void layOut(const platform::AdvertOnScreen& ad);
  platform::AdvertKind shown = platform::AdvertKind::None;
  double total = 0.0;  // the advert's length, seen when it began
};

// Makes the card's canvas ("advertCanvas") under `parent` and returns it.
eng::GameObject& buildAdvertCard(eng::GameObject& parent);

}  // namespace shell
