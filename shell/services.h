// The outside services the game's components reach: the advert network,
// analytics, remote configuration, the link opener, the save's copies and the
// settings. They
// belong to one world: the running game (shell::Game) fills in its world's
// before the first scene loads; a component that finds a service missing
// does nothing rather than crash.
#pragma once

#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/link_opener.h"
#include "platform/remote_config.h"
#include "platform/save_copies.h"
#include "platform/settings.h"

namespace eng {
class World;
}

namespace shell {

struct Services {
  platform::AdNetwork* ads = nullptr;
  platform::Analytics* analytics = nullptr;
  platform::RemoteConfig* remoteConfig = nullptr;
  platform::LinkOpener* links = nullptr;
  platform::SaveCopies* copies = nullptr;  // nullptr: no copies kept outside the game
  platform::Settings settings = platform::defaultSettings();

  // The current world's services (World::current()); empty where there is none.
  static Services& get();
  static Services& of(eng::World& world);
};

}  // namespace shell
