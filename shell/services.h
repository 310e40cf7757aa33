// The outside services the game's components reach: the advert network,
// analytics, remote configuration, the link opener and the settings. The
// running game (shell::Game) fills them in before the first scene loads; a
// component that finds a service missing does nothing rather than crash.
#pragma once

#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/link_opener.h"
#include "platform/remote_config.h"
#include "platform/settings.h"

namespace shell {

struct Services {
  platform::AdNetwork* ads = nullptr;
  platform::Analytics* analytics = nullptr;
  platform::RemoteConfig* remoteConfig = nullptr;
  platform::LinkOpener* links = nullptr;
  platform::Settings settings = platform::defaultSettings();

  static Services& get();
};

}  // namespace shell
