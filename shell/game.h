// The running game without a window: one world, the local services and the
// main loop that drives them. `kivora`, scripted play and every test that
// plays a scene use it, so they all take the path a device takes.
//
// Lifetime: several Games may live in one process and never see each other:
// the services, registries and single instances belong to each Game's world.
// The destructor destroys every object, then the services.
#pragma once

#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/world.h"
#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/link_opener.h"
#include "platform/remote_config.h"
#include "platform/save_copies.h"
#include "platform/settings.h"

namespace shell {

class Game {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  struct Options {
    platform::Settings settings = platform::defaultSettings();
    // The store to play on; nullptr: the SQLite file of settings.paths.saveFile
    // (or the default data path).
    std::unique_ptr<eng::Store> store;
    // Analytics go to memory only (tests) instead of the JSON-lines file.
    bool analyticsInMemory = false;
    std::unique_ptr<platform::LinkOpener> links;   // nullptr: recorded only
    std::unique_ptr<platform::SaveCopies> copies;  // nullptr: none (the desktop)
  };

  explicit Game(Options options);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  eng::World& world() { return *world_; }
  platform::SimulatedAdNetwork& ads() { return *ads_; }
  platform::MemoryAnalytics& analytics() { return *analytics_; }
  platform::UrlRemoteConfig& remoteConfig() { return *remote_; }
  platform::LinkOpener& links() { return *links_; }
  const platform::Settings& settings() const { return settings_; }
  // A message for standard error when the save file had to be moved aside.
  const std::string& storeRecovery() const { return storeRecovery_; }

  // Loads the boot scene at once.
  void boot();
  // One frame: services deliver what they have, then the world steps.
  // Headless frames pass far faster than real time; while a request is out on
  // the network, a frame waits so that game time never runs ahead of the wall
  // clock (at most the request's own timeout): a real answer then arrives at
  // the same game time on any machine, as it would on a phone.
  void frame(float realSeconds = kFrameSeconds);
  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }
  void seconds(float s) { frames(static_cast<int>(std::lround(s / kFrameSeconds))); }
  // Plays frames until `done` or `maxSeconds` of frames have passed; true if done.
  bool runUntil(const std::function<bool()>& done, float maxSeconds = 30.0f);

 private:
  void keepPaceWithTheNetwork(float realSeconds);

  struct NetworkPace {
    std::chrono::steady_clock::time_point since;  // when the request was first seen in flight
    double gameSeconds = 0.0;                     // frame time passed since then
  };
  std::optional<NetworkPace> pace_;
  platform::Settings settings_;
  std::string storeRecovery_;
  std::unique_ptr<platform::SimulatedAdNetwork> ads_;
  std::unique_ptr<platform::MemoryAnalytics> analytics_;
  std::unique_ptr<platform::UrlRemoteConfig> remote_;
  std::unique_ptr<platform::LinkOpener> links_;
  std::unique_ptr<platform::SaveCopies> copies_;
  std::unique_ptr<eng::World> world_;
};

}  // namespace shell
