/*
 * Takes an offer from its type to a raised reward channel. Games put their channels in a list kept
 * in the world's context, and the popup subscribes to them when it is enabled. A type arriving on
 * one of them is stored in videoType, which later decides the reward, and either shows the popup
 * or goes straight to the video.
 */
#include "shell/popup_video.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/ui.h"
#include "shell/ads_manager.h"
#include "shell/game_table.h"
#include "shell/services.h"

namespace shell {

namespace {
struct OfferChannels {
  std::vector<eng::Channel<std::string>*> list;
};
}  // namespace

void PopupVideo::registerOfferChannel(eng::World& world, eng::Channel<std::string>* channel) {
  auto& list = world.context().get<OfferChannels>().list;
  if (channel && std::find(list.begin(), list.end(), channel) == list.end()) list.push_back(channel);
}

void PopupVideo::onEnable() {
  for (auto* channel : world().context().get<OfferChannels>().list) {
    // Enabling can happen again, so joinedChannels keeps a channel from being joined twice, which
    // would handle its offers twice. A channel registered later is picked up at the next enable.
    if (std::find(joinedChannels.begin(), joinedChannels.end(), channel) != joinedChannels.end()) continue;
    joinedChannels.push_back(channel);
    offerSubscriptions.push_back(join(*channel, [this](const std::string& type) { OnPopUpOpened(type); }));
  }
  // With no advert service yet, rewardJoined stays false and the next enable tries again.
  if (!rewardJoined)
    if (auto* ads = Services::get().ads) {
      rewardJoined = true;
      rewardSubscription = ads->events().rewardedVideoRewarded.join(
          [this](const platform::Placement& p) { RewardedVideoAdRewardedEvent(p); });
    }
}

void PopupVideo::onCreate() {
  // Bound when the HUD is made, so the buttons work from the first frame the
  // popup is shown (it starts hidden and would otherwise start late).
  if (eng::GameObject* o = closeButton.get())
    if (auto* b = o->getComponent<eng::Button>()) b->addListener([this] { OnCloseButton(); });
  if (eng::GameObject* o = videoButton.get())
    if (auto* b = o->getComponent<eng::Button>()) b->addListener([this] { OnVideoButton(); });
}

void PopupVideo::OnPopUpOpened(const std::string& type) {
  // Stored first, because an offer that plays at once starts its video from here and its reward is
  // looked up by this type.
  videoType = type;
  const OfferRow* offer = GameTable::of(world()).findOffer(type);
  if (offer && offer->playsAtOnce) {
    OnVideoButton();
  } else {
    gameObject().setActive(true);
    OnPopupEnter.raise(true);
  }
  eng::GameObject* pictures = gameObject().child(0);
  if (pictures)
    for (eng::GameObject* p : pictures->children()) p->setActive(false);
  // An unknown type or a negative picture index ends here, with the pictures hidden and the label
  // unchanged.
  if (!offer || offer->picture < 0) return;
  if (pictures)
    if (eng::GameObject* p = pictures->child(static_cast<size_t>(offer->picture))) p->setActive(true);
  if (eng::GameObject* video = videoButton.get())
    if (eng::GameObject* label = video->child(0))
      if (auto* text = label->getComponent<eng::Text>()) text->text = offer->label;
}

void PopupVideo::showAmount(const eng::ObjectRef& popupRef, int amount) {
  eng::GameObject* popup = popupRef.get();
  eng::GameObject* pictures = popup ? popup->child(0) : nullptr;
  eng::GameObject* tag = pictures ? pictures->findChild(kAmountName) : nullptr;
  if (!tag) return;
  if (eng::GameObject* label = tag->child(0))
    if (auto* text = label->getComponent<eng::Text>()) text->text = std::to_string(amount);
  tag->setActive(true);
}

void PopupVideo::OnVideoButton() {
  platform::AdNetwork* ads = Services::get().ads;
  // With no video ready the press changes nothing: OnPopupEnter is not raised.
  if (!ads || !ads->isRewardedVideoAvailable()) return;
  OnPopupEnter.raise(false);
  AdsManager::ShowRewarded();
}

void PopupVideo::OnCloseButton() {
  OnPopupClosed.raise();
  OnPopupEnter.raise(false);
}

// The placement is ignored: the reward follows the last offer opened, and a type the table lacks
// raises nothing.
void PopupVideo::RewardedVideoAdRewardedEvent(const platform::Placement&) {
  if (const OfferRow* offer = GameTable::of(world()).findOffer(videoType))
    if (offer->reward) offer->reward->raise();
}

}  // namespace shell
