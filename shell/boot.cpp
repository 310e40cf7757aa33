#include "shell/boot.h"

#include <cctype>
#include <cstdio>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "shell/outside_link.h"
#include "shell/saved_state.h"
#include "shell/scene_index.h"
#include "shell/services.h"

namespace shell {

// ---------------------------------------------------------------- remote settings

void RemoteConfigScript::onCreate() {
  if (const auto* first = Instance.in(world()); first && first != this) {
    destroy();
    return;
  }
  Instance.set(*this);
}

void RemoteConfigScript::onDestroy() { Instance.clearIf(*this); }

void RemoteConfigScript::onStart() {
  platform::RemoteConfig* remote = Services::get().remoteConfig;
  if (!remote) return;
  // The service answers on the main thread, but possibly after this scene is
  // gone: the callbacks check that this component still lives.
  eng::Ref<RemoteConfigScript> self = this;
  remote->initializeAsync([self](bool ok) {
    if (!ok || !self) return;
    platform::RemoteConfig* r = Services::get().remoteConfig;
    if (!r) return;
    if (r->isSignedIn()) {
      self->fetch();
      return;
    }
    r->signInAnonymouslyAsync([self](bool signedIn) {
      if (signedIn && self) self->fetch();
    });
  });
}

void RemoteConfigScript::fetch() {
  platform::RemoteConfig* remote = Services::get().remoteConfig;
  if (!remote) return;
  eng::Ref<RemoteConfigScript> self = this;
  fetchSubscription = remote->fetchCompleted().join([self](const platform::ConfigAnswer& answer) {
    if (self) self->ApplyRemoteSettings(answer);
  });
  remote->fetchConfigs(userAttributes, appAttributes);
}

void RemoteConfigScript::ApplyRemoteSettings(const platform::ConfigAnswer& answer) {
  remoteAppVersion = answer.getInt("appVersion", 0);
  std::printf("remote appVersion: %d\n", remoteAppVersion);
  std::fflush(stdout);
  isFetchCompleted = true;
}

// ---------------------------------------------------------------- init and gate

void Init::onCreate() {
  if (auto* ads = Services::get().ads) {
    ads->setMetaData("AdMob_TFCD", "false");
    ads->setMetaData("AdMob_TFUA", "false");
  }
}

void Init::onStart() {
  if (eng::GameObject* b = updateButton.get())
    if (auto* button = b->getComponent<eng::Button>()) button->addListener([this] { StoreUpdate(); });
  Services& services = Services::get();
  if (services.analytics) services.analytics->initialize();
  if (services.ads) {
    const std::string& key = services.settings.ads.appKey;
    for (auto unit : {platform::adUnit::rewardedVideo, platform::adUnit::interstitial, platform::adUnit::banner})
      services.ads->init(key, unit);
  }
  eng::Store& store = world().store();
  if (!store.hasKey(keys::firstLevel)) store.setInt(keys::firstLevel, scene::mainMenu);
  versionString = services.settings.app.versionName;
  // Only the last character counts: the local version number is one digit.
  if (versionString.empty() || !std::isdigit(static_cast<unsigned char>(versionString.back()))) return;
  versionInt = versionString.back() - '0';
}

void Init::onTick() {
  if (leaving) return;
  waitedSeconds += world().time().unscaledDeltaTime;
  RemoteConfigScript* remote = RemoteConfigScript::Instance;
  if (!remote || !remote->isFetchCompleted) {
    // No answer yet: go on as if the remote version were 0 after the timeout.
    if (waitedSeconds >= Services::get().settings.app.bootTimeoutSeconds) leave();
    return;
  }
  if (versionInt < remote->remoteAppVersion) {
    if (eng::GameObject* b = updateButton.get()) b->setActive(true);
    return;
  }
  leave();
}

void Init::leave() {
  leaving = true;
  // The menu is always the way in: it builds the persistent HUD, the home
  // button and the character that every mini-game needs, so a saved
  // "firstLevel" naming anything else (a mini-game, the boot scene itself, no
  // scene at all: a damaged value) would leave the child stuck on every
  // launch. Such a value is left in the save as it is, but never followed.
  const int saved = world().store().getInt(keys::firstLevel);
  world().loadScene(saved == scene::mainMenu ? saved : scene::mainMenu);
}

void Init::StoreUpdate() { openOutsideLink(world(), Services::of(world()).settings.store.pageUrl); }

}  // namespace shell
