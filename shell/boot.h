// The boot scene's two components.
//
// RemoteConfigScript asks the remote configuration for the newest app
// version ("appVersion"); Init starts analytics and adverts, then holds an
// outdated install at the update button or opens the scene saved under
// "firstLevel". A child offline is never stuck here: if no answer has come
// within the boot timeout, the game goes on as if the answer were 0.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/world_instance.h"
#include "platform/remote_config.h"

namespace shell {

class RemoteConfigScript : public eng::Component {
 public:
  static inline eng::WorldInstance<RemoteConfigScript> Instance;  // per world
  int remoteAppVersion = 0;
  bool isFetchCompleted = false;
  platform::UserAttributes userAttributes;
  platform::AppAttributes appAttributes;

  void ApplyRemoteSettings(const platform::ConfigAnswer& answer);

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  void fetch();
  platform::Event<const platform::ConfigAnswer&>::Subscription fetchSubscription;
};

class Init : public eng::Component {
 public:
  static constexpr const char* kAppKeyDefault = "9d0f7ce3a ";

  eng::ObjectRef updateButton;
  std::string versionString;
  int versionInt = 0;

  // Opens the store page, through the adult gate where links are gated.
  void StoreUpdate();
  // Seconds the boot waited so far (game-independent real time).
  float waited() const { return waitedSeconds; }

 protected:
  void onCreate() override;
  void onStart() override;
  void onTick() override;

 private:
  void leave();
  float waitedSeconds = 0.0f;
  bool leaving = false;
};

}  // namespace shell
